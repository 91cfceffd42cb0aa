// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCError.h"

#include <QDebug>

// Holds a failure as a domain, a code, an optional description and extra data, and turns it into
// text for users or logs. Qt's network errors enter through a mapping to URL-loading codes, which
// then feed the same constructor as other errors.
RCError::RCError(QString domain, qint64 code, std::optional<QString> description, QVariant data)
    : m_domain(std::move(domain))
    , m_code(code)
    , m_description(std::move(description))
    , m_data(std::move(data))
{
}

// Several Qt errors share one code, so the original cannot be recovered from it; whatever is not
// listed, NoError included, becomes NSURLErrorUnknown.
qint64 RCError::urlErrorCode(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return NSURLErrorCannotConnectToHost;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
        return NSURLErrorCannotFindHost;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return NSURLErrorTimedOut;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
        return NSURLErrorNetworkConnectionLost;
    case QNetworkReply::SslHandshakeFailedError:
        return NSURLErrorSecureConnectionFailed;
    case QNetworkReply::OperationCanceledError:
        return NSURLErrorCancelled;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return NSURLErrorNotConnectedToInternet;
    case QNetworkReply::ProtocolUnknownError:
        return NSURLErrorUnsupportedURL;
    case QNetworkReply::ProtocolInvalidOperationError:
        return NSURLErrorBadURL;
    default:
        return NSURLErrorUnknown;
    }
}

RCError RCError::fromNetworkError(QNetworkReply::NetworkError error, const QString &description)
{
    return {NSURLErrorDomain, urlErrorCode(error), description};
}

QString RCError::localizedDescription() const
{
    // An empty description counts as none. The fallback's wording must stay equal to the pattern
    // in RCErrorText.cpp, or its translation is no longer found.
    if (m_description && !m_description->isEmpty())
        return *m_description;
    return QStringLiteral("The operation couldn't be completed. (%1 error %2.)").arg(m_domain).arg(m_code);
}

QString RCError::debugDescription() const
{
    QString text = QStringLiteral("Error Domain=%1 Code=%2").arg(m_domain).arg(m_code);
    // Unlike above, an empty description still prints, as a pair of quotes.
    if (m_description)
        text += QStringLiteral(" \"%1\"").arg(*m_description);
    return text;
}

QDebug operator<<(QDebug debug, const RCError &error)
{
    // Restores the caller's quoting and spacing settings on return.
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << error.debugDescription();
    return debug;
}
