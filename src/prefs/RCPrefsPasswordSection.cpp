// SPDX-License-Identifier: GPL-3.0-or-later
#include "prefs/RCPrefsPasswordSection.h"

#include "platform/RCApplicationIdentifier.h"
#include "platform/RCLocalizedString.h"
#include "session/RCRouter.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>

// Lets the user store, replace or remove the router's password in the credential store, showing
// only whether one is stored and never the password itself. reload starts a read whose answer
// arrives in a callback, and setState turns the resulting state into the look of the whole row.
// Saving and clearing work the same way and emit passwordChanged once the store has confirmed. All
// three draw a number from m_query, so that only the latest request may change the state.
Q_DECLARE_LOGGING_CATEGORY(lcPrefs)

namespace {

// A password text that names the stock password; a key without a text stays as it is.
QString withStockPassword(const char *key)
{
    // The test for the place marker matters because QString::arg prints a warning when the text
    // has none.
    const QString text = RCLocalizedString(key);
    return text.contains(QLatin1String("%1")) ? text.arg(RCRouter::defaultPassword) : text;
}

} // namespace

// Builds the row but asks the keyring nothing; the first query comes with reload. The store may be
// null, and each method that would use it checks for that.
RCPrefsPasswordSection::RCPrefsPasswordSection(RCCredentialStore *credentialStore, QWidget *parent)
    : RCPrefsSection(parent)
    , m_credentialStore(credentialStore)
    , m_titleLabel(new QLabel(this))
    , m_passwordTextField(new QLineEdit(this))
    , m_clearPasswordButton(new QPushButton(this))
    , m_passwordStatusLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("passwordSection"));
    m_titleLabel->setObjectName(QStringLiteral("passwordTitle"));
    m_titleLabel->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    m_titleLabel->setText(RCLocalizedString("PrefsPasswordTitle"));
    m_titleLabel->setBuddy(m_passwordTextField);
    m_passwordTextField->setObjectName(QStringLiteral("passwordTextField"));
    m_passwordTextField->setEchoMode(QLineEdit::Password);
    // On-screen keyboards should neither offer the text as a suggestion nor capitalize its first
    // letter, which would alter the password.
    m_passwordTextField->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                             Qt::ImhNoAutoUppercase);
    m_clearPasswordButton->setObjectName(QStringLiteral("clearPasswordButton"));
    m_clearPasswordButton->setText(RCLocalizedString("PrefsClearPassword"));
    m_passwordStatusLabel->setObjectName(QStringLiteral("passwordStatusLabel"));
    m_passwordStatusLabel->setWordWrap(true);
    m_passwordStatusLabel->setTextInteractionFlags(Qt::NoTextInteraction);

    QGridLayout *grid = this->grid();
    grid->addWidget(m_titleLabel, 0, 0);
    grid->addWidget(m_passwordTextField, 0, 1);
    grid->addWidget(m_clearPasswordButton, 0, 2);
    // The status spans the field and button columns of the second row, so that a long text wraps
    // below both.
    grid->addWidget(m_passwordStatusLabel, 1, 1, 1, 2);

    connect(m_passwordTextField, &QLineEdit::editingFinished, this, &RCPrefsPasswordSection::savePassword);
    connect(m_clearPasswordButton, &QPushButton::clicked, this, &RCPrefsPasswordSection::clearPassword);
}

void RCPrefsPasswordSection::reload()
{
    // Text typed but not yet saved is dropped.
    m_passwordTextField->clear();
    refreshState();
}

void RCPrefsPasswordSection::refreshState()
{
    // Taking a number makes the answers to earlier requests stale. If a read takes 5 and a save
    // then takes 6, a late answer to the read finds 5 != 6 and cannot turn the row back to "not
    // stored".
    const quint64 query = ++m_query;
    if (!m_credentialStore) {
        setState(State::NoKeyring);
        return;
    }
    // Only a row that was unusable goes back to checking. In the other states a repeated read
    // leaves the field enabled and its text alone until the answer is there.
    if (m_state == State::NoKeyring || m_state == State::KeyringLocked)
        setState(State::Checking);
    m_credentialStore->readPassword(
        RCApplicationIdentifier, RCRouter::passwordAccount, this,
        [this, query](const std::optional<QString> &password) {
            // The password is only tested for being there; its text goes no further than this
            // callback.
            if (query == m_query)
                setState(password ? State::Stored : State::NotStored);
        },
        [this, query](const RCError &error) {
            qCWarning(lcPrefs).noquote() << "The keyring cannot be read:" << error.debugDescription();
            // Any failure other than a locked keyring counts as having no keyring.
            if (query == m_query)
                setState(RCCredentialStore::isLockedError(error) ? State::KeyringLocked : State::NoKeyring);
        });
}

