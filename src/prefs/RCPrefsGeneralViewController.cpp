// SPDX-License-Identifier: GPL-3.0-or-later
#include "prefs/RCPrefsGeneralViewController.h"

#include "api/RCJsonRpcClient.h"
#include "platform/RCApplicationIdentifier.h"
#include "platform/RCCredentialStore.h"
#include "platform/RCLocalizedString.h"
#include "platform/RCNotificationCenter.h"
#include "prefs/RCPrefsViewControllerDelegate.h"
#include "session/RCRouter.h"
#include "session/RCRouterManager.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"
#include "settings/RCRouterHostInput.h"

#include "ui_PreferencesGeneral.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QIcon>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>

#include <limits>

Q_LOGGING_CATEGORY(lcPrefs, "quillmere.prefs")

namespace {

// A password text that names the stock password; a key without a text stays as it is.
QString withStockPassword(const char *key)
{
    const QString text = RCLocalizedString(key);
    return text.contains(QLatin1String("%1")) ? text.arg(RCRouter::defaultPassword) : text;
}

const QString statusGreen = QStringLiteral("StatusGreen");
const QString statusYellow = QStringLiteral("StatusYellow");
const QString statusRed = QStringLiteral("StatusRed");
constexpr int indicatorSize = 14;

} // namespace

RCPrefsGeneralViewController::RCPrefsGeneralViewController(RCPreferences &preferences, RCRouterManager &routerManager,
                                                           RCRouterConnectionSettingsDatabase &database,
                                                           RCCredentialStore *credentialStore,
                                                           RCNotificationCenter *notificationCenter, QWidget *parent)
    : RCPrefsBaseViewController(parent)
    , m_ui(std::make_unique<Ui::PreferencesGeneral>())
    , m_preferences(preferences)
    , m_routerManager(routerManager)
    , m_database(database)
    , m_credentialStore(credentialStore)
    , m_notificationCenter(notificationCenter ? notificationCenter : &RCNotificationCenter::defaultCenter())
{
    m_ui->setupUi(this);
    localizeTexts();

    m_notificationsMatrix = new QButtonGroup(this);
    m_notificationsMatrix->addButton(m_ui->cautionsOnlyRadio, showCautionsOnlyTag);
    m_notificationsMatrix->addButton(m_ui->allMessagesRadio, showAllMessagesTag);

    m_ui->presentedCertificateField->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_ui->endpointFormPopUp->addItem(RCLocalizedString("PrefsEndpointHttps"),
                                     static_cast<int>(RCRouterEndpointForm::Https));
    m_ui->endpointFormPopUp->addItem(RCLocalizedString("PrefsEndpointHttpJsonRpc"),
                                     static_cast<int>(RCRouterEndpointForm::HttpJsonRpc));
    for (QLabel *label :
         {m_ui->hostErrorLabel, m_ui->portErrorLabel, m_ui->endpointErrorLabel, m_ui->certificateChangedLabel}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0xc0, 0x1c, 0x28));
        label->setPalette(palette);
        label->hide();
    }
    m_ui->passwordTextField->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                                 Qt::ImhNoAutoUppercase);
    m_ui->connectionStatusImageView->setFixedSize(indicatorSize, indicatorSize);

    connect(m_ui->startOnSystemStartupButton, &QCheckBox::clicked, this,
            &RCPrefsGeneralViewController::startOnSystemStartup);
    connect(m_notificationsMatrix, &QButtonGroup::idClicked, this,
            [this](int tag) { setShowRouterNotificationType(tag); });
    connect(m_ui->resetButton, &QPushButton::clicked, this, &RCPrefsGeneralViewController::resetToDefaults);
    // One switch per desktop notification, written as soon as it is clicked.
    const std::pair<QCheckBox *, void (RCPreferences::*)(bool)> switches[] = {
        {m_ui->notifyRouterLostButton, &RCPreferences::setNotifyRouterLost},
        {m_ui->notifyRouterBackButton, &RCPreferences::setNotifyRouterBack},
        {m_ui->notifyAuthenticationRefusedButton, &RCPreferences::setNotifyAuthenticationRefused},
        {m_ui->notifyCertificateChangedButton, &RCPreferences::setNotifyCertificateChanged},
        {m_ui->sampleBandwidthWhileHiddenButton, &RCPreferences::setSampleBandwidthWhileHidden},
    };
    for (const auto &[button, setter] : switches)
        connect(button, &QCheckBox::clicked, this, [this, setter = setter](bool on) { (m_preferences.*setter)(on); });
    for (QLineEdit *field : {m_ui->hostTextField, m_ui->portTextField, m_ui->passwordTextField})
        connect(field, &QLineEdit::editingFinished, this, [this, field] { controlTextDidEndEditing(field); });
    connect(m_ui->endpointFormPopUp, &QComboBox::activated, this, [this](int index) {
        setEndpointForm(static_cast<RCRouterEndpointForm>(m_ui->endpointFormPopUp->itemData(index).toInt()));
    });
    connect(m_ui->clearPasswordButton, &QPushButton::clicked, this, &RCPrefsGeneralViewController::clearPassword);
    for (const QString &key :
         {RCPreferences::routerHostKey, RCPreferences::routerPortKey, RCPreferences::routerEndpointFormKey})
        m_preferences.addObserver(this, key);
    connect(m_ui->forgetCertificateButton, &QPushButton::clicked, this,
            &RCPrefsGeneralViewController::forgetCertificate);

    m_connectionStatusImageName = statusRed;
    awakeFromNib();
}

