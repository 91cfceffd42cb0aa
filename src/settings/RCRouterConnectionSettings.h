// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/RCI2PControl.h"
#include "api/RCRouterEndpoint.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// Which router a session talks to and the token it holds: identifier, host, port of the control API,
// endpoint form, session token, and the pinned SHA-256 fingerprint of the router's certificate.
class RCRouterConnectionSettings
{
public:
    static constexpr quint64 consolePortNumber = RCI2PControl::consolePort;

    RCRouterConnectionSettings() = default;
    // Reads "Identifier", "Host", "Port", "EndpointForm", "AuthKey" and "CertificateSHA256"; values of other
    // types are absent. No "EndpointForm", or one this version does not know, is HTTPS.
    explicit RCRouterConnectionSettings(const QVariantMap &dictionary);

    // "Identifier", "Host", "Port" (always), "EndpointForm" only when not HTTPS, so files stay as older
    // versions wrote and read them, and "CertificateSHA256" when present; never "AuthKey".
    QVariantMap dictionaryRepresentation() const;

    // The stored names of the forms: "HTTPS" and "HTTPJsonRPC"; an unknown name is HTTPS.
    static QString endpointFormName(RCRouterEndpointForm form);
    static RCRouterEndpointForm endpointFormFromName(const QString &name);

    const std::optional<QString> &identifier() const { return m_identifier; }
    void setIdentifier(std::optional<QString> identifier) { m_identifier = std::move(identifier); }
    const std::optional<QString> &host() const { return m_host; }
    void setHost(std::optional<QString> host) { m_host = std::move(host); }
    quint64 port() const { return m_port; }
    void setPort(quint64 port) { m_port = port; }
    // "host:port", with brackets around an IPv6 address: how the user sees this router named.
    QString displayAddress() const;
    RCRouterEndpointForm endpointForm() const { return m_endpointForm; }
    void setEndpointForm(RCRouterEndpointForm form) { m_endpointForm = form; }
    const std::optional<QString> &authToken() const { return m_authToken; }
    void setAuthToken(std::optional<QString> token) { m_authToken = std::move(token); }
    const std::optional<QString> &certificateFingerprint() const { return m_certificateFingerprint; }
    void setCertificateFingerprint(std::optional<QString> fingerprint)
    {
        m_certificateFingerprint = std::move(fingerprint);
    }
    quint64 consolePort() const { return consolePortNumber; }

    static const QString identifierKey;
    static const QString hostKey;
    static const QString portKey;
    static const QString endpointFormKey;
    static const QString authKeyKey;
    static const QString certificateKey;

private:
    std::optional<QString> m_identifier;
    std::optional<QString> m_host;
    quint64 m_port = 0;
    RCRouterEndpointForm m_endpointForm = RCRouterEndpointForm::Https;
    std::optional<QString> m_authToken;
    std::optional<QString> m_certificateFingerprint;
};

// Stores the value under the key only when there is a value; an absent one leaves the map as it is.
void setObjectIfNotNil(QVariantMap &map, const std::optional<QVariant> &value, const QString &key);
