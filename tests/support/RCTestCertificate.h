// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSslCertificate>
#include <QSslKey>

// A self-signed EC certificate made at test time, so no private key is ever committed.
struct RCTestCertificate
{
    QSslCertificate certificate;
    QSslKey key;

    static RCTestCertificate create(const QString &commonName = QStringLiteral("router.i2p.invalid"));
};