RCPrefsGeneralViewController::~RCPrefsGeneralViewController()
{
    m_preferences.removeObserver(this);
    unregisterFromNotifications();
    setRouter(nullptr);
}

QString RCPrefsGeneralViewController::defaultViewNibName() const
{
    return QStringLiteral("PreferencesGeneral");
}

void RCPrefsGeneralViewController::localizeTexts()
{
    m_ui->startupTitle->setText(RCLocalizedString("PrefsStartupTitle"));
    m_ui->startOnSystemStartupButton->setText(RCLocalizedString("PrefsStartOnSystemStartup"));
    m_ui->hostTitle->setText(RCLocalizedString("PrefsHostTitle"));
    m_ui->portTitle->setText(RCLocalizedString("PrefsPortTitle"));
    m_ui->endpointTitle->setText(RCLocalizedString("PrefsEndpointTitle"));
    m_ui->resetButton->setText(RCLocalizedString("PrefsResetToDefaults"));
    m_ui->passwordTitle->setText(RCLocalizedString("PrefsPasswordTitle"));
    m_ui->clearPasswordButton->setText(RCLocalizedString("PrefsClearPassword"));
    m_ui->pinnedCertificateTitle->setText(RCLocalizedString("PrefsPinnedCertificateTitle"));
    m_ui->presentedCertificateTitle->setText(RCLocalizedString("PrefsPresentedCertificateTitle"));
    m_ui->certificateChangedLabel->setText(RCLocalizedString("PrefsCertificateChanged"));
    m_ui->forgetCertificateButton->setText(RCLocalizedString("PrefsForgetCertificate"));
    m_ui->notificationsTitle->setText(RCLocalizedString("PrefsNotificationsTitle"));
    m_ui->cautionsOnlyRadio->setText(RCLocalizedString("PrefsShowCautionsOnly"));
    m_ui->allMessagesRadio->setText(RCLocalizedString("PrefsShowAllMessages"));
    m_ui->desktopNotificationsTitle->setText(RCLocalizedString("PrefsDesktopNotificationsTitle"));
    m_ui->notifyRouterLostButton->setText(RCLocalizedString("PrefsNotifyRouterLost"));
    m_ui->notifyRouterBackButton->setText(RCLocalizedString("PrefsNotifyRouterBack"));
    m_ui->notifyAuthenticationRefusedButton->setText(RCLocalizedString("PrefsNotifyAuthenticationRefused"));
    m_ui->notifyCertificateChangedButton->setText(RCLocalizedString("PrefsNotifyCertificateChanged"));
    m_ui->sampleBandwidthWhileHiddenButton->setText(RCLocalizedString("PrefsSampleBandwidthWhileHidden"));
}

