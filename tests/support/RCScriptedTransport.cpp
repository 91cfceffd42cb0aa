// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCScriptedTransport.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTimer>

// Plays scripted answers to a client of the HTTP transport interface without any network. post()
// records the request, asks the handler for a script, turns that into an Answer and delivers it
// later: by a timer, or for a held script when releaseHeld() is called. Errors, timeouts and
// refusals all arrive through the same callback, as fields of the Answer. A callback whose context
// object has been destroyed is not called, whichever way the answer was to be delivered.
RCScriptedTransport::Script RCScriptedTransport::Script::result(const QJsonValue &result)
{
    Script script;
    script.body = QJsonDocument(QJsonObject{{QStringLiteral("id"), 1},
                                            {QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                                            {QStringLiteral("result"), result}})
                      .toJson(QJsonDocument::Compact);
    return script;
}

RCScriptedTransport::Script RCScriptedTransport::Script::rpcError(int code, const QString &message)
{
    // An ordinary answer with HTTP status 200; the error is in the JSON-RPC body, so it differs
    // from fail(), where no answer arrives.
    Script script;
    script.body =
        QJsonDocument(QJsonObject{{QStringLiteral("id"), 1},
                                  {QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                                  {QStringLiteral("error"),
                                   QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}}})
            .toJson(QJsonDocument::Compact);
    return script;
}

RCScriptedTransport::Script RCScriptedTransport::Script::fail(QNetworkReply::NetworkError error)
{
    Script script;
    script.kind = Kind::Fail;
    script.error = error;
    return script;
}

RCScriptedTransport::Script RCScriptedTransport::Script::hang()
{
    Script script;
    script.kind = Kind::Hang;
    return script;
}

RCScriptedTransport::Script RCScriptedTransport::Script::heldBack() const
{
    // Changes a copy, so any script can be held, errors included. A held script's delay is not
    // used: the release alone decides when it arrives.
    Script script = *this;
    script.held = true;
    return script;
}

RCScriptedTransport::Script RCScriptedTransport::Script::certificateChanged()
{
    Script script;
    script.kind = Kind::CertificateChanged;
    return script;
}

RCScriptedTransport::Script RCScriptedTransport::Script::after(int milliseconds) const
{
    Script script = *this;
    script.delayMs = milliseconds;
    return script;
}

RCScriptedTransport::RCScriptedTransport(QObject *parent)
    : QObject(parent)
    , m_handler([](const Request &) { return Script::result(QJsonObject()); })
{
}

QStringList RCScriptedTransport::rpcMethods() const
{
    QStringList methods;
    for (const Request &request : m_requests)
        methods << request.rpcMethod();
    return methods;
}

int RCScriptedTransport::count(const QString &rpcMethod) const
{
    return static_cast<int>(rpcMethods().count(rpcMethod));
}

void RCScriptedTransport::post(const RCHttpTransport::Request &request, QObject *context, Done done)
{
    Request recorded{request.url, request.body, QJsonDocument::fromJson(request.body).object()};
    // Recorded before the handler runs, which therefore sees the current request in requests() and
    // count().
    m_requests.append(recorded);
    const Script script = m_handler(recorded);

    Answer answer;
    std::chrono::milliseconds delay{script.delayMs};
    switch (script.kind) {
    case Script::Kind::Answer:
        answer.status = script.status;
        answer.contentType = script.contentType;
        answer.body = script.body;
        // The limit itself still passes: with a maximum of 10 bytes, a body of 10 is delivered and
        // one of 11 is refused. The answer is reset first, so neither status nor any part of the
        // body goes along with the refusal.
        if (script.body.size() > request.maximumAnswerSize) {
            answer = {};
            answer.refusal = Refusal::TooLarge;
        }
        break;
    case Script::Kind::Fail:
        answer.transportError = RCError::fromNetworkError(script.error, QStringLiteral("scripted failure"));
        break;
    case Script::Kind::Hang:
        // As the real transport does: no progress for the request's timeout ends the exchange.
        answer.transportError = RCError(NSURLErrorDomain, NSURLErrorTimedOut, QStringLiteral("The request timed out."));
        // Replaces the script's own delay, so a test that does not want to wait gives the request
        // a short timeout.
        delay = request.timeout;
        break;
    case Script::Kind::CertificateChanged:
        answer.refusal = Refusal::CertificateChanged;
        // A fixed text of 64 characters that a test can compare with what the client reports.
        answer.certificateFingerprint = QString(64, QLatin1Char('b'));
        break;
    }

    // Never before post() has returned; never once the context is gone.
    const QPointer<QObject> guard(context);
    // A null guard alone could mean that no context was given or that it has been destroyed, so
    // the first case is remembered separately. The answer is captured by value because it outlives
    // this call.
    auto deliver = [guard, hasContext = context != nullptr, done, answer] {
        if (!hasContext || guard)
            done(answer);
    };
    // No timer is started; the guard inside is checked at the release, so a client gone by then is
    // skipped.
    if (script.held)
        m_held.append(std::move(deliver));
    else
        QTimer::singleShot(delay, context ? context : this, std::move(deliver));
}

int RCScriptedTransport::releaseHeld()
{
    // The list is emptied before the callbacks run. A callback may post a request that is held
    // again; it joins the new list and waits for the next release instead of changing the list
    // being walked.
    const QList<std::function<void()>> held = std::exchange(m_held, {});
    for (const auto &deliver : held)
        deliver();
    // Counts the answers let go, including those whose context was already gone.
    return static_cast<int>(held.size());
}