void RCPrefsPasswordSection::setState(State state, const std::optional<QString> &failure)
{
    m_state = state;
    QLineEdit *field = m_passwordTextField;
    // Typing is possible only when the keyring has answered, and clearing only when there is
    // something to clear.
    const bool usable = state == State::Stored || state == State::NotStored;
    field->setEnabled(usable);
    m_clearPasswordButton->setEnabled(state == State::Stored);
    switch (state) {
    case State::Checking:
        field->setPlaceholderText(QString());
        m_passwordStatusLabel->setText(RCLocalizedString("PrefsPasswordChecking"));
        break;
    case State::NotStored:
        field->setPlaceholderText(RCLocalizedString("PrefsPasswordPlaceholderNotStored"));
        // Passes the key and not the text, as withStockPassword does the lookup itself.
        m_passwordStatusLabel->setText(withStockPassword(RCLocalizableKey("PrefsPasswordNotStored")));
        break;
    case State::Stored:
        field->setPlaceholderText(RCLocalizedString("PrefsPasswordPlaceholderStored"));
        m_passwordStatusLabel->setText(RCLocalizedString("PrefsPasswordStored"));
        break;
    case State::KeyringLocked:
        // The field is disabled in this state, so an entry left in it could be neither saved nor
        // removed by the user.
        field->clear();
        field->setPlaceholderText(QString());
        m_passwordStatusLabel->setText(RCLocalizedString("PrefsPasswordKeyringLocked"));
        break;
    case State::NoKeyring:
        field->clear();
        field->setPlaceholderText(RCLocalizedString("PrefsPasswordPlaceholderNoKeyring"));
        m_passwordStatusLabel->setText(withStockPassword(RCLocalizableKey("PrefsPasswordNoKeyring")));
        break;
    }
    // Has to come after the switch, which has just written the state's usual text. The state
    // itself stays as it was given.
    if (failure)
        m_passwordStatusLabel->setText(*failure);
    // Emitted even when the state is the same, because a failure text alone can change the height
    // of the row.
    emit stateChanged();
}

void RCPrefsPasswordSection::savePassword()
{
    QLineEdit *field = m_passwordTextField;
    // Leaving the field without typing also ends an edit; that must not touch the keyring.
    if (!field->isModified())
        return;
    const QString password = field->text();
    // The entry leaves the field at once, so the focus loss that follows Return finds nothing to
    // store a second time.
    field->clear();
    // An empty entry does not remove the stored password; that is left to the button.
    if (password.isEmpty() || !m_credentialStore)
        return;
    const quint64 query = ++m_query;
    m_credentialStore->writePassword(
        RCApplicationIdentifier, RCRouter::passwordAccount, password, this,
        [this, query] {
            qCInfo(lcPrefs) << "Router password stored in the keyring; authenticating again";
            if (query == m_query)
                setState(State::Stored);
            // Not tied to the query number: the password in the keyring has changed even if a
            // later request now decides what the row shows.
            emit passwordChanged();
        },
        [this, query](const RCError &error) {
            qCWarning(lcPrefs).noquote() << "Cannot store the router password in the keyring:"
                                         << error.debugDescription();
            // Passing the present state again keeps the row as it was and replaces only the status
            // text with the failure.
            if (query == m_query)
                setState(m_state, RCLocalizedString("PrefsPasswordSaveFailed"));
        });
}

void RCPrefsPasswordSection::clearPassword()
{
    if (!m_credentialStore)
        return;
    // Takes a number like a read or a save, so an answer still on its way cannot bring "stored"
    // back after the removal.
    const quint64 query = ++m_query;
    m_credentialStore->deletePassword(
        RCApplicationIdentifier, RCRouter::passwordAccount, this,
        [this, query] {
            qCInfo(lcPrefs) << "Router password removed from the keyring; authenticating again";
            if (query == m_query)
                setState(State::NotStored);
            // The session has to authenticate again after a removal too, now without the stored
            // password.
            emit passwordChanged();
        },
        [this, query](const RCError &error) {
            qCWarning(lcPrefs).noquote() << "Cannot remove the router password from the keyring:"
                                         << error.debugDescription();
            if (query == m_query)
                setState(m_state, RCLocalizedString("PrefsPasswordRemoveFailed"));
        });
}