void RCPrefsGeneralViewController::loadDefaultValues()
{
    RCPrefsBaseViewController::loadDefaultValues();
    m_ui->startOnSystemStartupButton->setChecked(m_preferences.startOnSystemStartup());
    loadDefaultValuesForHostAndPort();
    // Every value other than "cautions only" means all messages show.
    const bool cautionsOnly = m_preferences.showNotificationsType() == quint64(showCautionsOnlyTag);
    m_notificationsMatrix->button(cautionsOnly ? showCautionsOnlyTag : showAllMessagesTag)->setChecked(true);
    m_ui->notifyRouterLostButton->setChecked(m_preferences.notifyRouterLost());
    m_ui->notifyRouterBackButton->setChecked(m_preferences.notifyRouterBack());
    m_ui->notifyAuthenticationRefusedButton->setChecked(m_preferences.notifyAuthenticationRefused());
    m_ui->notifyCertificateChangedButton->setChecked(m_preferences.notifyCertificateChanged());
    m_ui->sampleBandwidthWhileHiddenButton->setChecked(m_preferences.sampleBandwidthWhileHidden());
    m_ui->passwordTextField->clear();
    refreshPasswordState();
    updateCertificateInfo();
}

void RCPrefsGeneralViewController::loadDefaultValuesForHostAndPort()
{
    m_ui->hostTextField->setText(m_preferences.routerHost());
    m_ui->portTextField->setText(QString::number(m_preferences.routerPort()));
    // A value the pane would refuse can still be stored (a hand-edited file): it is shown with its error.
    showInputError(m_ui->hostErrorLabel, hostInputError(m_preferences.routerHost()));
    showInputError(m_ui->portErrorLabel, portInputError(m_preferences.routerPort()));
    loadEndpointForm();
}

void RCPrefsGeneralViewController::loadEndpointForm()
{
    const RCRouterEndpointForm form = m_preferences.routerEndpointForm();
    m_ui->endpointFormPopUp->setCurrentIndex(m_ui->endpointFormPopUp->findData(static_cast<int>(form)));
    showInputError(m_ui->endpointErrorLabel, endpointInputError(m_preferences.routerHost(), form));
}

void RCPrefsGeneralViewController::setEndpointForm(RCRouterEndpointForm form)
{
    // Each form's default port follows the choice; a port the user chose stays. The port goes first, so the
    // session the form's write starts is the one that lasts.
    const quint64 port = m_preferences.routerPort();
    if (form == RCRouterEndpointForm::HttpJsonRpc && port == RCPreferences::defaultRouterPort)
        m_preferences.setRouterPort(RCRouter::builtInEndpointPort);
    else if (form == RCRouterEndpointForm::Https && port == RCRouter::builtInEndpointPort)
        m_preferences.setRouterPort(RCPreferences::defaultRouterPort);
    // Written even when refused for this host: the session then reports why it sends nothing, and the
    // indicator and banner say so, as for any other address that leads nowhere.
    m_preferences.setRouterEndpointForm(form);
    loadEndpointForm();
}

void RCPrefsGeneralViewController::preferenceChangedForKey(const QString &key)
{
    if (key == RCPreferences::routerHostKey && !m_ui->hostTextField->hasFocus())
        m_ui->hostTextField->setText(m_preferences.routerHost());
    else if (key == RCPreferences::routerPortKey && !m_ui->portTextField->hasFocus())
        m_ui->portTextField->setText(QString::number(m_preferences.routerPort()));
    loadEndpointForm();
}

void RCPrefsGeneralViewController::didSelectTab()
{
    registerForNotifications();
    setRouter(m_routerManager.activeRouter());
    updateConnectionStatus();
}

