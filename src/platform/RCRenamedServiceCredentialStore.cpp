// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCRenamedServiceCredentialStore.h"

// Forwards each read, write and delete to the wrapped store, swapping one service name for another
// on the way and leaving account, password and context as they are. The callbacks are handed on
// too, so it is the wrapped store that answers the caller.
const QString RCRenamedServiceCredentialStore::demoService = QStringLiteral("org.quillmere.Quillmere.Demo");
const char *const RCRenamedServiceCredentialStore::demoEnvironmentVariable = "QUILLMERE_DEMO";

// The store is held by reference and not owned, so it must outlive this object.
RCRenamedServiceCredentialStore::RCRenamedServiceCredentialStore(RCCredentialStore &store, QString service,
                                                                 QString renamedService, QObject *parent)
    : RCCredentialStore(parent)
    , m_store(store)
    , m_service(std::move(service))
    , m_renamedService(std::move(renamedService))
{
    // Signal to signal: listeners need to know only this object to hear of changes the wrapped
    // store reports.
    connect(&m_store, &RCCredentialStore::passwordsChanged, this, &RCCredentialStore::passwordsChanged);
}

QString RCRenamedServiceCredentialStore::renamed(const QString &service) const
{
    // Other names pass through unchanged, the new name included, so asking for either the old or
    // the new name reaches the same items.
    return service == m_service ? m_renamedService : service;
}

void RCRenamedServiceCredentialStore::readPassword(const QString &service, const QString &account, QObject *context,
                                                   ReadSuccess success, Failure failure)
{
    m_store.readPassword(renamed(service), account, context, std::move(success), std::move(failure));
}

void RCRenamedServiceCredentialStore::writePassword(const QString &service, const QString &account,
                                                    const QString &password, QObject *context, Success success,
                                                    Failure failure)
{
    m_store.writePassword(renamed(service), account, password, context, std::move(success), std::move(failure));
}

void RCRenamedServiceCredentialStore::deletePassword(const QString &service, const QString &account, QObject *context,
                                                     Success success, Failure failure)
{
    m_store.deletePassword(renamed(service), account, context, std::move(success), std::move(failure));
}
