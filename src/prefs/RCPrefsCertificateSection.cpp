// SPDX-License-Identifier: GPL-3.0-or-later
#include "prefs/RCPrefsCertificateSection.h"

#include "api/RCJsonRpcClient.h"
#include "platform/RCError.h"
#include "platform/RCLocalizedString.h"
#include "session/RCRouter.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>

// Shows the certificate pinned for the current router and lets the user drop it or accept the one
// presented in its place. What is shown comes from the session when there is one, otherwise from
// the database entry for the preferred host and port. The button opens a question that does not
// block; its answer arrives later, changes the database if confirmed and ends in a signal that
// trust has changed. A certificate refused by the last session decides both which question is
// asked and which pin is displayed.
Q_DECLARE_LOGGING_CATEGORY(lcPrefs)

RCPrefsCertificateSection::RCPrefsCertificateSection(RCPreferences &preferences,
                                                     RCRouterConnectionSettingsDatabase &database, QWidget *parent)
    : RCPrefsSection(parent)
    , m_preferences(preferences)
    , m_database(database)
    , m_titleLabel(new QLabel(this))
    , m_pinnedCertificateField(new QLabel(this))
    , m_forgetCertificateButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("certificateSection"));
    m_titleLabel->setObjectName(QStringLiteral("pinnedCertificateTitle"));
    m_titleLabel->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    m_titleLabel->setText(RCLocalizedString("PrefsPinnedCertificateTitle"));
    m_pinnedCertificateField->setObjectName(QStringLiteral("pinnedCertificateField"));
    m_pinnedCertificateField->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_forgetCertificateButton->setObjectName(QStringLiteral("forgetCertificateButton"));
    m_forgetCertificateButton->setText(RCLocalizedString("PrefsForgetCertificate"));

    QGridLayout *grid = this->grid();
    grid->addWidget(m_titleLabel, 0, 0, 1, 1, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_pinnedCertificateField, 0, 1, 1, 2);
    auto *forgetRow = new QHBoxLayout();
    forgetRow->setObjectName(QStringLiteral("forgetRow"));
    forgetRow->setSpacing(6);
    forgetRow->addWidget(m_forgetCertificateButton);
    forgetRow->addStretch();
    grid->addLayout(forgetRow, 1, 1, 1, 2);

    connect(m_forgetCertificateButton, &QPushButton::clicked, this, &RCPrefsCertificateSection::forgetCertificate);
}

// Splits the digits into upper-case pairs joined by colons, so "ab12cd" becomes "AB:12:CD". Since
// i counts digits, a line break replaces the colon after every 32 digits, or 16 pairs: a
// fingerprint of 64 digits takes two lines. Empty input gives an empty text.
QString RCPrefsCertificateSection::groupedFingerprint(const QString &hex)
{
    const QString digits = hex.toUpper();
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        if (i > 0)
            grouped += i % 32 == 0 ? QLatin1Char('\n') : QLatin1Char(':');
        grouped += digits.mid(i, 2);
    }
    return grouped;
}

// The session's own settings win while a router is set, even if the preferences already name
// another host. Without one, a host and port unknown to the database give nullopt, as does an
// entry without a pin.
std::optional<QString> RCPrefsCertificateSection::pinnedFingerprint() const
{
    if (m_router)
        return m_router->connectionSettings().certificateFingerprint();
    const auto known = m_database.routerSettingsForHost(m_preferences.routerHost(), m_preferences.routerPort());
    return known ? known->certificateFingerprint() : std::nullopt;
}

std::optional<QString> RCPrefsCertificateSection::routerIdentifier() const
{
    if (m_router)
        return m_router->connectionSettings().identifier();
    const auto known = m_database.routerSettingsForHost(m_preferences.routerHost(), m_preferences.routerPort());
    return known ? known->identifier() : std::nullopt;
}

void RCPrefsCertificateSection::updateCertificateInfo()
{
    std::optional<QString> pinned = pinnedFingerprint();
    // A session refused because the router presented another certificate than the pinned one.
    const QString presented = presentedFingerprint().value_or(QString());
    if (!presented.isEmpty()) {
        // A non-empty presented fingerprint proves that the router and its last error both exist,
        // so neither is checked again here.
        const QString refusedPin =
            m_router->lastError()->data().toMap().value(RCJsonRpcClient::pinnedFingerprintKey).toString();
        // The pin named in the error is the one the refused session compared against, so it
        // replaces the one from the settings. An error that names none leaves that value in place.
        if (!refusedPin.isEmpty())
            pinned = refusedPin;
    }
    const bool changed = !presented.isEmpty();

    // Plain HTTP carries no certificate: a pin kept from HTTPS days is neither used nor shown.
    const bool plainHttp = (m_router ? m_router->connectionSettings().endpointForm()
                                     : m_preferences.routerEndpointForm()) == RCRouterEndpointForm::HttpJsonRpc;
    const bool hasPin = !plainHttp && pinned && !pinned->isEmpty();
    m_pinnedCertificateField->setFont(hasPin ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : font());
    // Plain HTTP is tested through hasPin first, so a stored pin cannot hide the plain HTTP
    // message.
    m_pinnedCertificateField->setText(hasPin      ? groupedFingerprint(*pinned)
                                      : plainHttp ? RCLocalizedString("PrefsCertificatePlainHttp")
                                                  : RCLocalizedString("PrefsCertificateNone"));
    // A presented certificate enables the button even when no pin is displayed, because the user
    // must still be able to accept it.
    m_forgetCertificateButton->setEnabled(hasPin || changed);
}