bool RCPrefsGeneralViewController::endEditing()
{
    RCPrefsBaseViewController::endEditing();
    // A field showing why its text was refused keeps the focus, so the user can fix it. A stored value shown
    // with its error (a hand-edited file) holds nothing back: closing loses no entry.
    for (QLineEdit *field : {m_ui->hostTextField, m_ui->portTextField}) {
        const bool host = field == m_ui->hostTextField;
        QLabel *error = host ? m_ui->hostErrorLabel : m_ui->portErrorLabel;
        const QString stored = host ? m_preferences.routerHost() : QString::number(m_preferences.routerPort());
        if (!error->isHidden() && field->text() != stored) {
            field->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

void RCPrefsGeneralViewController::startOnSystemStartup(bool on)
{
    m_preferences.setStartOnSystemStartup(on);
}

void RCPrefsGeneralViewController::setShowRouterNotificationType(qint64 tag)
{
    m_preferences.setShowNotificationsType(static_cast<quint64>(tag));
}

void RCPrefsGeneralViewController::resetToDefaults()
{
    m_preferences.removeObjectForKey(RCPreferences::routerHostKey);
    m_preferences.removeObjectForKey(RCPreferences::routerPortKey);
    // Only when set: the default form is HTTPS, and an unset one needs no new session.
    if (m_preferences.hasStoredValue(RCPreferences::routerEndpointFormKey))
        m_preferences.removeObjectForKey(RCPreferences::routerEndpointFormKey);
    loadDefaultValuesForHostAndPort();
}

void RCPrefsGeneralViewController::controlTextDidEndEditing(QLineEdit *field)
{
    if (field == m_ui->hostTextField) {
        const RCRouterHostInput::Result checked = RCRouterHostInput::check(field->text());
        showInputError(m_ui->hostErrorLabel, hostInputError(field->text()));
        if (checked.problem == RCRouterHostInput::Problem::None) {
            m_preferences.setRouterHost(checked.host);
            // A name beyond ASCII shows in the form that is sent.
            field->setText(checked.host);
        }
    } else if (field == m_ui->portTextField) {
        const quint64 port = portFromText(field->text());
        const auto error = portInputError(port);
        showInputError(m_ui->portErrorLabel, error);
        if (!error) {
            m_preferences.setRouterPort(port);
            field->setText(QString::number(port));
        }
    } else if (field == m_ui->passwordTextField) {
        savePassword();
    }
}

quint64 RCPrefsGeneralViewController::portFromText(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        negative = text.at(i++) == QLatin1Char('-');
    qint64 magnitude = 0;
    constexpr qint64 limit = qint64{std::numeric_limits<qint32>::max()} + 1;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        magnitude = std::min(limit, magnitude * 10 + (text.at(i).unicode() - u'0'));
    // Out of range saturates, as a 32-bit reading of a number does.
    const qint64 value = negative ? -magnitude : std::min(magnitude, limit - 1);
    return static_cast<quint64>(static_cast<qint64>(static_cast<qint32>(value)));
}

std::optional<QString> RCPrefsGeneralViewController::hostInputError(const QString &host)
{
    if (const char *key = RCRouterHostInput::messageKey(RCRouterHostInput::check(host).problem))
        return RCLocalizedString(key);
    return std::nullopt;
}

std::optional<QString> RCPrefsGeneralViewController::endpointInputError(const QString &host, RCRouterEndpointForm form)
{
    if (form != RCRouterEndpointForm::HttpJsonRpc || RCJsonRpcClient::isLoopbackHost(host.trimmed()))
        return std::nullopt;
    return RCLocalizedString("PrefsErrorEndpointNotLocal");
}

std::optional<QString> RCPrefsGeneralViewController::portInputError(quint64 port)
{
    if (port < 1 || port > 65535)
        return RCLocalizedString("PrefsErrorPortRange");
    return std::nullopt;
}

QString RCPrefsGeneralViewController::groupedFingerprint(const QString &hex)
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

void RCPrefsGeneralViewController::showInputError(QLabel *label, const std::optional<QString> &error)
{
    label->setText(error.value_or(QString()));
    label->setVisible(error.has_value());
    viewSizeMayHaveChanged();
}

// Following the router session.

void RCPrefsGeneralViewController::registerForNotifications()
{
    if (m_registeredForNotifications)
        return;
    m_notificationCenter->addObserver(this, RCManagerDidSetRouterNotification,
                                      [this](QObject *) { managerDidSetRouter(); });
    m_registeredForNotifications = true;
}

void RCPrefsGeneralViewController::unregisterFromNotifications()
{
    if (!m_registeredForNotifications)
        return;
    m_notificationCenter->removeObserver(this, RCManagerDidSetRouterNotification);
    m_registeredForNotifications = false;
}

void RCPrefsGeneralViewController::managerDidSetRouter()
{
    setRouter(m_routerManager.activeRouter());
    updateConnectionStatus();
}

void RCPrefsGeneralViewController::setRouter(RCRouter *router)
{
    // A held session that is gone leaves its observations behind; they are dropped like any other.
    if (router == m_router && (router || m_routerObservations.isEmpty()))
        return;
    for (const QMetaObject::Connection &connection : std::as_const(m_routerObservations))
        disconnect(connection);
    m_routerObservations.clear();
    m_router = router;
    if (!router)
        return;
    m_routerObservations << connect(router, &RCRouter::activeChanged, this,
                                    &RCPrefsGeneralViewController::updateConnectionStatus);
    m_routerObservations << connect(router, &RCRouter::authenticatingChanged, this,
                                    &RCPrefsGeneralViewController::updateConnectionStatus);
}

void RCPrefsGeneralViewController::updateConnectionStatus()
{
    QString name = statusRed;
    QString toolTip = RCLocalizedString("PrefsConnectionInactive");
    if (m_router && m_router->isActive()) {
        name = statusGreen;
        toolTip = RCLocalizedString("PrefsConnectionActive");
    } else if (m_router && m_router->isAuthenticating()) {
        name = statusYellow;
        toolTip = RCLocalizedString("PrefsConnectionAuthenticating");
    }
    m_connectionStatusImageName = name;
    QLabel *view = m_ui->connectionStatusImageView;
    view->setPixmap(QIcon(QStringLiteral(":/images/%1.svg").arg(name))
                        .pixmap(QSize(indicatorSize, indicatorSize), view->devicePixelRatioF()));
    view->setToolTip(toolTip);
    view->setAccessibleName(toolTip);
    updateCertificateInfo();
    emit connectionStatusUpdated(name);
}

// The router's certificate.

std::optional<QString> RCPrefsGeneralViewController::pinnedFingerprint() const
{
    if (m_router)
        return m_router->connectionSettings().certificateFingerprint();
    const auto known = m_database.routerSettingsForHost(m_preferences.routerHost(), m_preferences.routerPort());
    return known ? known->certificateFingerprint() : std::nullopt;
}

std::optional<QString> RCPrefsGeneralViewController::routerIdentifier() const
{
    if (m_router)
        return m_router->connectionSettings().identifier();
    const auto known = m_database.routerSettingsForHost(m_preferences.routerHost(), m_preferences.routerPort());
    return known ? known->identifier() : std::nullopt;
}

void RCPrefsGeneralViewController::updateCertificateInfo()
{
    std::optional<QString> pinned = pinnedFingerprint();
    // A session refused because the router presented another certificate than the pinned one.
    const QString presented = presentedFingerprint().value_or(QString());
    if (!presented.isEmpty()) {
        const QString refusedPin =
            m_router->lastError()->data().toMap().value(RCJsonRpcClient::pinnedFingerprintKey).toString();
        if (!refusedPin.isEmpty())
            pinned = refusedPin;
    }
    const bool changed = !presented.isEmpty();

    // Plain HTTP carries no certificate: a pin kept from HTTPS days is neither used nor shown.
    const bool plainHttp = (m_router ? m_router->connectionSettings().endpointForm()
                                     : m_preferences.routerEndpointForm()) == RCRouterEndpointForm::HttpJsonRpc;
    const bool hasPin = !plainHttp && pinned && !pinned->isEmpty();
    m_ui->pinnedCertificateField->setFont(hasPin ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : font());
    m_ui->pinnedCertificateField->setText(hasPin      ? groupedFingerprint(*pinned)
                                          : plainHttp ? RCLocalizedString("PrefsCertificatePlainHttp")
                                                      : RCLocalizedString("PrefsCertificateNone"));
    m_ui->presentedCertificateField->setText(groupedFingerprint(presented));
    m_ui->presentedCertificateTitle->setVisible(changed);
    m_ui->presentedCertificateField->setVisible(changed);
    m_ui->certificateChangedLabel->setVisible(changed);
    m_ui->certificateChangedSeparator->setVisible(changed);
    m_ui->forgetCertificateButton->setEnabled(hasPin || changed);
    viewSizeMayHaveChanged();
}

std::optional<QString> RCPrefsGeneralViewController::presentedFingerprint() const
{
    if (!m_router || m_router->isActive() || !m_router->lastError())
        return std::nullopt;
    const RCError &error = *m_router->lastError();
    if (error.domain() != NSURLErrorDomain || error.code() != NSURLErrorServerCertificateUntrusted)
        return std::nullopt;
    const QString presented =
        error.data().toMap().value(RCJsonRpcClient::presentedFingerprintKey).toString();
    return presented.isEmpty() ? std::nullopt : std::optional<QString>(presented);
}

void RCPrefsGeneralViewController::forgetCertificate()
{
    if (m_certificateConfirmation)
        return; // one question at a time
    // The question names what will be trusted, and that is kept with it: a certificate presented while the
    // user reads is not the one they agree to.
    const std::optional<QString> presented = presentedFingerprint();
    auto *question = new QMessageBox(QMessageBox::Question, RCLocalizedString("PrefsForgetCertificateTitle"),
                                     QString(), QMessageBox::Cancel, this);
    question->setObjectName(QStringLiteral("certificateConfirmation"));
    question->setTextFormat(Qt::PlainText);
    QPushButton *confirm = nullptr;
    if (presented) {
        question->setText(RCLocalizedString("PrefsTrustPresentedCertificateQuestion"));
        question->setInformativeText(RCLocalizedString("PrefsTrustPresentedCertificateDetails")
                                         .arg(groupedFingerprint(*presented)));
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
    connect(question, &QMessageBox::finished, this, [this, question, confirm, presented] {
        if (question->clickedButton() == confirm)
            replaceCertificate(presented);
    });
    m_certificateConfirmation = question;
    question->open();
}

void RCPrefsGeneralViewController::replaceCertificate(const std::optional<QString> &fingerprint)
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
    // Authenticating, not reusing the token, so the new pin is stored with the router at once.
    m_routerManager.reauthenticateDefaultRouter();
}

// The router's API password. Its value is never shown, logged or kept: the field only says whether the
// keyring holds one, and is emptied as soon as its text went to the keyring.

void RCPrefsGeneralViewController::refreshPasswordState()
{
    const quint64 query = ++m_passwordQuery;
    if (!m_credentialStore) {
        setPasswordState(PasswordState::NoKeyring);
        return;
    }
    if (m_passwordState == PasswordState::NoKeyring || m_passwordState == PasswordState::KeyringLocked)
        setPasswordState(PasswordState::Checking);
    m_credentialStore->readPassword(
        RCApplicationIdentifier, RCRouter::passwordAccount, this,
        [this, query](const std::optional<QString> &password) {
            if (query == m_passwordQuery)
                setPasswordState(password ? PasswordState::Stored : PasswordState::NotStored);
        },
        [this, query](const RCError &error) {
            qCWarning(lcPrefs).noquote() << "The keyring cannot be read:" << error.debugDescription();
            if (query == m_passwordQuery)
                setPasswordState(RCCredentialStore::isLockedError(error) ? PasswordState::KeyringLocked
                                                                         : PasswordState::NoKeyring);
        });
}

void RCPrefsGeneralViewController::setPasswordState(PasswordState state, const std::optional<QString> &failure)
{
    m_passwordState = state;
    QLineEdit *field = m_ui->passwordTextField;
    const bool usable = state == PasswordState::Stored || state == PasswordState::NotStored;
    field->setEnabled(usable);
    m_ui->clearPasswordButton->setEnabled(state == PasswordState::Stored);
    switch (state) {
    case PasswordState::Checking:
        field->setPlaceholderText(QString());
        m_ui->passwordStatusLabel->setText(RCLocalizedString("PrefsPasswordChecking"));
        break;
    case PasswordState::NotStored:
        field->setPlaceholderText(RCLocalizedString("PrefsPasswordPlaceholderNotStored"));
        m_ui->passwordStatusLabel->setText(withStockPassword("PrefsPasswordNotStored"));
        break;
    case PasswordState::Stored:
        field->setPlaceholderText(RCLocalizedString("PrefsPasswordPlaceholderStored"));
        m_ui->passwordStatusLabel->setText(RCLocalizedString("PrefsPasswordStored"));
        break;
    case PasswordState::KeyringLocked:
        field->clear();
        field->setPlaceholderText(QString());
        m_ui->passwordStatusLabel->setText(RCLocalizedString("PrefsPasswordKeyringLocked"));
        break;
    case PasswordState::NoKeyring:
        field->clear();
        field->setPlaceholderText(RCLocalizedString("PrefsPasswordPlaceholderNoKeyring"));
        m_ui->passwordStatusLabel->setText(withStockPassword("PrefsPasswordNoKeyring"));
        break;
    }
    if (failure)
        m_ui->passwordStatusLabel->setText(*failure);
    viewSizeMayHaveChanged();
    emit passwordStateChanged();
}

void RCPrefsGeneralViewController::savePassword()
{
    QLineEdit *field = m_ui->passwordTextField;
    if (!field->isModified())
        return;
    const QString password = field->text();
    field->clear();
    if (password.isEmpty() || !m_credentialStore)
        return;
    const quint64 query = ++m_passwordQuery;
    m_credentialStore->writePassword(
        RCApplicationIdentifier, RCRouter::passwordAccount, password, this,
        [this, query] {
            qCInfo(lcPrefs) << "Router password stored in the keyring; authenticating again";
            if (query == m_passwordQuery)
                setPasswordState(PasswordState::Stored);
            m_routerManager.reauthenticateDefaultRouter();
        },
        [this, query](const RCError &error) {
            qCWarning(lcPrefs).noquote() << "Cannot store the router password in the keyring:"
                                         << error.debugDescription();
            if (query == m_passwordQuery)
                setPasswordState(m_passwordState, RCLocalizedString("PrefsPasswordSaveFailed"));
        });
}

void RCPrefsGeneralViewController::clearPassword()
{
    if (!m_credentialStore)
        return;
    const quint64 query = ++m_passwordQuery;
    m_credentialStore->deletePassword(
        RCApplicationIdentifier, RCRouter::passwordAccount, this,
        [this, query] {
            qCInfo(lcPrefs) << "Router password removed from the keyring; authenticating again";
            if (query == m_passwordQuery)
                setPasswordState(PasswordState::NotStored);
            m_routerManager.reauthenticateDefaultRouter();
        },
        [this, query](const RCError &error) {
            qCWarning(lcPrefs).noquote() << "Cannot remove the router password from the keyring:"
                                         << error.debugDescription();
            if (query == m_passwordQuery)
                setPasswordState(m_passwordState, RCLocalizedString("PrefsPasswordRemoveFailed"));
        });
}

QCheckBox *RCPrefsGeneralViewController::startOnSystemStartupButton() const
{
    return m_ui->startOnSystemStartupButton;
}

QLineEdit *RCPrefsGeneralViewController::hostTextField() const
{
    return m_ui->hostTextField;
}

QLineEdit *RCPrefsGeneralViewController::portTextField() const
{
    return m_ui->portTextField;
}

QLineEdit *RCPrefsGeneralViewController::passwordTextField() const
{
    return m_ui->passwordTextField;
}

QComboBox *RCPrefsGeneralViewController::endpointFormPopUp() const
{
    return m_ui->endpointFormPopUp;
}

QLabel *RCPrefsGeneralViewController::endpointErrorLabel() const
{
    return m_ui->endpointErrorLabel;
}

QLabel *RCPrefsGeneralViewController::connectionStatusImageView() const
{
    return m_ui->connectionStatusImageView;
}

QLabel *RCPrefsGeneralViewController::hostErrorLabel() const
{
    return m_ui->hostErrorLabel;
}

QLabel *RCPrefsGeneralViewController::portErrorLabel() const
{
    return m_ui->portErrorLabel;
}

QLabel *RCPrefsGeneralViewController::passwordStatusLabel() const
{
    return m_ui->passwordStatusLabel;
}

QLabel *RCPrefsGeneralViewController::pinnedCertificateField() const
{
    return m_ui->pinnedCertificateField;
}

QLabel *RCPrefsGeneralViewController::presentedCertificateField() const
{
    return m_ui->presentedCertificateField;
}

QLabel *RCPrefsGeneralViewController::certificateChangedLabel() const
{
    return m_ui->certificateChangedLabel;
}

QWidget *RCPrefsGeneralViewController::forgetCertificateButton() const
{
    return m_ui->forgetCertificateButton;
}

QWidget *RCPrefsGeneralViewController::clearPasswordButton() const
{
    return m_ui->clearPasswordButton;
}

QWidget *RCPrefsGeneralViewController::resetButton() const
{
    return m_ui->resetButton;
}

QCheckBox *RCPrefsGeneralViewController::sampleBandwidthWhileHiddenButton() const
{
    return m_ui->sampleBandwidthWhileHiddenButton;
}

QList<QCheckBox *> RCPrefsGeneralViewController::desktopNotificationSwitches() const
{
    return {m_ui->notifyRouterLostButton, m_ui->notifyRouterBackButton, m_ui->notifyAuthenticationRefusedButton,
            m_ui->notifyCertificateChangedButton};
}
