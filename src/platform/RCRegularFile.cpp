// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRegularFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads a whole file into memory under a size cap, and finds an unused name beside a file for a
// copy of it. Reading checks the path, opens it, checks the opened file again and then fills a
// buffer that can grow; each failure leaves early through the small helpers here, which pair a
// status with its text.
QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

RCRegularFile::Contents failed(RCRegularFile::Status status, QString problem)
{
    RCRegularFile::Contents contents;
    contents.status = status;
    contents.problem = std::move(problem);
    return contents;
}

RCRegularFile::Contents notRegular()
{
    return failed(RCRegularFile::Status::NotRegular, QStringLiteral("not a regular file"));
}

RCRegularFile::Contents tooLarge(qint64 maximumSize)
{
    return failed(RCRegularFile::Status::TooLarge, QStringLiteral("larger than %1 bytes").arg(maximumSize));
}

} // namespace

RCRegularFile::Contents RCRegularFile::read(const QString &path, qint64 maximumSize)
{
    const QByteArray name = QFile::encodeName(path);
    // stat() first, so a device or FIFO is never opened at all (opening some has effects of its own).
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0) {
        const int error = errno;
        // The default Contents has status Missing and no problem text. Other errors, such as a
        // folder that may not be searched, count as Unreadable.
        if (error == ENOENT)
            return {};
        return failed(Status::Unreadable, errorText(error));
    }
    if (!S_ISREG(info.st_mode))
        return notRegular();
    if (info.st_size > maximumSize)
        return tooLarge(maximumSize);

    // Non-blocking, in case the path was replaced by a FIFO since: such an open returns at once.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failed(Status::Unreadable, errorText(errno));
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    // Looks at the opened file itself, so a swap between stat() and open() is noticed, and
    // refreshes the size used for the buffer below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return notRegular();

    Contents contents;
    contents.status = Status::Read;
    // One byte more than allowed tells a file that grew past the cap since it was looked at.
    contents.bytes.resize(static_cast<qsizetype>(std::min<qint64>(info.st_size, maximumSize) + 1));
    qsizetype filled = 0;
    while (filled < contents.bytes.size()) {
        const ssize_t n =
            ::read(fd, contents.bytes.data() + filled, static_cast<size_t>(contents.bytes.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(Status::Unreadable, errorText(errno));
        if (n == 0)
            break;
        filled += n;
        // A full buffer within the cap means there may be more than fstat() reported. With size
        // 100 and cap 150 the buffer starts at 101 bytes; once full it grows to min(202, 151) =
        // 151, and filling that too gives TooLarge.
        if (filled == contents.bytes.size() && filled <= maximumSize)
            contents.bytes.resize(std::min<qsizetype>(filled * 2, static_cast<qsizetype>(maximumSize) + 1));
    }
    if (filled > maximumSize)
        return tooLarge(maximumSize);
    contents.bytes.truncate(filled);
    return contents;
}

QString RCRegularFile::asidePath(const QString &path, const QString &kind)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString aside = QStringLiteral("%1.%2-%3").arg(path, kind, stamp);
    // exists() follows links and is false for a dangling one, hence the second test. The first
    // name carries no number; the next ones end in -2, -3 and so on.
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = QStringLiteral("%1.%2-%3-%4").arg(path, kind, stamp).arg(n);
    return aside;
}
