// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// A one-shot timer behind a seam, so tests can let minutes pass at once.
class RCOneShotTimer : public QObject
{
    Q_OBJECT

public:
    explicit RCOneShotTimer(QObject *parent = nullptr);

    // Starting again restarts the wait.
    virtual void start(std::chrono::milliseconds interval);
    virtual void stop();
    virtual bool isActive() const;

signals:
    void fired();

private:
    QTimer m_timer;
};
