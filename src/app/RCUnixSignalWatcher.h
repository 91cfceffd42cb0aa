// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (the session ending) into a signal on the main thread, so the application
// leaves its event loop and ends in order (open windows dropped, its last log line written) instead of dying
// wherever the signal found it.
class RCUnixSignalWatcher : public QObject
{
    Q_OBJECT

public:
    // Holds the termination signals back until a watcher exists. Call first thing in main(), before any thread
    // starts, so a signal that arrives during start-up is handled once the event loop can take it.
    static void blockTerminationSignals();

    explicit RCUnixSignalWatcher(QObject *parent = nullptr);
    ~RCUnixSignalWatcher() override;

signals:
    void terminationRequested(int signalNumber);

private:
    static void handleSignal(int signalNumber);
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};
