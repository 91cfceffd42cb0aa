// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/RCHttpTransport.h"

#include <QJsonObject>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QStringList>

#include <functional>

// A transport whose answers each test scripts: a JSON-RPC answer, a transport error, an exchange that
// never ends (until its timeout, or until its client is gone), each optionally delayed. It records every
// request. One transport may serve many clients, as a session's clients come and go.
class RCScriptedTransport : public QObject, public RCHttpTransport
{
    Q_OBJECT

public:
    struct Request
    {
        QUrl url;
        QByteArray body;
        QJsonObject json;

        QString rpcMethod() const { return json.value(QLatin1String("method")).toString(); }
        QJsonObject params() const { return json.value(QLatin1String("params")).toObject(); }
    };

    struct Script
    {
        enum class Kind
        {
            Answer,
            Fail,
            Hang,
            CertificateChanged
        };
        Kind kind = Kind::Answer;
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        int delayMs = 0;
        // Kept back until the test releases it: a router that answers only when the test says so.
        bool held = false;

        static Script result(const QJsonValue &result);
        static Script rpcError(int code, const QString &message);
        static Script fail(QNetworkReply::NetworkError error);
        static Script hang();
        // The router presents another certificate than the pinned one: refused before anything is sent.
        static Script certificateChanged();
        Script after(int milliseconds) const;
        Script heldBack() const;
    };

    using Handler = std::function<Script(const Request &)>;

    explicit RCScriptedTransport(QObject *parent = nullptr);

    void post(const RCHttpTransport::Request &request, QObject *context, Done done) override;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    const QList<Request> &requests() const { return m_requests; }
    QStringList rpcMethods() const;
    int count(const QString &rpcMethod) const;
    void clearRequests() { m_requests.clear(); }
    // Delivers the answers kept back so far; returns how many.
    int releaseHeld();

private:
    Handler m_handler;
    QList<Request> m_requests;
    QList<std::function<void()>> m_held;
};
