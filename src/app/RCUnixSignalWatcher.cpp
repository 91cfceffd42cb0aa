// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCUnixSignalWatcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_signalFds[2] = {-1, -1};

sigset_t terminationSignals()
{
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGHUP);
    return held;
}
} // namespace

void RCUnixSignalWatcher::blockTerminationSignals()
{
    const sigset_t held = terminationSignals();
    ::pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

RCUnixSignalWatcher::RCUnixSignalWatcher(QObject *parent)
    : QObject(parent)
{
    const sigset_t held = terminationSignals();
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalFds) != 0) {
        // Without a way to the event loop the default actions are better than signals held back for good.
        ::pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
        return;
    }
    ::fcntl(g_signalFds[0], F_SETFL, O_NONBLOCK);
    ::fcntl(g_signalFds[1], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_signalFds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &RCUnixSignalWatcher::readSignal);

    struct sigaction action = {};
    action.sa_handler = &RCUnixSignalWatcher::handleSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
    // A signal held back during start-up arrives now, at the handler.
    ::pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
}

RCUnixSignalWatcher::~RCUnixSignalWatcher()
{
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    for (int &fd : g_signalFds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void RCUnixSignalWatcher::handleSignal(int signalNumber)
{
    // Only async-signal-safe work here: hand the number to the event loop.
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const auto written = ::write(g_signalFds[0], &byte, 1);
}

void RCUnixSignalWatcher::readSignal()
{
    unsigned char byte = 0;
    while (::read(g_signalFds[1], &byte, 1) == 1)
        emit terminationRequested(byte);
}
