// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RCCredentialStore.h"

// Hands every item of one keyring service to another store under a different service name. The demo keeps
// its password and tokens apart this way, so the password a user stored for a real router never reaches
// the demo's throwaway router.
class RCRenamedServiceCredentialStore : public RCCredentialStore
{
    Q_OBJECT

public:
    // The service of the demo's items; without a password there the stock password is sent.
    static const QString demoService;
    // Set (to "1") only by the demo: the application then keeps its keyring items under `demoService`.
    static const char *const demoEnvironmentVariable;

    RCRenamedServiceCredentialStore(RCCredentialStore &store, QString service, QString renamedService,
                                    QObject *parent = nullptr);

    void readPassword(const QString &service, const QString &account, QObject *context, ReadSuccess success,
                      Failure failure) override;
    void writePassword(const QString &service, const QString &account, const QString &password, QObject *context,
                       Success success, Failure failure) override;
    void deletePassword(const QString &service, const QString &account, QObject *context, Success success,
                        Failure failure) override;

private:
    QString renamed(const QString &service) const;

    RCCredentialStore &m_store;
    QString m_service;
    QString m_renamedService;
};
