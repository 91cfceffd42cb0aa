// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCScriptedNetworkAccessManager.h"

#include <QJsonDocument>
#include <QTimer>

// Turns each request made through a Qt network access manager into a scripted reply, so nothing
// reaches the network. createRequest() records the request, asks the handler for a script and
// hands that to a new reply, which plays it from the event loop: a body with its HTTP status, a
// transport error, or nothing until abort(). The script builders return plain values that can be
// refined with a delay. A reply ends just once, whether by its timer or by abort(), and its m_done
// flag keeps the second of them from doing anything.
RCScriptedNetworkAccessManager::Script RCScriptedNetworkAccessManager::Script::result(const QJsonValue &result)
{
    Script script;
    script.body = QJsonDocument(QJsonObject{{QStringLiteral("id"), 1},
                                            {QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                                            {QStringLiteral("result"), result}})
                      .toJson(QJsonDocument::Compact);
    return script;
}

RCScriptedNetworkAccessManager::Script RCScriptedNetworkAccessManager::Script::rpcError(int code,
                                                                                        const QString &message)
{
    // The kind stays Answer and the HTTP status 200: the failure is told in the body alone, as a
    // JSON-RPC error object.
    Script script;
    script.body =
        QJsonDocument(QJsonObject{{QStringLiteral("id"), 1},
                                  {QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                                  {QStringLiteral("error"),
                                   QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}}})
            .toJson(QJsonDocument::Compact);
    return script;
}

RCScriptedNetworkAccessManager::Script RCScriptedNetworkAccessManager::Script::fail(QNetworkReply::NetworkError error)
{
    Script script;
    script.kind = Kind::Fail;
    script.error = error;
    return script;
}

RCScriptedNetworkAccessManager::Script RCScriptedNetworkAccessManager::Script::hang()
{
    Script script;
    script.kind = Kind::Hang;
    return script;
}

RCScriptedNetworkAccessManager::Script RCScriptedNetworkAccessManager::Script::after(int milliseconds) const
{
    // Works on a copy, so one script can serve several delays: fail(error).after(200) fails after
    // 200 ms. On a script that hangs the delay has no effect, as its reply starts no timer.
    Script script = *this;
    script.delayMs = milliseconds;
    return script;
}

RCScriptedNetworkAccessManager::RCScriptedNetworkAccessManager(QObject *parent)
    : QNetworkAccessManager(parent)
    , m_handler([](const Request &) { return Script::result(QJsonObject()); })
{
}

QStringList RCScriptedNetworkAccessManager::rpcMethods() const
{
    QStringList methods;
    for (const Request &request : m_requests)
        methods << request.rpcMethod();
    return methods;
}

int RCScriptedNetworkAccessManager::count(const QString &rpcMethod) const
{
    // Compares whole names with case; a request whose body is no JSON object counts under the
    // empty name.
    return static_cast<int>(rpcMethods().count(rpcMethod));
}

QNetworkReply *RCScriptedNetworkAccessManager::createRequest(Operation op, const QNetworkRequest &request,
                                                             QIODevice *outgoingData)
{
    // A request without a body, such as a GET, comes with a null device. Reading uses the device
    // up, so the body is kept in the record.
    Request recorded{request, outgoingData ? outgoingData->readAll() : QByteArray(), {}};
    // A body that is not a JSON object gives an empty one, and rpcMethod() is then empty rather
    // than an error.
    recorded.json = QJsonDocument::fromJson(recorded.body).object();
    // Recorded before the handler runs, so a handler that looks at requests() or count() finds the
    // current request included.
    m_requests.append(recorded);
    return new RCScriptedReply(op, request, m_handler(recorded), this);
}

RCScriptedReply::RCScriptedReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request,
                                 RCScriptedNetworkAccessManager::Script script, QObject *parent)
    : QNetworkReply(parent)
    , m_script(std::move(script))
{
    setRequest(request);
    setOperation(op);
    setUrl(request.url());
    // A reply must be open before it can be read. Unbuffered, since the whole body already lies in
    // m_data.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // Even a delay of 0 goes through the event loop, which gives the caller time to connect its
    // signals. With the reply as context, the timer does nothing once the reply is deleted.
    if (m_script.kind != RCScriptedNetworkAccessManager::Script::Kind::Hang)
        QTimer::singleShot(m_script.delayMs, this, &RCScriptedReply::deliver);
}

void RCScriptedReply::deliver()
{
    // abort() may have ended the reply while the timer was still running.
    if (m_done)
        return;
    if (m_script.kind == RCScriptedNetworkAccessManager::Script::Kind::Fail)
        return finishWithError(m_script.error, QStringLiteral("scripted failure"));
    // Set before any signal, so a slot that calls abort() does not end the reply a second time.
    m_done = true;
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, m_script.status);
    if (!m_script.contentType.isEmpty())
        setHeader(QNetworkRequest::ContentTypeHeader, m_script.contentType);
    setHeader(QNetworkRequest::ContentLengthHeader, m_script.body.size());
    m_data = m_script.body;
    // 404 becomes UnknownContentError and 503 InternalServerError; the body stays readable in both
    // cases.
    if (m_script.status >= 400) // as Qt reports HTTP error statuses
        setError(m_script.status >= 500 ? QNetworkReply::InternalServerError : QNetworkReply::UnknownContentError,
                 QStringLiteral("HTTP status %1").arg(m_script.status));
    emit metaDataChanged();
    emit downloadProgress(m_data.size(), m_data.size());
    emit readyRead();
    // Before the signal, so that isFinished() already holds in the slots of finished().
    setFinished(true);
    emit finished();
}

void RCScriptedReply::finishWithError(QNetworkReply::NetworkError error, const QString &text)
{
    // Set first, because a slot of errorOccurred() may call abort(), which must then find nothing
    // left to do.
    m_done = true;
    setError(error, text);
    emit errorOccurred(error);
    setFinished(true);
    emit finished();
}

void RCScriptedReply::abort()
{
    if (!m_done)
        finishWithError(QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled"));
}

qint64 RCScriptedReply::bytesAvailable() const
{
    // The unread rest of the body plus what the base class holds: with 10 bytes of which 4 are
    // read, 6 remain.
    return m_data.size() - m_offset + QIODevice::bytesAvailable();
}

qint64 RCScriptedReply::readData(char *data, qint64 maxSize)
{
    const qint64 count = std::min(maxSize, m_data.size() - m_offset);
    // 0 means nothing yet, as the body is still to come; -1 means the end, once the reply is done.
    if (count <= 0)
        return m_done ? -1 : 0;
    memcpy(data, m_data.constData() + m_offset, static_cast<size_t>(count));
    m_offset += count;
    return count;
}
