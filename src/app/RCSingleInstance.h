// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QLockFile>
#include <QObject>
#include <QString>

#include "session/RCScriptedRouterCommand.h"

#include <chrono>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

// One running Quillmere per user session. The first start holds a lock file and listens on a local socket in
// the user's runtime folder; a later start finds the lock taken, asks the running one to show its window and
// exits once the running one has answered that it did. The lock file names its owner's process, so one left by
// a crashed instance does not block the next start. Anything of the same user can connect, so the channel
// serves a few connections at a time, each for one short line within a short time, and never holds more than
// that open. A request names its version ("status 1"), so a later format is a new request and an older
// instance ignores it as it ignores any line it does not know. A follower ("follow 1") stays connected and gets
// one line per change of the report; there are few of them, each with a bounded backlog, and one that stops
// reading is dropped rather than waited for.
class RCSingleInstance : public QObject
{
    Q_OBJECT

public:
    static const QString showWindowMessage;
    // The running instance's answer once it has shown its window.
    static const QByteArray acknowledgement;
    // Asks for the status report: one JSON line, at most maximumAnswerSize bytes with its newline.
    static const QByteArray statusRequest;
    static constexpr qint64 maximumAnswerSize = 8192;
    // Asks for the status report now and again at each change: one line as for statusRequest each time.
    static const QByteArray followRequest;
    static constexpr int maximumFollowers = 8;
    // Ask the instance to send a command to its router; it answers with one word (RCScriptedRouterCommand).
    static const QByteArray restartRouterRequest;
    static const QByteArray shutdownRouterRequest;
    static const QByteArray shutdownRouterNowRequest;
    // What may wait unread for one follower: a few reports. Beyond it the follower has stopped reading.
    static constexpr qint64 maximumFollowerBacklog = 4 * maximumAnswerSize;
    static constexpr int maximumConnections = 4;
    static constexpr std::chrono::milliseconds requestTimeout{2000};
    static constexpr qint64 maximumRequestSize = 64;
    // How long a later start looks for the running instance's socket while that one still starts up, and how
    // long it then waits for the answer: bounded, so a stopped or hung instance is reported, not waited for.
    static constexpr std::chrono::milliseconds connectTimeout{10000};
    static constexpr std::chrono::milliseconds answerTimeout{5000};

    enum class Handover
    {
        Answered,
        // The lock's owner runs but did not answer in time.
        NoAnswer,
        // The lock's owner ended meanwhile: this start may claim the lock again.
        NotRunning,
    };

    // `directory` defaults to runtimeDirectory().
    explicit RCSingleInstance(const QString &directory = QString(), QObject *parent = nullptr);
    ~RCSingleInstance() override;

    // $XDG_RUNTIME_DIR, else the per-user folder Qt makes (0700, checked to be the user's own); empty when
    // there is no such folder, never a folder shared with other users.
    static QString runtimeDirectory();

    // True when this process is the one instance; it then listens for later starts. Also true, without any
    // listening, when there is no private folder to hold the lock: a second instance is better than none.
    bool claim();
    // Asks the running instance to show its window and waits, within the bounds above, until it says it did.
    Handover notifyRunningInstance();
    // Asks the running instance for its status report, within the same bounds; `answer` gets the line without
    // its newline. Never claims the lock: a status request while no instance runs finds NotRunning at once.
    Handover requestStatus(QByteArray &answer);
    // Connects `socket` to the running instance, asks to follow its report and waits, within the same bounds,
    // for the first line, which `answer` gets without its newline. Later lines arrive on `socket`.
    Handover startFollowing(QLocalSocket &socket, QByteArray &answer);

    // Asks the running instance to send `command` to its router, within the same bounds; `answer` gets its
    // one-word answer.
    Handover requestRouterCommand(RCScriptedRouterCommand::Command command, QByteArray &answer);
    // What this instance does with a command request. Without a handler, command requests are ignored.
    void setCommandHandler(std::function<QByteArray(RCScriptedRouterCommand::Command)> handler)
    {
        m_commandHandler = std::move(handler);
    }

    // Sends `report` (one line of JSON, without its newline) to every follower. The caller sends only changes.
    void publishStatus(const QByteArray &report);
    int followerCount() const { return static_cast<int>(m_followers.size()); }

    // What this instance answers a status request with: one line of JSON, without its newline. Without one,
    // status requests are ignored.
    void setStatusProvider(std::function<QByteArray()> provider) { m_statusProvider = std::move(provider); }

    QString socketPath() const { return m_socketPath; }
    QString lockPath() const { return m_lockPath; }

signals:
    void showWindowRequested();

private:
    bool lockOwnerRuns() const;
    // Connects `socket` to the running instance, waiting while it starts up; Answered when connected.
    Handover connectToRunningInstance(QLocalSocket &socket) const;
    void acceptConnections();
    void serve(QLocalSocket *socket);
    void readRequest(QLocalSocket *socket);
    void addFollower(QLocalSocket *socket);
    // Writes one report line to `socket`; false when it would not fit within `backlog` bytes waiting unread.
    static bool sendReport(QLocalSocket *socket, const QByteArray &report, qint64 backlog);
    // Reads one whole line of at most maximumAnswerSize bytes from `socket` within answerTimeout.
    Handover readAnswer(QLocalSocket &socket, QByteArray &answer) const;

    QString m_socketPath;
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
    int m_openConnections = 0;
    std::unique_ptr<QLocalServer> m_server;
    std::function<QByteArray()> m_statusProvider;
    std::function<QByteArray(RCScriptedRouterCommand::Command)> m_commandHandler;
    QList<QLocalSocket *> m_followers;
};
