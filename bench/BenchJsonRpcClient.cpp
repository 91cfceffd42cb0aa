// SPDX-License-Identifier: GPL-3.0-or-later
// CPU per JSON-RPC call of the client, for a full TLS handshake each call, for a resumed TLS session and,
// when built with libcurl, for libcurl with a shared TLS session cache (the other candidate transport), against the
// in-process TLS server and, when run under tests/e2e/with-i2pd.sh, against a real i2pd; and the client thread's CPU
// for one answer of 1 MB in one-byte chunks. It prints figures and asserts nothing.
#include "api/RCJsonRpcClient.h"

#include "RCJsonRpcTestServer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QSslSocket>
#include <QTest>
#include <QThread>

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

#ifdef QUILLMERE_BENCH_CURL
#include <curl/curl.h>
#endif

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
    Curl
};

#ifdef QUILLMERE_BENCH_CURL
// "sha256//<base64>" of the server's public key, read once with a plain handshake: libcurl checks such a
// pin on resumed sessions too, which is what our own transport's certificate pin does.
QByteArray publicKeyPin(const QUrl &url)
{
    QSslSocket socket;
    socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    socket.connectToHostEncrypted(url.host(), quint16(url.port()));
    if (!socket.waitForEncrypted(30000))
        return {};
    return "sha256//" +
           QCryptographicHash::hash(socket.peerCertificate().publicKey().toDer(), QCryptographicHash::Sha256)
               .toBase64();
}

size_t appendBody(char *data, size_t size, size_t count, void *body)
{
    static_cast<QByteArray *>(body)->append(data, qsizetype(size * count));
    return size * count;
}

// libcurl's easy interface, blocking: the least libcurl can cost per call, without the event-loop
// integration a real transport would add. One easy handle per call, as the router closes every
// connection; the share handle keeps the TLS session between them.
class CurlCaller
{
public:
    CurlCaller(const QUrl &url, const QJsonObject &params)
        : m_url(url.toString(QUrl::FullyEncoded).toUtf8())
        , m_pin(publicKeyPin(url))
        , m_body(QJsonDocument(QJsonObject{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                                           {QStringLiteral("id"), 1},
                                           {QStringLiteral("method"), QStringLiteral("Echo")},
                                           {QStringLiteral("params"), params}})
                     .toJson(QJsonDocument::Compact))
        , m_share(curl_share_init())
    {
        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        m_headers = curl_slist_append(m_headers, "Content-Type: application/json");
    }
    ~CurlCaller()
    {
        curl_slist_free_all(m_headers);
        curl_share_cleanup(m_share);
    }

    bool call()
    {
        CURL *easy = curl_easy_init();
        QByteArray answer;
        curl_easy_setopt(easy, CURLOPT_URL, m_url.constData());
        curl_easy_setopt(easy, CURLOPT_SHARE, m_share);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 0L); // the pin is the trust decision
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);
        curl_easy_setopt(easy, CURLOPT_PINNEDPUBLICKEY, m_pin.constData());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, m_headers);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_body.constData());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, long(m_body.size()));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, 30L);
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
        const CURLcode code = curl_easy_perform(easy);
        curl_easy_cleanup(easy);
        if (code != CURLE_OK)
            fprintf(stderr, "call failed: %s\n", curl_easy_strerror(code));
        return code == CURLE_OK && !answer.isEmpty();
    }

private:
    QByteArray m_url;
    QByteArray m_pin;
    QByteArray m_body;
    CURLSH *m_share;
    curl_slist *m_headers = nullptr;
};
#endif

