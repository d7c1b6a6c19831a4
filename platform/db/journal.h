#pragma once
// Which file a database's journal belongs to, and which file is open.
//
// The engine applies whatever journal it finds beside a file (`-wal`, or a hot
// `-journal`) to that file, without asking whether it was written for it. A
// file copied over a crashed one, or put where a deleted one was, is then
// overwritten with another file's pages. So the files this system writes note
// which file their journal is written for, and a journal that was written for
// another file is set aside before the engine sees it.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace db {

// A file as the system knows it: its device and inode, and its size and time of
// change, which only the engine's own writes move while the file is in use.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    bool exists() const { return inode != 0; }
    // The same file, whatever was written to it.
    bool sameFile(const FileStamp &o) const { return exists() && device == o.device && inode == o.inode; }
    bool operator==(const FileStamp &) const = default;
};

// The stamp of the file at `path` now (nothing when it is not there).
FileStamp fileStamp(const QString &path);

// The small file beside a database that says which file its journal is
// written for: "<database>-ident".
QString journalOwnerPath(const QString &path);

// Notes that the journal of `path` is written for the file `stamp`. Called by
// the database layer when it opens a file for writing and after each write
// that may have moved the file's stamp (a checkpoint); a stamp of the same file
// that is older than the one noted is not written back over it.
void noteJournalOwner(const QString &path, const FileStamp &stamp);

// Drops the note of `path`: when the last connection has closed the file, its
// journal folded back in and gone, there is no journal left to tell about.
void forgetJournalOwner(const QString &path);

// True when another program has `path` open through the engine (its locks are
// there): its journal is live then, and only the engine may touch it.
bool heldByAnotherProgram(const QString &path);

// True when another program holds `path` open while the journal beside it is
// noted for another file: the file at the path was deleted or replaced under
// that program, and the journal there is that program's live journal of its
// old file, which the engine must not read into this one. Only before this
// process has the file open (the probe opens descriptors of it).
bool liveJournalOfAnotherFile(const QString &path);

// Before the first open of `path` in this process: when a journal left beside it
// was not written for the file now at the path, moves the journal (and the
// shared-memory index with it) aside under names that say so, and returns their
// new paths; nothing is deleted. Returns nothing when there is no journal, when
// it belongs to the file, when another program holds the file, or when a
// connection of this process is open on it.
QStringList setAsideForeignJournal(const QString &path);

} // namespace db
