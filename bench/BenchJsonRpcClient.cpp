// CPU per JSON-RPC call of the client, for a full TLS handshake each call, for a resumed TLS session, and
// for Qt's network manager (the transport used before), against the in-process TLS server and, when run
// under tests/e2e/with-i2pd.sh, against a real i2pd. It prints figures and asserts nothing.
#include "api/RCJsonRpcClient.h"

#include "RCJsonRpcTestServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QTest>
#include <QThread>

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace {

double cpuMs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

long contextSwitches()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

qint64 heapInUse()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return static_cast<qint64>(info.uordblks + info.hblkhd);
}

// CPU of another process (the router), in ms.
double processCpuMs(qint64 pid)
{
    if (pid <= 0)
        return 0;
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = file.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble(); // utime, stime
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Peer
{
    QUrl url;
    QJsonObject params;
    std::function<double()> peerCpuMs;    // the server's CPU so far
    std::function<void()> forgetRequests; // the in-process server's log is not the client's memory
    bool inProcess = false;               // its CPU is counted by the process clock too
};

enum class Mode
{
    FullHandshake,
    Resumed,
    QtManager
};

void measure(const char *peerName, const Peer &peer, Mode mode, int calls)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    auto client = std::make_unique<RCJsonRpcClient>(peer.url, mode == Mode::QtManager ? &manager : nullptr);
    const auto callOnce = [&] {
        if (mode == Mode::FullHandshake) // a new client has no ticket to offer
            client = std::make_unique<RCJsonRpcClient>(peer.url);
        bool done = false, failed = false;
        client->invokeMethod(
            QStringLiteral("Echo"), peer.params, [&](const QJsonValue &) { done = true; },
            [&](const RCError &error) {
                failed = true;
                done = true;
                fprintf(stderr, "call failed: %s\n", qPrintable(error.debugDescription()));
            });
        const bool answered = QTest::qWaitFor([&] { return done; }, 30000);
        return answered && !failed;
    };
    for (int i = 0; i < 5; ++i) // warm up: the first handshake, the pin
        callOnce();

    const double process0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID), peer0 = peer.peerCpuMs();
    const long switches0 = contextSwitches();
    if (peer.forgetRequests)
        peer.forgetRequests();
    const qint64 heap0 = heapInUse();
    int failures = 0;
    for (int i = 0; i < calls; ++i)
        failures += callOnce() ? 0 : 1;
    const double peerMs = peer.peerCpuMs() - peer0;
    QTest::qWait(20); // sockets and replies are deleted later
    if (peer.forgetRequests)
        peer.forgetRequests();
    const double heapGrowth = double(heapInUse() - heap0) / calls;
    const double clientMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - process0 - (peer.inProcess ? peerMs : 0);
    const char *modeName = mode == Mode::FullHandshake ? "own transport, full handshake each call"
                           : mode == Mode::Resumed     ? "own transport, resumed TLS session"
                                                       : "Qt network manager (before)";
    printf("%-10s %-40s client %.2f ms/call, server %.2f ms/call, context switches %.1f/call, heap %+.0f B/call%s\n",
           peerName, modeName, clientMs / calls, peerMs / calls, double(contextSwitches() - switches0) / calls,
           heapGrowth, failures ? qPrintable(QStringLiteral(" (%1 failed)").arg(failures)) : "");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int calls = qEnvironmentVariableIntValue("QUILLMERE_BENCH_CALLS") > 0
                          ? qEnvironmentVariableIntValue("QUILLMERE_BENCH_CALLS")
                          : 200;

    // The in-process server runs on a thread of its own, so that its CPU can be told from the client's.
    QThread serverThread;
    serverThread.start();
    RCJsonRpcTestServer *server = nullptr;
    clockid_t serverClock{};
    QObject anchor; // lives on the server's thread
    anchor.moveToThread(&serverThread);
    QMetaObject::invokeMethod(
        &anchor,
        [&] {
            server = new RCJsonRpcTestServer();
            pthread_getcpuclockid(pthread_self(), &serverClock);
        },
        Qt::BlockingQueuedConnection);
    Peer local;
    local.url = server->url();
    local.peerCpuMs = [&] {
        return cpuMs(serverClock);
    };
    local.forgetRequests = [&] {
        QMetaObject::invokeMethod(
            server, [server] { server->clearRequests(); }, Qt::BlockingQueuedConnection);
    };
    local.inProcess = true;
    for (Mode mode : {Mode::FullHandshake, Mode::Resumed, Mode::QtManager})
        measure("in-process", local, mode, calls);

    if (const qint64 port = qEnvironmentVariableIntValue("QUILLMERE_I2PD_PORT"); port > 0) {
        const qint64 pid = qEnvironmentVariableIntValue("QUILLMERE_I2PD_PID");
        Peer i2pd;
        i2pd.url = QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port));
        i2pd.params = {{QStringLiteral("Echo"), QStringLiteral("x")}, {QStringLiteral("Token"), QStringLiteral("x")}};
        i2pd.peerCpuMs = [pid] {
            return processCpuMs(pid);
        };
        for (Mode mode : {Mode::FullHandshake, Mode::Resumed, Mode::QtManager})
            measure("i2pd", i2pd, mode, calls);
    }
    printf("(CPU figures are inflated on a loaded machine; router CPU has a 10 ms clock-tick resolution)\n");

    QMetaObject::invokeMethod(
        &anchor, [server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
