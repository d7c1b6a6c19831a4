#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

QByteArray native(const QString &path) { return QFile::encodeName(path); }

// The temporaries of any target in a folder: hidden, so that no file dialog
// lists them. The engine adds its journals to a temporary's name.
const QRegularExpression &hiddenTemporary()
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[0-9a-f]{6}\\.tmp(-journal|-wal|-shm)?$"));
    return pattern;
}

// The temporaries of one target, the unhidden ones of earlier versions too.
QRegularExpression temporaryOf(const QString &target)
{
    return QRegularExpression(QStringLiteral("^\\.?") + QRegularExpression::escape(QFileInfo(target).fileName())
                              + QStringLiteral("\\.[0-9a-f]{6}\\.tmp(-journal|-wal|-shm)?$"));
}

// A temporary is held under a lock (flock, which a database engine's own locks
// never touch) for as long as its writer runs; the lock ends with the process,
// however it ends. One of the user's own whose lock can be had was left by a
// writer that did not finish, unless it is still empty, new and without a
// journal: its writer may have made it and not locked it yet (it locks before
// it writes). One of another user's cannot be told, and is theirs to clear.
bool isStale(const QString &temp)
{
    const int fd = ::open(native(temp).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT;
    struct stat st {};
    const bool stale = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
                       && ::flock(fd, LOCK_EX | LOCK_NB) == 0
                       && (st.st_size > 0 || QFileInfo::exists(temp + QStringLiteral("-journal"))
                           || ::time(nullptr) - st.st_mtime > 60);
    ::close(fd);
    return stale;
}

// Writes all of `size` bytes, however many calls the system takes.
bool writeAll(int fd, const char *data, ssize_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

db::DbError writeError(int number, const QString &folder)
{
    const QString where = QStringLiteral("the folder \"") + QDir::toNativeSeparators(folder) + QLatin1Char('"');
    switch (number) {
    case ENOSPC:
    case EDQUOT: return {db::ErrDiskFull, QStringLiteral("Disk full: there is no room for the copy in ") + where};
    // The disk takes no file this large (a limit of its file system, or one set on the program).
    case EFBIG:
        return {db::ErrDiskFull, QStringLiteral("Disk full: there is no room for a file this large in ") + where};
    case EACCES:
    case EPERM:
        return {db::ErrPermissionDenied,
                QStringLiteral("Permission denied: ") + where + QStringLiteral(" cannot be written to")};
    case EROFS:
        return {db::ErrPermissionDenied,
                QStringLiteral("Permission denied: ") + where + QStringLiteral(" is on a read-only disk")};
    case ENOENT:
        return {db::ErrPathNotFound, QStringLiteral("Path not found: ") + where + QStringLiteral(" does not exist")};
    case ENOTDIR:
        return {db::ErrPathNotFound, QStringLiteral("Path not found: \"") + QDir::toNativeSeparators(folder)
                                         + QStringLiteral("\" is not a folder")};
    case EIO: return {db::ErrDiskNotReady, QStringLiteral("Disk not ready")};
    default: return {db::ErrPathFileAccess, QString::fromLocal8Bit(std::strerror(number))};
    }
}

void flushFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

db::DbError createTemporary(const QString &target, mode_t mode, QString *temp, int *fd)
{
    const QFileInfo info(target);
    for (;;) {
        *temp =
            info.absolutePath() + QStringLiteral("/.") + info.fileName()
            + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
        *fd = ::open(native(*temp).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (*fd >= 0)
            break;
        if (errno != EEXIST)
            return writeError(errno, info.absolutePath());
    }
    if (::flock(*fd, LOCK_EX | LOCK_NB) != 0) {
        const int failed = errno;
        ::close(*fd);
        *fd = -1;
        removeTemporary(*temp);
        return writeError(failed, info.absolutePath());
    }
    return {};
}

void removeTemporary(const QString &temp)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        ::unlink(native(temp + QLatin1String(suffix)).constData());
}

void removeStaleTemporaries(const QString &folder, const QString &target)
{
    const QRegularExpression own = target.isEmpty() ? QRegularExpression() : temporaryOf(target);
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        QRegularExpressionMatch m = hiddenTemporary().match(name);
        if (!m.hasMatch() && !target.isEmpty())
            m = own.match(name);
        if (!m.hasMatch())
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        // A journal goes with its temporary: alone, or beside one that is stale.
        const QString copy = path.chopped(m.captured(1).size());
        if (isStale(copy))
            removeTemporary(copy);
    }
}

db::DbError copyFile(const QString &source, const QString &target)
{
    const QString folder = QFileInfo(target).absolutePath();
    const int in = ::open(native(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return {db::ErrPathFileAccess, QString::fromLocal8Bit(std::strerror(errno))};
    auto closeIn = qScopeGuard([&] { ::close(in); });
    QString temp;
    int out = -1;
    // A new file of the user's, as readable as the user's other new files.
    if (db::DbError e = createTemporary(target, 0666, &temp, &out))
        return e;
    auto closeOut = qScopeGuard([&] { ::close(out); });
    db::DbError error;
    char block[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = {db::ErrPathFileAccess, QString::fromLocal8Bit(std::strerror(errno))};
            break;
        }
        if (n == 0)
            break;
        if (!writeAll(out, block, n)) {
            error = writeError(errno, folder);
            break;
        }
    }
    // Only a copy that is on the disk, not only in the system's buffers, takes the name.
    if (!error && ::fsync(out) != 0)
        error = writeError(errno, folder);
    if (!error && std::rename(native(temp).constData(), native(target).constData()) != 0)
        error = writeError(errno, folder);
    if (error) {
        removeTemporary(temp);
        return error;
    }
    flushFolder(folder);
    return {};
}

} // namespace files
