#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a signal on the main thread, so the application can leave its event loop
// and write out its queued log lines instead of dying mid-queue.
class RCUnixSignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit RCUnixSignalWatcher(QObject *parent = nullptr);
    ~RCUnixSignalWatcher() override;

signals:
    void terminationRequested(int signalNumber);

private:
    static void handleSignal(int signalNumber);
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};