// Gives a fingerprint only for a session that has stopped and whose last error is a changed
// certificate. While the router is active an older error no longer counts, and an error without
// the fingerprint is treated as no offer, which makes the button ask about forgetting instead.
std::optional<QString> RCPrefsCertificateSection::presentedFingerprint() const
{
    if (!m_router || m_router->isActive() || !m_router->lastError())
        return std::nullopt;
    const RCError &error = *m_router->lastError();
    if (failureKindOf(error) != RCFailureKind::CertificateChanged)
        return std::nullopt;
    const QString presented = error.data().toMap().value(RCJsonRpcClient::presentedFingerprintKey).toString();
    return presented.isEmpty() ? std::nullopt : std::optional<QString>(presented);
}

void RCPrefsCertificateSection::forgetCertificate()
{
    if (m_certificateConfirmation)
        return; // one question at a time
    // The question names what will be trusted, and that is kept with it: a certificate presented while the
    // user reads is not the one they agree to.
    const std::optional<QString> presented = presentedFingerprint();
    auto *question = new QMessageBox(QMessageBox::Question, RCLocalizedString("PrefsForgetCertificateTitle"), QString(),
                                     QMessageBox::Cancel, this);
    question->setObjectName(QStringLiteral("certificateConfirmation"));
    question->setTextFormat(Qt::PlainText);
    QPushButton *confirm = nullptr;
    // The two questions lead to different results: this one pins exactly the fingerprint
    // displayed, the other removes the pin and leaves the next certificate to be trusted.
    if (presented) {
        question->setText(RCLocalizedString("PrefsTrustPresentedCertificateQuestion"));
        question->setInformativeText(
            RCLocalizedString("PrefsTrustPresentedCertificateDetails").arg(groupedFingerprint(*presented)));
        confirm = question->addButton(RCLocalizedString("PrefsTrustPresentedCertificate"), QMessageBox::AcceptRole);
    } else {
        question->setText(RCLocalizedString("PrefsForgetCertificateQuestion"));
        question->setInformativeText(RCLocalizedString("PrefsForgetCertificateDetails"));
        confirm = question->addButton(RCLocalizedString("PrefsForgetCertificateConfirm"), QMessageBox::AcceptRole);
    }
    confirm->setObjectName(QStringLiteral("confirmButton"));
    question->button(QMessageBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    // Cancel is what Return and Escape choose: nothing is trusted by a reflex.
    question->setDefaultButton(QMessageBox::Cancel);
    question->setEscapeButton(QMessageBox::Cancel);
    question->setWindowModality(Qt::WindowModal);
    question->setAttribute(Qt::WA_DeleteOnClose);
    // The fingerprint is captured by value, so the answer applies to what the question displayed
    // even if the session's error has changed since. Any other way of ending the dialog leaves the
    // database alone.
    connect(question, &QMessageBox::finished, this, [this, question, confirm, presented] {
        if (question->clickedButton() == confirm)
            replaceCertificate(presented);
    });
    m_certificateConfirmation = question;
    // open() returns at once, so the session and the rest of the window's code keep running while
    // the question is up.
    question->open();
}

// A fingerprint means pin this one; nullopt means forget the stored one. Without an identifier
// there is no entry to change, and the database is left untouched.
void RCPrefsCertificateSection::replaceCertificate(const std::optional<QString> &fingerprint)
{
    if (const auto identifier = routerIdentifier()) {
        if (fingerprint) {
            if (!m_database.pinCertificateForRouter(*identifier, *fingerprint))
                qCWarning(lcPrefs) << "Cannot pin the router's new certificate";
            else
                qCInfo(lcPrefs) << "The certificate the router presents now is pinned";
        } else if (!m_database.forgetCertificateForRouter(*identifier)) {
            qCInfo(lcPrefs) << "No stored certificate to forget for the current router";
        } else {
            qCInfo(lcPrefs) << "Certificate forgotten; the next one the router presents is trusted";
        }
    }
    // Sent whatever the outcome, also when there was no identifier or the database refused, so
    // receivers must not take it as proof that a pin changed.
    emit trustChanged();
}
