// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCCredentialStore.h"
#include "prefs/RCPrefsAddressInput.h"
#include "prefs/RCPrefsBaseViewController.h"
#include "prefs/RCPrefsCertificateSection.h"
#include "prefs/RCPrefsPasswordSection.h"
#include "session/RCRouter.h"
#include "settings/RCBannerFilter.h"
#include "settings/RCPreferencesObserver.h"

#include <QList>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>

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
// indicator, the router's API password (kept in the keyring) and pinned certificate, each a section of its
// own, and which banner messages and desktop notifications show. Every edit is written when it ends, so the
// pane never holds unapplied edits.
class RCPrefsGeneralViewController : public RCPrefsBaseViewController, public RCPreferencesObserver
{
    Q_OBJECT

public:
    // What the password field can say about the keyring.
    using PasswordState = RCPrefsPasswordSection::State;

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
    void setShowRouterNotificationType(RCBannerFilter filter);
    void resetToDefaults();
    void controlTextDidEndEditing(QLineEdit *field);
    void setEndpointForm(RCRouterEndpointForm form);
    // Host, port or form written elsewhere (the session moved to the endpoint it discovered): the fields
    // follow, except one the user is typing in.
    void preferenceChangedForKey(const QString &key) override;
    // The open question of the certificate section's Forget, if any.
    QMessageBox *certificateConfirmation() const { return m_certificateSection->certificateConfirmation(); }

    void managerDidSetRouter();
    void updateConnectionStatus();
    RCRouter *router() const { return m_router; }
    void setRouter(RCRouter *router);
    void registerForNotifications();
    void unregisterFromNotifications();
    bool registeredForNotifications() const { return m_registeredForNotifications; }
    RCRouterManager &routerManager() const { return m_routerManager; }

    // What the address fields accept, and why the pane refuses the rest.
    static quint64 portFromText(const QString &text) { return RCPrefsAddressInput::portFromText(text); }
    static std::optional<QString> hostInputError(const QString &host)
    {
        return RCPrefsAddressInput::hostInputError(host);
    }
    // Lowercase or uppercase hex of a SHA-256 digest as upper-case byte pairs joined by colons, 16 a line.
    static QString groupedFingerprint(const QString &hex) { return RCPrefsCertificateSection::groupedFingerprint(hex); }

    // The layout's controls.
    QCheckBox *startOnSystemStartupButton() const;
    // Lost, back, password refused, certificate changed.
    QList<QCheckBox *> desktopNotificationSwitches() const;
    QCheckBox *sampleBandwidthWhileHiddenButton() const;
    // The first switch: a control that shows the focus without putting a text in editing.
    QWidget *initialFirstResponder() const override;

    QLineEdit *hostTextField() const;
    QLineEdit *portTextField() const;
    QComboBox *endpointFormPopUp() const;
    QLabel *endpointErrorLabel() const;
    QLineEdit *passwordTextField() const { return m_passwordSection->passwordTextField(); }
    QLabel *connectionStatusImageView() const;
    QButtonGroup *notificationsMatrix() const { return m_notificationsMatrix; }
    QLabel *hostErrorLabel() const;
    QLabel *portErrorLabel() const;
    QLabel *passwordStatusLabel() const { return m_passwordSection->passwordStatusLabel(); }
    QLabel *pinnedCertificateField() const { return m_certificateSection->pinnedCertificateField(); }
    QLabel *presentedCertificateField() const;
    QLabel *certificateChangedLabel() const;
    QWidget *forgetCertificateButton() const { return m_certificateSection->forgetCertificateButton(); }
    QWidget *clearPasswordButton() const { return m_passwordSection->clearPasswordButton(); }
    QWidget *resetButton() const;

    // "StatusGreen", "StatusYellow" or "StatusRed".
    const QString &connectionStatusImageName() const { return m_connectionStatusImageName; }
    PasswordState passwordState() const { return m_passwordSection->state(); }

signals:
    // After each update of the indicator, also when its image stays the same.
    void connectionStatusUpdated(const QString &imageName);

protected:
    void changeEvent(QEvent *event) override;

private:
    void localizeTexts();
    void addSections();
    // The sections lay out their rows in grids of their own; their title and button columns take the
    // widths of the pane's, so that titles, fields and buttons line up down the whole pane.
    void alignSectionColumns();
    void showInputError(QLabel *label, const std::optional<QString> &error);
    void loadEndpointForm();
    void updateCertificateInfo();

    std::unique_ptr<Ui::PreferencesGeneral> m_ui;
    RCPrefsPasswordSection *m_passwordSection = nullptr;
    RCPrefsCertificateSection *m_certificateSection = nullptr;
    bool m_registeredForNotifications = false;
    QButtonGroup *m_notificationsMatrix = nullptr;
    RCPreferences &m_preferences;
    RCRouterManager &m_routerManager;
    RCNotificationCenter *m_notificationCenter;
    QPointer<RCRouter> m_router;
    QList<QMetaObject::Connection> m_routerObservations;
    QString m_connectionStatusImageName;
};
