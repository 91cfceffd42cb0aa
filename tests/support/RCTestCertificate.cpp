// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCTestCertificate.h"

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace {

// Makes a throwaway self-signed EC certificate with OpenSSL and hands it to Qt. create() fills and
// signs an X509 with its own new key, writes both as PEM into memory BIOs, and parses that text
// into Qt's types. readBio() copies the bytes out, because the pointer it gets belongs to the BIO
// and dies with it.
QByteArray readBio(BIO *bio)
{
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, static_cast<qsizetype>(size));
}

} // namespace

RCTestCertificate RCTestCertificate::create(const QString &commonName)
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> x509(X509_new(), X509_free);
    static long serial = 1;
    ASN1_INTEGER_set(X509_get_serialNumber(x509.get()), serial++);
    // Offsets are seconds from now: valid since one hour ago, until one day ahead.
    X509_gmtime_adj(X509_getm_notBefore(x509.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x509.get()), 86400);
    X509_set_pubkey(x509.get(), key.get());
    X509_NAME *name = X509_get_subject_name(x509.get());
    const QByteArray cn = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(cn.constData()), -1,
                               -1, 0);
    // Issuer equals subject, which makes it self-issued. The names, dates and public key must be
    // set before X509_sign, whose signature covers them.
    X509_set_issuer_name(x509.get(), name);
    X509_sign(x509.get(), key.get(), EVP_sha256());

    std::unique_ptr<BIO, decltype(&BIO_free)> certBio(BIO_new(BIO_s_mem()), BIO_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> keyBio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(certBio.get(), x509.get());
    PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);

    RCTestCertificate result;
    result.certificate = QSslCertificate(readBio(certBio.get()), QSsl::Pem);
    result.key = QSslKey(readBio(keyBio.get()), QSsl::Ec, QSsl::Pem);
    return result;
}
