// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "prefs/RCPrefsSection.h"

#include <QMessageBox>
#include <QPointer>

#include <optional>

class QLabel;
class QPushButton;
class RCPreferences;
class RCRouter;
class RCRouterConnectionSettingsDatabase;

// The router's certificate in the general pane: the fingerprint pinned for the router and the button that
// forgets it, or trusts the certificate the router presents after a refusal. It follows the current session,
// or without one the known router at the address in the preferences.
class RCPrefsCertificateSection : public RCPrefsSection
{
    Q_OBJECT

public:
    RCPrefsCertificateSection(RCPreferences &preferences, RCRouterConnectionSettingsDatabase &database,
                              QWidget *parent = nullptr);

    void setRouter(RCRouter *router) { m_router = router; }
    // Shows the pin as it is now.
    void updateCertificateInfo();
    // What the router presented when the session refused it for not being the pinned certificate.
    std::optional<QString> presentedFingerprint() const;

    // Asks first, naming the certificate that will be trusted: after a refusal the one the router presents
    // now (it replaces the pin, and any other is refused again), otherwise whichever the router presents next.
    void forgetCertificate();
    // The open question of forgetCertificate, if any.
    QMessageBox *certificateConfirmation() const { return m_certificateConfirmation; }

    // Lowercase or uppercase hex of a SHA-256 digest as upper-case byte pairs joined by colons, 16 a line.
    static QString groupedFingerprint(const QString &hex);

    QLabel *pinnedCertificateField() const { return m_pinnedCertificateField; }
    QPushButton *forgetCertificateButton() const { return m_forgetCertificateButton; }

signals:
    // The user replaced or forgot the pin: the session should connect again, so that a new pin is stored.
    void trustChanged();

private:
    std::optional<QString> pinnedFingerprint() const;
    std::optional<QString> routerIdentifier() const;
    // Pins exactly `fingerprint`, or forgets the pin without one.
    void replaceCertificate(const std::optional<QString> &fingerprint);

    RCPreferences &m_preferences;
    RCRouterConnectionSettingsDatabase &m_database;
    QPointer<RCRouter> m_router;
    QPointer<QMessageBox> m_certificateConfirmation;
    QLabel *m_titleLabel;
    QLabel *m_pinnedCertificateField;
    QPushButton *m_forgetCertificateButton;
};
