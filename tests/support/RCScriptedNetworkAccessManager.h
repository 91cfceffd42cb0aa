// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <functional>

// A network access manager whose answers each test scripts: a JSON-RPC answer, a transport error, a
// reply that never ends (until aborted), each optionally delayed. It records every request.
class RCScriptedNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT

public:
    // A request as it was sent, with its body parsed once; json is empty when the body is not a
    // JSON object.
    struct Request
    {
        QNetworkRequest request;
        QByteArray body;
        QJsonObject json;

        // Empty when the request names no method, so a handler can compare it without checking
        // first.
        QString rpcMethod() const { return json.value(QLatin1String("method")).toString(); }
        QJsonObject params() const { return json.value(QLatin1String("params")).toObject(); }
    };

    // What a request gets back. The kind decides which fields count: an Answer uses status,
    // contentType and body, a Fail uses error, a Hang neither. As made by default it is an empty
    // body with status 200.
    struct Script
    {
        enum class Kind
        {
            Answer,
            Fail,
            Hang
        };
        Kind kind = Kind::Answer;
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        int delayMs = 0;

        static Script result(const QJsonValue &result);
        static Script rpcError(int code, const QString &message);
        static Script fail(QNetworkReply::NetworkError error);
        static Script hang();
        Script after(int milliseconds) const;
    };

    using Handler = std::function<Script(const Request &)>;

    explicit RCScriptedNetworkAccessManager(QObject *parent = nullptr);

    // Holds for requests made from now on; replies already created keep the script they were
    // given.
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Refers to the live list, which grows with each request and is emptied by clearRequests().
    const QList<Request> &requests() const { return m_requests; }
    QStringList rpcMethods() const;
    int count(const QString &rpcMethod) const;
    void clearRequests() { m_requests.clear(); }

protected:
    // Qt calls this for get(), post() and the like, so code under test uses the manager as usual.
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override;

private:
    Handler m_handler;
    QList<Request> m_requests;
};

class RCScriptedReply : public QNetworkReply
{
    Q_OBJECT

public:
    RCScriptedReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request,
                    RCScriptedNetworkAccessManager::Script script, QObject *parent);

    void abort() override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    void deliver();
    void finishWithError(QNetworkReply::NetworkError error, const QString &text);

    RCScriptedNetworkAccessManager::Script m_script;
    // Empty until the script is delivered, so nothing can be read before then.
    QByteArray m_data;
    // How far m_data has been read; stays between 0 and its size.
    qint64 m_offset = 0;
    // Set once by whichever comes first, delivery, failure or abort.
    bool m_done = false;
};
