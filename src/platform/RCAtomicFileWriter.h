// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file's contents so that a reader sees the old file or the whole new one, and a failed write (a
// full disk above all) leaves the old one as it was. The bytes go to a temporary file beside the file, are
// synced to disk and their size checked, and only then is it renamed over the file; on any failure it is
// removed. QSaveFile was seen reporting success after a write that failed for want of space, so nothing
// here relies on it.
class RCAtomicFileWriter
{
public:
    enum class NewFileAccess
    {
        Default,  // 0666 less the umask, as any program creates a file
        OwnerOnly // 0600
    };

    // True when `path` holds `bytes` afterwards. A symbolic link at the path is followed and its target written
    // (the link stays), and an existing file keeps its permissions. Anything but a regular file at the path (a
    // FIFO, a device, a folder) is left alone. On failure `problem` tells why, for the caller's warning.
    static bool write(const QString &path, const QByteArray &bytes, QString *problem = nullptr,
                      NewFileAccess access = NewFileAccess::Default);

    // Where the bytes go before the rename: the file's name, a dot and six letters and digits, at least one of
    // them a capital or a digit (what a cleanup of leftovers looks for).
    static QString temporaryPathFor(const QString &path);
};
