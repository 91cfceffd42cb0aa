// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Records the program's log messages (Qt's logging) while it lives, instead of printing them.
class RCLogCapture
{
public:
    struct Line
    {
        QtMsgType type;
        QString category;
        QString message;
    };

    RCLogCapture();
    ~RCLogCapture();

    const QList<Line> &lines() const;
    bool contains(QtMsgType type, const QString &message) const;
    int count(const QString &message) const;
    void clear();

private:
    QtMessageHandler m_previous;
};
