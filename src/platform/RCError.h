// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QNetworkReply>
#include <QString>
#include <QVariant>

#include <optional>

// Transport failures keep the URL-loading domain name, so code and logs read the same on every platform.
inline const QString NSURLErrorDomain = QStringLiteral("NSURLErrorDomain");
inline const QString RCResponseValidationErrorDomain = QStringLiteral("RCResponseValidationErrorDomain");
inline const QString RCJsonParserErrorDomain = QStringLiteral("RCJsonParserErrorDomain");
inline const QString RCJsonRpcErrorDomain = QStringLiteral("RCJsonRpcErrorDomain");
inline const QString RCCredentialStoreErrorDomain = QStringLiteral("RCCredentialStoreErrorDomain");
inline const QString RCFileErrorDomain = QStringLiteral("RCFileErrorDomain");

// Codes of the URL-loading domain that this program produces.
enum RCURLErrorCode : qint64
{
    NSURLErrorUnknown = -1,
    NSURLErrorCancelled = -999,
    NSURLErrorBadURL = -1000,
    NSURLErrorTimedOut = -1001,
    NSURLErrorUnsupportedURL = -1002,
    NSURLErrorCannotFindHost = -1003,
    NSURLErrorCannotConnectToHost = -1004,
    NSURLErrorNetworkConnectionLost = -1005,
    NSURLErrorNotConnectedToInternet = -1009,
    NSURLErrorAppTransportSecurityRequiresSecureConnection = -1022,
    NSURLErrorBadServerResponse = -1011,
    NSURLErrorDataLengthExceedsMaximum = -1103,
    NSURLErrorCannotDecodeContentData = -1016,
    NSURLErrorSecureConnectionFailed = -1200,
    NSURLErrorServerCertificateUntrusted = -1202,
};

// Codes of the file domain: the place could not be written.
enum RCFileErrorCode : qint64
{
    RCFileWriteNoPermissionError = 513,
};

// Codes the routers' control API answers with in the JSON-RPC domain.
enum RCJsonRpcErrorCode : qint64
{
    // The Java router's answer to a wrong API password.
    RCJsonRpcInvalidPassword = -32001,
};

class RCError
{
public:
    RCError() = default;
    RCError(QString domain, qint64 code, std::optional<QString> description = std::nullopt, QVariant data = {});

    // A transport failure reported by Qt, in the URL-loading domain.
    static RCError fromNetworkError(QNetworkReply::NetworkError error, const QString &description);
    static qint64 urlErrorCode(QNetworkReply::NetworkError error);

    const QString &domain() const { return m_domain; }
    qint64 code() const { return m_code; }
    const std::optional<QString> &description() const { return m_description; }
    const QVariant &data() const { return m_data; }

    bool isURLError() const { return m_domain == NSURLErrorDomain; }

    // The description, or a generic text naming domain and code, for banners.
    QString localizedDescription() const;
    // Domain, code and description in one line, for logs.
    QString debugDescription() const;

    bool operator==(const RCError &other) const = default;

private:
    QString m_domain;
    qint64 m_code = 0;
    std::optional<QString> m_description;
    QVariant m_data;
};

QDebug operator<<(QDebug debug, const RCError &error);
