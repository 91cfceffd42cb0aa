// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCAtomicFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file a write at `path` lands in: symbolic links followed, as QSaveFile does, also when the last one
// dangles. A loop of links is written as the link itself.
QString resolvedPath(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; info.isSymLink(); ++depth) {
        if (depth == 40)
            return path;
        info.setFile(info.symLinkTarget());
    }
    return info.filePath();
}

bool fail(QString *problem, const QString &reason)
{
    if (problem)
        *problem = reason;
    return false;
}

} // namespace

QString RCAtomicFileWriter::temporaryPathFor(const QString &path)
{
    static const char characters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    bool marked = false;
    while (!marked) {
        suffix.clear();
        for (int i = 0; i < 6; ++i) {
            const char c = characters[QRandomGenerator::global()->bounded(62)];
            marked = marked || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            suffix += QLatin1Char(c);
        }
    }
    return path + QLatin1Char('.') + suffix;
}

bool RCAtomicFileWriter::write(const QString &path, const QByteArray &bytes, QString *problem, NewFileAccess access)
{
    const QString target = resolvedPath(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat existing = {};
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    if (!exists && errno != ENOENT)
        return fail(problem, errorText(errno));
    // Writing a FIFO could block without end and a device is not ours; a rename would replace either.
    if (exists && !S_ISREG(existing.st_mode))
        return fail(problem, QStringLiteral("not a regular file"));

    // An existing file's permissions come at the end, so that the copy stays private until then; a new file
    // is made as any program makes one, the umask applied by the system.
    const mode_t creationMode = exists || access == NewFileAccess::OwnerOnly ? 0600 : 0666;
    QByteArray temporaryName;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporaryName = QFile::encodeName(temporaryPathFor(target));
        fd = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, creationMode);
        if (fd < 0 && errno != EEXIST)
            return fail(problem, QStringLiteral("cannot create a temporary file beside it: %1").arg(errorText(errno)));
    }
    if (fd < 0)
        return fail(problem, QStringLiteral("cannot create a temporary file beside it"));

    QString reason;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            reason = QStringLiteral("wrote %1 of %2 bytes: %3")
                         .arg(written)
                         .arg(bytes.size())
                         .arg(n < 0 ? errorText(errno) : QStringLiteral("no progress"));
            break;
        }
        written += n;
    }
    // Some file systems report a lack of space only when the data goes to disk.
    if (reason.isEmpty() && ::fsync(fd) != 0)
        reason = QStringLiteral("cannot sync it to disk: %1").arg(errorText(errno));
    struct stat onDisk = {};
    if (reason.isEmpty() && ::fstat(fd, &onDisk) != 0)
        reason = QStringLiteral("cannot check its size: %1").arg(errorText(errno));
    else if (reason.isEmpty() && onDisk.st_size != bytes.size())
        reason = QStringLiteral("%1 of %2 bytes reached the disk").arg(onDisk.st_size).arg(bytes.size());
    if (reason.isEmpty() && exists && ::fchmod(fd, existing.st_mode & 07777) != 0)
        reason = QStringLiteral("cannot give it the file's permissions: %1").arg(errorText(errno));
    if (::close(fd) != 0 && reason.isEmpty())
        reason = QStringLiteral("cannot close it: %1").arg(errorText(errno));
    if (reason.isEmpty() && ::rename(temporaryName.constData(), targetName.constData()) != 0)
        reason = QStringLiteral("cannot move it into place: %1").arg(errorText(errno));
    if (!reason.isEmpty()) {
        ::unlink(temporaryName.constData());
        return fail(problem, reason);
    }

    // The rename is done; syncing the folder makes it last through a power cut. A failure there leaves the
    // new file in place, which is what was asked.
    const int folder =
        ::open(QFile::encodeName(QFileInfo(target).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}
