// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/RCRouterApi.h"

#include <QObject>
#include <QUrl>

class RCHttpTransport;
class RCJsonRpcClient;

// The typed face of the router's control API: builds each method's parameters, adds the session token,
// and turns answers into typed results.
class RCRouterProxy : public QObject, public RCRouterApi
{
    Q_OBJECT

public:
    RCRouterProxy(const QUrl &routerURL, std::optional<QString> authToken, RCHttpTransport *transport = nullptr,
                  QObject *parent = nullptr);
    ~RCRouterProxy() override;

    // The value keys that each option bit asks for, lowest bit first.
    static QStringList routerInfoKeys(quint64 options);
    // The key sent for an action, or nothing for actions above 3.
    static std::optional<QString> routerManagerKey(quint64 action);

    // The failure of an "Authenticate" answered without a token (i2pd's answer to a wrong password).
    static RCError missingTokenError();
    static bool isMissingTokenError(const RCError &error);

    void authenticate(qint64 apiVersion, const QString &password, AuthenticateSuccess success, Failure failure,
                      QObject *context = nullptr) override;
    void echoWithString(const QString &string, EchoSuccess success, Failure failure,
                        QObject *context = nullptr) override;
    void routerInfoWithOptions(quint64 options, ResultSuccess success, Failure failure,
                               QObject *context = nullptr) override;
    void routerManagerWithAction(quint64 action, ResultSuccess success, Failure failure,
                                 QObject *context = nullptr) override;

    std::optional<QString> authToken() const override { return m_authToken; }
    void setAuthToken(std::optional<QString> token) override { m_authToken = std::move(token); }

    RCJsonRpcClient *client() const { return m_client; }

private:
    QJsonObject paramsWithToken() const;
    void invokeForObject(const QString &method, const QJsonObject &params, ResultSuccess success, Failure failure,
                         QObject *context);

    RCJsonRpcClient *m_client;
    std::optional<QString> m_authToken;
};
