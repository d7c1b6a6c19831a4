#include "platform/db/journal.h"

#include "platform/db/database.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// How the system tells whether a journal belongs to the file beside it.
//
// Nothing in the engine's files ties a journal to its file: a WAL's header and
// frames carry salts and checksums that prove the frames belong to one another,
// and the file's header carries counters that a copy made by VACUUM INTO starts
// afresh, so a backup copied over a crashed file looks to the engine just like
// the crashed file. What does tie them is this: while a file is in use, only
// the engine writes it, and it writes it only in a checkpoint. So the layer
// notes, beside the file, the file's stamp (device, inode, size and time of
// change) when it opens the file for writing and again after every write whose
// checkpoint moved it. After a crash the file is still exactly the file noted;
// a copy over it (same inode, new time), a file moved in its place (another
// inode) or one put where a deleted one was (another inode, or a new time) is
// not. A journal beside a file that is not the file noted was written for
// another file and is set aside. Where nothing is noted (a file last written
// before the note was kept), the journal is applied as the engine always did,
// unless its pages are not even the file's size, which no journal of this file
// can be.
//
// The only moment a checkpoint has moved the file and the note does not say so
// yet is between the end of a commit's checkpoint and the note that follows it;
// a crash there leaves a journal that the checkpoint has just copied into the
// file, so setting it aside loses nothing.

namespace db {

namespace {

// The engine's lock bytes: on the database file, the range its readers and
// writers lock; on the shared-memory index, the slots every connection that
// has the index mapped holds while it is open.
constexpr off_t kDbLockFirst = 0x40000000;
constexpr off_t kDbLockSize = 512;
constexpr off_t kShmLockFirst = 120;
constexpr off_t kShmLockSize = 9;

constexpr quint32 kWalMagic = 0x377f0682; // the low bit tells the checksums' byte order
constexpr int kWalHeaderSize = 32;

QString stampText(const FileStamp &s)
{
    return QStringLiteral("%1 %2 %3 %4\n").arg(s.device).arg(s.inode).arg(s.size).arg(s.modifiedNs);
}

bool readNote(const QString &path, FileStamp *stamp)
{
    QFile f(journalOwnerPath(path));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> parts = f.read(200).simplified().split(' ');
    if (parts.size() != 4)
        return false;
    bool ok[4] = {};
    stamp->device = parts[0].toULongLong(&ok[0]);
    stamp->inode = parts[1].toULongLong(&ok[1]);
    stamp->size = parts[2].toLongLong(&ok[2]);
    stamp->modifiedNs = parts[3].toLongLong(&ok[3]);
    return ok[0] && ok[1] && ok[2] && ok[3];
}

// Whether another process holds a lock on `length` bytes from `first` of `path`.
// The probe opens and closes a descriptor of the file, which drops every POSIX
// lock this process holds on it: the callers make sure no connection of this
// process is open on the database. A file that cannot be asked counts as held.
bool lockedByOthers(const QString &path, off_t first, off_t length)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno != ENOENT;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = first;
    probe.l_len = length;
    const bool asked = ::fcntl(fd, F_GETLK, &probe) == 0;
    ::close(fd);
    return !asked || probe.l_type != F_UNLCK;
}

QByteArray readHead(const QString &path, int size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(size);
}

// The page size a database file's header gives; 0 when it cannot be read.
quint32 databasePageSize(const QString &path)
{
    const QByteArray head = readHead(path, 100);
    if (head.size() < 100 || !head.startsWith("SQLite format 3"))
        return 0;
    const quint32 size = qFromBigEndian<quint16>(head.constData() + 16);
    return size == 1 ? 65536 : size;
}

// The page size a WAL's header gives; 0 when it is no WAL header.
quint32 walPageSize(const QByteArray &head)
{
    if (head.size() < kWalHeaderSize || (qFromBigEndian<quint32>(head.constData()) & ~1u) != kWalMagic)
        return 0;
    return qFromBigEndian<quint32>(head.constData() + 8);
}

bool hasContent(const QString &path) { return QFileInfo(path).size() > 0; }

// A name beside `path` that says what the file is and that nothing else has.
QString asideName(const QString &path, const QString &stamp)
{
    const QString base = path + QStringLiteral(".not-this-file-") + stamp;
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}

} // namespace

FileStamp fileStamp(const QString &path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    FileStamp s;
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    s.size = qint64(st.st_size);
    s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

QString journalOwnerPath(const QString &path) { return path + QStringLiteral("-ident"); }

void noteJournalOwner(const QString &path, const FileStamp &stamp)
{
    if (!stamp.exists())
        return;
    FileStamp noted;
    if (readNote(path, &noted) && (noted == stamp || (noted.sameFile(stamp) && noted.modifiedNs > stamp.modifiedNs)))
        return;
    QSaveFile f(journalOwnerPath(path));
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(stampText(stamp).toLatin1());
    // As private as the file it describes.
    f.setPermissions(QFile::permissions(path)
                     & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
                        | QFile::WriteOther));
    f.commit();
}

void forgetJournalOwner(const QString &path) { QFile::remove(journalOwnerPath(path)); }

bool heldByAnotherProgram(const QString &path)
{
    return lockedByOthers(path, kDbLockFirst, kDbLockSize)
           || lockedByOthers(path + QStringLiteral("-shm"), kShmLockFirst, kShmLockSize);
}

bool liveJournalOfAnotherFile(const QString &path)
{
    FileStamp noted;
    if (isOpenDatabaseFile(path) || !readNote(path, &noted))
        return false;
    const FileStamp now = fileStamp(path);
    return now.exists() && !noted.sameFile(now) && heldByAnotherProgram(path);
}

QStringList setAsideForeignJournal(const QString &path)
{
    const QString wal = path + QStringLiteral("-wal"), rollback = path + QStringLiteral("-journal");
    const bool walFrames = QFileInfo(wal).size() > kWalHeaderSize;
    if (!walFrames && !hasContent(rollback))
        return {};
    // A connection of ours on the file: its journal is live. Asking the locks
    // (and reading the files below) opens and closes descriptors of them, which
    // is harmless only while this process holds no lock on them.
    if (isOpenDatabaseFile(path) || heldByAnotherProgram(path))
        return {};
    const FileStamp now = fileStamp(path);
    if (!now.exists())
        return {};

    FileStamp noted;
    bool foreign = readNote(path, &noted) && !(noted == now);
    if (walFrames) {
        const quint32 frames = walPageSize(readHead(wal, kWalHeaderSize));
        const quint32 pages = databasePageSize(path);
        foreign = foreign || (frames != 0 && pages != 0 && frames != pages);
    }
    if (!foreign)
        return {};

    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QStringList aside;
    // The journals first: when one cannot be moved the engine would apply it
    // anyway, and its index must stay with it.
    for (const QString &file : {wal, rollback, path + QStringLiteral("-shm")}) {
        if (!QFileInfo::exists(file))
            continue;
        const QString name = asideName(file, stamp);
        if (!QFile::rename(file, name))
            break;
        aside << name;
    }
    return aside;
}

} // namespace db
