// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCCredentialStore.h"
#include "prefs/RCPrefsBaseViewController.h"
#include "session/RCRouter.h"
#include "settings/RCPreferencesObserver.h"

#include <QList>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>

#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class RCNotificationCenter;
class RCPreferences;
class RCRouterConnectionSettingsDatabase;
class RCRouterManager;

namespace Ui {
class PreferencesGeneral;
}

// The general pane: start at login, the router's host, port and endpoint form with a live connection
// indicator, the
// router's API password (kept in the keyring), the router's pinned certificate and which banner messages
// show. Every edit is written when it ends, so the pane never holds unapplied edits.
class RCPrefsGeneralViewController : public RCPrefsBaseViewController, public RCPreferencesObserver
{
    Q_OBJECT

public:
    // Tags of the banner choices: the values of "ShowNotificationType".
    static constexpr qint64 showCautionsOnlyTag = 1;
    static constexpr qint64 showAllMessagesTag = 0;

    // What the password field can say about the keyring.
    enum class PasswordState
    {
        Checking,
        NotStored,
        Stored,
        NoKeyring,
        KeyringLocked
    };

    RCPrefsGeneralViewController(RCPreferences &preferences, RCRouterManager &routerManager,
                                 RCRouterConnectionSettingsDatabase &database, RCCredentialStore *credentialStore,
                                 RCNotificationCenter *notificationCenter = nullptr, QWidget *parent = nullptr);
    ~RCPrefsGeneralViewController() override;

    QString defaultViewNibName() const override;
    void loadDefaultValues() override;
    void loadDefaultValuesForHostAndPort();
    void didSelectTab() override;
    bool endEditing() override;

    // Control actions.
    void startOnSystemStartup(bool on);
    void setShowRouterNotificationType(qint64 tag);
    void resetToDefaults();
    void controlTextDidEndEditing(QLineEdit *field);
    void setEndpointForm(RCRouterEndpointForm form);
    // Host, port or form written elsewhere (the session moved to the endpoint it discovered): the fields
    // follow, except one the user is typing in.
    void preferenceChangedForKey(const QString &key) override;
    void clearPassword();
    // Asks first, naming the certificate that will be trusted: after a refusal the one the router presents
    // now (it replaces the pin, and any other is refused again), otherwise whichever the router presents next.
    void forgetCertificate();
    // The open question of forgetCertificate, if any.
    QMessageBox *certificateConfirmation() const { return m_certificateConfirmation; }

    void managerDidSetRouter();
    void updateConnectionStatus();
    RCRouter *router() const { return m_router; }
    void setRouter(RCRouter *router);
    void registerForNotifications();
    void unregisterFromNotifications();
    bool registeredForNotifications() const { return m_registeredForNotifications; }
    RCRouterManager &routerManager() const { return m_routerManager; }

    // The port as typed, read as a signed 32-bit number (leading spaces, a sign, the digits that follow;
    // 0 without digits) and widened with its sign.
    static quint64 portFromText(const QString &text);
    // Why a host cannot be used, or nothing when it can: empty, or not a host the session can reach.
    static std::optional<QString> hostInputError(const QString &host);
    // Why a port cannot be used, or nothing when it is within 1 to 65535.
    static std::optional<QString> portInputError(quint64 port);
    // Why the endpoint form cannot be used with the host: plain HTTP to another computer.
    static std::optional<QString> endpointInputError(const QString &host, RCRouterEndpointForm form);
    // Lowercase or uppercase hex of a SHA-256 digest as upper-case byte pairs joined by colons, 16 a line.
    static QString groupedFingerprint(const QString &hex);

    // The layout's controls.
    QCheckBox *startOnSystemStartupButton() const;
    // Lost, back, password refused, certificate changed.
    QList<QCheckBox *> desktopNotificationSwitches() const;
    QCheckBox *sampleBandwidthWhileHiddenButton() const;
    QLineEdit *hostTextField() const;
    QLineEdit *portTextField() const;
    QComboBox *endpointFormPopUp() const;
    QLabel *endpointErrorLabel() const;
    QLineEdit *passwordTextField() const;
    QLabel *connectionStatusImageView() const;
    QButtonGroup *notificationsMatrix() const { return m_notificationsMatrix; }
    QLabel *hostErrorLabel() const;
    QLabel *portErrorLabel() const;
    QLabel *passwordStatusLabel() const;
    QLabel *pinnedCertificateField() const;
    QLabel *presentedCertificateField() const;
    QLabel *certificateChangedLabel() const;
    QWidget *forgetCertificateButton() const;
    QWidget *clearPasswordButton() const;
    QWidget *resetButton() const;

    // "StatusGreen", "StatusYellow" or "StatusRed".
    const QString &connectionStatusImageName() const { return m_connectionStatusImageName; }
    PasswordState passwordState() const { return m_passwordState; }

signals:
    // After each update of the indicator, also when its image stays the same.
    void connectionStatusUpdated(const QString &imageName);
    // After a keyring answer changed what the password field says.
    void passwordStateChanged();

private:
    void localizeTexts();
    void showInputError(QLabel *label, const std::optional<QString> &error);
    void loadEndpointForm();
    void refreshPasswordState();
    void setPasswordState(PasswordState state, const std::optional<QString> &failure = std::nullopt);
    void savePassword();
    void updateCertificateInfo();
    std::optional<QString> pinnedFingerprint() const;
    // What the router presented when the session refused it for not being the pinned certificate.
    std::optional<QString> presentedFingerprint() const;
    // Pins exactly `fingerprint`, or forgets the pin without one, and connects again.
    void replaceCertificate(const std::optional<QString> &fingerprint);
    std::optional<QString> routerIdentifier() const;

    std::unique_ptr<Ui::PreferencesGeneral> m_ui;
    bool m_registeredForNotifications = false;
    QButtonGroup *m_notificationsMatrix = nullptr;
    RCPreferences &m_preferences;
    RCRouterManager &m_routerManager;
    RCRouterConnectionSettingsDatabase &m_database;
    QPointer<RCCredentialStore> m_credentialStore;
    RCNotificationCenter *m_notificationCenter;
    QPointer<RCRouter> m_router;
    QList<QMetaObject::Connection> m_routerObservations;
    QString m_connectionStatusImageName;
    PasswordState m_passwordState = PasswordState::Checking;
    // Numbers keyring reads, so an answer that arrives after a newer read or a write is dropped.
    quint64 m_passwordQuery = 0;
    QPointer<QMessageBox> m_certificateConfirmation;
};
