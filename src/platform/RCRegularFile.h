// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Reads a file of the user's that anything may stand in for: only a regular file is opened (a symbolic link
// to one is followed, as the desktop does), at most a fixed number of bytes is read, and a FIFO, device,
// socket or folder at the path is never opened, so nothing can block or feed the application without end.
class RCRegularFile
{
public:
    enum class Status
    {
        Read,
        Missing,
        NotRegular,
        TooLarge,
        Unreadable
    };

    struct Contents
    {
        Status status = Status::Missing;
        QByteArray bytes;
        // Why the file was not read, for a log line; empty when it was read or is missing.
        QString problem;

        // True when something is at the path that could not be read as a file.
        bool unusable() const { return status != Status::Read && status != Status::Missing; }
    };

    static Contents read(const QString &path, qint64 maximumSize);

    // "<path>.corrupt-<UTC time>", with a number added when a copy of that second is there already: where a
    // damaged file is kept for the user instead of being written over. `kind` names other reasons for a copy.
    static QString asidePath(const QString &path, const QString &kind = QStringLiteral("corrupt"));
};