void measure(const char *peerName, const Peer &peer, Mode mode, int calls)
{
    // QUILLMERE_BENCH_MODE=<n> runs one mode alone, e.g. under a profiler.
    if (qEnvironmentVariableIsSet("QUILLMERE_BENCH_MODE") &&
        qEnvironmentVariableIntValue("QUILLMERE_BENCH_MODE") != int(mode))
        return;
    auto client = std::make_unique<RCJsonRpcClient>(peer.url);
#ifdef QUILLMERE_BENCH_CURL
    std::unique_ptr<CurlCaller> curl;
    if (mode == Mode::Curl)
        curl = std::make_unique<CurlCaller>(peer.url, peer.params);
#endif
    const auto callOnce = [&] {
#ifdef QUILLMERE_BENCH_CURL
        if (curl)
            return curl->call();
#endif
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
    // QUILLMERE_BENCH_PACE_MS spaces the calls: a router that idles between calls pays more per call than
    // one that answers back to back, and the app calls every few seconds.
    const int pace = qEnvironmentVariableIntValue("QUILLMERE_BENCH_PACE_MS");
    for (int i = 0; i < calls; ++i) {
        failures += callOnce() ? 0 : 1;
        if (pace > 0)
            QThread::msleep(static_cast<unsigned long>(pace));
    }
    const double peerMs = peer.peerCpuMs() - peer0;
    QTest::qWait(20); // sockets and replies are deleted later
    if (peer.forgetRequests)
        peer.forgetRequests();
    const double heapGrowth = double(heapInUse() - heap0) / calls;
    const double clientMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - process0 - (peer.inProcess ? peerMs : 0);
    const char *modeName = mode == Mode::FullHandshake ? "own transport, full handshake each call"
                           : mode == Mode::Resumed     ? "own transport, resumed TLS session"
                                                       : "libcurl easy, shared TLS session cache";
    printf("%-10s %-40s client %.2f ms/call, server %.2f ms/call, context switches %.1f/call, heap %+.0f B/call%s\n",
           peerName, modeName, clientMs / calls, peerMs / calls, double(contextSwitches() - switches0) / calls,
           heapGrowth, failures ? qPrintable(QStringLiteral(" (%1 failed)").arg(failures)) : "");
}

// A router's answer of almost 1 MB sent in chunks of one byte each (6 MB on the wire), through TLS and
// the JSON-RPC client: the CPU the client's thread (the GUI thread, in the app) spends on one such answer.
// The goal is at most 50 ms.
void measureOneByteChunks(RCJsonRpcTestServer *server, const QUrl &url, int calls)
{
    const QByteArray filler(1000 * 1000, 'x');
    QMetaObject::invokeMethod(
        server,
        [server, filler] {
            server->setHandler([filler](const RCJsonRpcTestServer::Request &request) {
                const QByteArray body =
                    QJsonDocument(QJsonObject{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                                              {QStringLiteral("id"), request.json.value(QLatin1String("id"))},
                                              {QStringLiteral("result"),
                                               QJsonObject{{QStringLiteral("Result"), QString::fromLatin1(filler)}}}})
                        .toJson(QJsonDocument::Compact);
                QByteArray wire = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                  "Transfer-Encoding: chunked\r\n\r\n";
                wire.reserve(wire.size() + body.size() * 6 + 5);
                for (const char c : body) {
                    wire += "1\r\n";
                    wire += c;
                    wire += "\r\n";
                }
                return RCJsonRpcTestServer::Response::raw({wire + "0\r\n\r\n"}, 0);
            });
        },
        Qt::BlockingQueuedConnection);
    RCJsonRpcClient client(url);
    double worst = 0, total = 0;
    int failures = 0;
    for (int i = 0; i < calls; ++i) {
        const double start = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        bool done = false, failed = false;
        client.invokeMethod(
            QStringLiteral("Echo"), {{QStringLiteral("Echo"), QStringLiteral("x")}},
            [&](const QJsonValue &) { done = true; },
            [&](const RCError &error) {
                failed = done = true;
                fprintf(stderr, "call failed: %s\n", qPrintable(error.debugDescription()));
            });
        failures += QTest::qWaitFor([&] { return done; }, 60000) && !failed ? 0 : 1;
        const double spent = cpuMs(CLOCK_THREAD_CPUTIME_ID) - start;
        worst = std::max(worst, spent);
        total += spent;
    }
    printf("in-process answer of 1 MB in one-byte chunks (6 MB on the wire): client thread %.1f ms/answer, worst "
           "%.1f ms%s\n",
           total / calls, worst, failures ? qPrintable(QStringLiteral(" (%1 failed)").arg(failures)) : "");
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
    QList<Mode> modes{Mode::FullHandshake, Mode::Resumed};
#ifdef QUILLMERE_BENCH_CURL
    curl_global_init(CURL_GLOBAL_DEFAULT);
    modes << Mode::Curl;
#endif
    for (Mode mode : std::as_const(modes))
        measure("in-process", local, mode, calls);
    measureOneByteChunks(server, local.url, 5);

    if (const qint64 port = qEnvironmentVariableIntValue("QUILLMERE_I2PD_PORT"); port > 0) {
        const qint64 pid = qEnvironmentVariableIntValue("QUILLMERE_I2PD_PID");
        Peer i2pd;
        i2pd.url = QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port));
        i2pd.params = {{QStringLiteral("Echo"), QStringLiteral("x")}, {QStringLiteral("Token"), QStringLiteral("x")}};
        i2pd.peerCpuMs = [pid] {
            return processCpuMs(pid);
        };
        for (Mode mode : std::as_const(modes))
            measure("i2pd", i2pd, mode, calls);
    }
    printf("(CPU figures are inflated on a loaded machine; router CPU has a 10 ms clock-tick resolution)\n");

    QMetaObject::invokeMethod(
        &anchor, [server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
