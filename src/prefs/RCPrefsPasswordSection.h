// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RCCredentialStore.h"
#include "prefs/RCPrefsSection.h"

#include <QPointer>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The router's API password in the general pane: a field that sends what is typed to the keyring, a button
// that removes it, and a line that says what the keyring holds. The password itself is never shown, logged
// or kept: the field is emptied as soon as its text went to the keyring.
class RCPrefsPasswordSection : public RCPrefsSection
{
    Q_OBJECT

public:
    // What the section can say about the keyring.
    enum class State
    {
        Checking,
        NotStored,
        Stored,
        NoKeyring,
        KeyringLocked
    };

    explicit RCPrefsPasswordSection(RCCredentialStore *credentialStore, QWidget *parent = nullptr);

    State state() const { return m_state; }
    // Empties the field and asks the keyring again.
    void reload();
    // Sends the field's text to the keyring, if the user typed one.
    void savePassword();
    void clearPassword();

    QLineEdit *passwordTextField() const { return m_passwordTextField; }
    QPushButton *clearPasswordButton() const { return m_clearPasswordButton; }
    QLabel *passwordStatusLabel() const { return m_passwordStatusLabel; }

signals:
    // After a keyring answer changed what the section says.
    void stateChanged();
    // The keyring now holds another password, or none: the session should sign in again.
    void passwordChanged();

private:
    void refreshState();
    void setState(State state, const std::optional<QString> &failure = std::nullopt);

    QPointer<RCCredentialStore> m_credentialStore;
    State m_state = State::Checking;
    // Numbers keyring requests, so an answer that arrives after a newer read or a write is dropped.
    quint64 m_query = 0;
    QLabel *m_titleLabel;
    QLineEdit *m_passwordTextField;
    QPushButton *m_clearPasswordButton;
    QLabel *m_passwordStatusLabel;
};
