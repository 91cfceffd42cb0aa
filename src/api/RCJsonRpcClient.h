#pragma once

#include "platform/RCError.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSslError>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QNetworkAccessManager;
class QNetworkReply;
class QSslCertificate;

// A JSON-RPC 2.0 client bound to one HTTPS endpoint: the router's control API.
//
// The router's certificate is self-signed and issued for another name, so ordinary verification fails.
// The client pins it instead: with no pin it accepts the router's certificate and reports its SHA-256
// fingerprint (certificatePinned), with a pin it accepts exactly that certificate and fails any other
// before the request body (which may hold the password) is sent.
class RCJsonRpcClient : public QObject
{
    Q_OBJECT

public:
    using Success = std::function<void(const QJsonValue &result)>;
    using Failure = std::function<void(const RCError &error)>;

    static constexpr std::chrono::milliseconds defaultRequestTimeout{90000};
    static constexpr qint64 maximumAnswerSize = qint64{1024} * 1024;

    // Without a manager of its own choosing the client makes one, with no proxy.
    explicit RCJsonRpcClient(QUrl endpointURL, QNetworkAccessManager *manager = nullptr, QObject *parent = nullptr);
    ~RCJsonRpcClient() override;

    const QUrl &endpointURL() const { return m_endpointURL; }

    std::chrono::milliseconds requestTimeout() const { return m_requestTimeout; }
    void setRequestTimeout(std::chrono::milliseconds timeout) { m_requestTimeout = timeout; }

    const QSet<QString> &acceptableContentTypes() const { return m_acceptableContentTypes; }
    void setAcceptableContentTypes(QSet<QString> types);

    // Lowercase hex SHA-256 of the router's DER certificate.
    const std::optional<QString> &pinnedCertificateFingerprint() const { return m_pinnedFingerprint; }
    void setPinnedCertificateFingerprint(std::optional<QString> fingerprint);
    static QString fingerprintOf(const QSslCertificate &certificate);

    // The failure of an answer that is no JSON-RPC object with a usable result or error.
    static RCError unknownResponseError();
    // The "Accept-Language" value for the user's interface languages, most preferred first.
    static QByteArray acceptLanguage(const QStringList &uiLanguages);

    // Keys of the data map of the changed-certificate error (-1202): the pinned fingerprint and the one
    // the router presented instead, so the user can compare them before trusting the new one.
    static const QString pinnedFingerprintKey;
    static const QString presentedFingerprintKey;

    // Exactly one continuation runs, once, on this thread, after this call has returned; none runs once
    // `context` (when given) or the client is gone.
    void invokeMethod(const QString &method, const QJsonObject &params, Success success, Failure failure,
                      QObject *context = nullptr);

signals:
    // The certificate of the first connection made without a pin; the client keeps it as its pin.
    void certificatePinned(const QString &fingerprint);

private:
    struct Call;

    void handleSslErrors(QNetworkReply *reply, const QList<QSslError> &errors);
    void checkEncrypted(QNetworkReply *reply);
    void checkSize(QNetworkReply *reply, qint64 received);
    Call *callFor(QNetworkReply *reply) const;
    void finishCall(QNetworkReply *reply);
    std::variant<QJsonValue, RCError> validateAnswer(QNetworkReply *reply, const Call &call) const;

    QUrl m_endpointURL;
    QNetworkAccessManager *m_manager;
    std::chrono::milliseconds m_requestTimeout = defaultRequestTimeout;
    QSet<QString> m_acceptableContentTypes;
    std::optional<QString> m_pinnedFingerprint;
    QHash<QNetworkReply *, std::shared_ptr<Call>> m_calls;
};
