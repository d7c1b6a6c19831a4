#pragma once
// Writing a new file into a folder so that a failure leaves nothing behind:
// the file is written under a hidden temporary name beside its target, held
// under a lock while it is written, flushed to the disk, and only then given
// the target's name. A failure of the system is told as the user can act on
// it (the disk is full, the folder cannot be written, ...), with the numbers
// the callers test. The temporaries a killed writer left are told from those
// still being written by their lock.

#include "platform/db/database.h"

#include <QString>
#include <sys/types.h>

namespace files {

// What a failure of the system (an errno value) to write in `folder` means.
db::DbError writeError(int number, const QString &folder);

// The new name of a file is only durable once its folder is written too; a file
// system that cannot flush a folder still has the file.
void flushFolder(const QString &folder);

// A new temporary file beside `target` (".", the target's name, six hex digits
// and ".tmp"), made by this process with `mode` and locked for as long as `fd`
// stays open; its path in `temp`.
db::DbError createTemporary(const QString &target, mode_t mode, QString *temp, int *fd);
// The temporary file and the journals a database engine adds to it go; the
// target is not touched.
void removeTemporary(const QString &temp);
// Removes from `folder` the temporaries that writers ended before they could
// clear up (a crash, a kill, a power cut) left; those whose writer still runs,
// in this or another program, and those of other users, stay. With `target`,
// also the unhidden ones that earlier versions left beside that target.
void removeStaleTemporaries(const QString &folder, const QString &target = QString());

// Copies `source` to `target` through a temporary beside it: `target` is
// either as it was or the whole copy, and a failure leaves no temporary.
db::DbError copyFile(const QString &source, const QString &target);

} // namespace files
