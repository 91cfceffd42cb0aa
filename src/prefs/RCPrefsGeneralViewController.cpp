// SPDX-License-Identifier: GPL-3.0-or-later
#include "prefs/RCPrefsGeneralViewController.h"

#include "platform/RCLocalizedString.h"
#include "platform/RCNotificationCenter.h"
#include "prefs/RCPrefsCertificateSection.h"
#include "session/RCRouter.h"
#include "session/RCRouterManager.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterHostInput.h"
#include "views/RCNamedImages.h"

#include "ui_PreferencesGeneral.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTimer>

// Builds the general preferences pane and keeps it in step with the stored preferences and the
// active router session. Edits in the address fields are checked before they reach RCPreferences,
// and address values written elsewhere come back through preferenceChangedForKey. Once
// didSelectTab has registered the pane, a change of session arrives in managerDidSetRouter;
// setRouter moves the signal connections to the new session and updateConnectionStatus redraws the
// indicator and the certificate rows. The password and certificate rows are widgets of their own,
// and their change signals make the router manager authenticate again.
Q_LOGGING_CATEGORY(lcPrefs, "quillmere.prefs")

namespace {

// These names leave the pane through connectionStatusUpdated and connectionStatusImageName() as
// well as choosing the icon, so renaming one affects whoever compares them.
const QString statusGreen = QStringLiteral("StatusGreen");
const QString statusYellow = QStringLiteral("StatusYellow");
const QString statusRed = QStringLiteral("StatusRed");
// In device-independent pixels: on a screen with a ratio of 2, updateConnectionStatus asks the
// icon for 28 by 28 real pixels.
constexpr int indicatorSize = 14;
// The rows the layout leaves free for the sections.
constexpr int passwordSectionRow = 8;
// Keep both rows in step with the form's grid: a grid layout accepts two items in one cell without
// complaint, so a wrong number would draw a section over other controls.
constexpr int certificateSectionRow = 10;

} // namespace

// The order in the body matters: the form's controls exist only after setupUi, addSections needs
// both sections, and the connections need all of these. Without a notification center the shared
// default one is used; without a credential store the password section shows that there is no
// keyring.
RCPrefsGeneralViewController::RCPrefsGeneralViewController(RCPreferences &preferences, RCRouterManager &routerManager,
                                                           RCRouterConnectionSettingsDatabase &database,
                                                           RCCredentialStore *credentialStore,
                                                           RCNotificationCenter *notificationCenter, QWidget *parent)
    : RCPrefsBaseViewController(parent)
    , m_ui(std::make_unique<Ui::PreferencesGeneral>())
    , m_preferences(preferences)
    , m_routerManager(routerManager)
    , m_notificationCenter(notificationCenter ? notificationCenter : &RCNotificationCenter::defaultCenter())
{
    m_ui->setupUi(this);
    localizeTexts();
    // Each title names its field for assistive technology, which reads the field by itself.
    m_ui->hostTitle->setBuddy(m_ui->hostTextField);
    m_ui->portTitle->setBuddy(m_ui->portTextField);
    m_ui->endpointTitle->setBuddy(m_ui->endpointFormPopUp);
    // The sections are children of the pane, so Qt deletes them with it and the plain member
    // pointers own nothing.
    m_passwordSection = new RCPrefsPasswordSection(credentialStore, this);
    m_certificateSection = new RCPrefsCertificateSection(preferences, database, this);
    addSections();

    // The button ids are the numeric values of RCBannerFilter. That lets the idClicked handler
    // cast the id straight back to a filter, and loadDefaultValues find the button for the stored
    // one.
    m_notificationsMatrix = new QButtonGroup(this);
    m_notificationsMatrix->addButton(m_ui->cautionsOnlyRadio, static_cast<int>(RCBannerFilter::CautionsOnly));
    m_notificationsMatrix->addButton(m_ui->allMessagesRadio, static_cast<int>(RCBannerFilter::AllMessages));

    // A fixed-width font keeps the byte pairs of the fingerprint's lines in columns, which makes
    // two fingerprints easier to compare by eye.
    m_ui->presentedCertificateField->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The form travels as item data, not as the index, so entries can be reordered or inserted
    // without changing what is stored.
    m_ui->endpointFormPopUp->addItem(RCLocalizedString("PrefsEndpointHttps"),
                                     static_cast<int>(RCRouterEndpointForm::Https));
    m_ui->endpointFormPopUp->addItem(RCLocalizedString("PrefsEndpointHttpJsonRpc"),
                                     static_cast<int>(RCRouterEndpointForm::HttpJsonRpc));
    // These labels start hidden. showInputError shows the first three when there is an error,
    // updateCertificateInfo the last one when the router presents another certificate.
    for (QLabel *label :
         {m_ui->hostErrorLabel, m_ui->portErrorLabel, m_ui->endpointErrorLabel, m_ui->certificateChangedLabel}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0xc0, 0x1c, 0x28));
        label->setPalette(palette);
        label->hide();
    }
    // A fixed size keeps the row from shifting when the pixmap is set or exchanged.
    m_ui->connectionStatusImageView->setFixedSize(indicatorSize, indicatorSize);

    // The handlers listen to clicked and idClicked, which setChecked does not emit, so loading
    // values into the pane does not write them back to the preferences.
    connect(m_ui->startOnSystemStartupButton, &QCheckBox::clicked, this,
            &RCPrefsGeneralViewController::startOnSystemStartup);
    connect(m_notificationsMatrix, &QButtonGroup::idClicked, this,
            [this](int tag) { setShowRouterNotificationType(static_cast<RCBannerFilter>(tag)); });
    connect(m_ui->resetButton, &QPushButton::clicked, this, &RCPrefsGeneralViewController::resetToDefaults);
    // One switch per desktop notification, written as soon as it is clicked.
    const std::pair<QCheckBox *, void (RCPreferences::*)(bool)> switches[] = {
        {m_ui->notifyRouterLostButton, &RCPreferences::setNotifyRouterLost},
        {m_ui->notifyRouterBackButton, &RCPreferences::setNotifyRouterBack},
        {m_ui->notifyAuthenticationRefusedButton, &RCPreferences::setNotifyAuthenticationRefused},
        {m_ui->notifyCertificateChangedButton, &RCPreferences::setNotifyCertificateChanged},
        {m_ui->sampleBandwidthWhileHiddenButton, &RCPreferences::setSampleBandwidthWhileHidden},
    };
    // The setter needs an init capture because a structured binding cannot be captured by name in
    // C++17. It is a copy, so the handler does not depend on the array, which ends with the
    // constructor.
    for (const auto &[button, setter] : switches)
        connect(button, &QCheckBox::clicked, this, [this, setter = setter](bool on) { (m_preferences.*setter)(on); });
    // editingFinished comes with Return and when the field loses the focus, so one edit can be
    // reported twice; the handler must bear being run again on the same text.
    for (QLineEdit *field : {m_ui->hostTextField, m_ui->portTextField})
        connect(field, &QLineEdit::editingFinished, this, [this, field] { controlTextDidEndEditing(field); });
    // activated reports a choice by the user and not setCurrentIndex, so loadEndpointForm can
    // select an entry without coming back here.
    connect(m_ui->endpointFormPopUp, &QComboBox::activated, this, [this](int index) {
        setEndpointForm(static_cast<RCRouterEndpointForm>(m_ui->endpointFormPopUp->itemData(index).toInt()));
    });
    // A new password state can bring a status text of another length, and with it another height
    // of the pane.
    connect(m_passwordSection, &RCPrefsPasswordSection::stateChanged, this, [this] { viewSizeMayHaveChanged(); });
    // The section emits this only after the keyring has confirmed the write or the removal, so the
    // new authentication does not run ahead of the change.
    connect(m_passwordSection, &RCPrefsPasswordSection::passwordChanged, this,
            [this] { m_routerManager.reauthenticateDefaultRouter(); });
    // Only the three address keys are observed. Other preferences written elsewhere show in the
    // pane at the next loadDefaultValues.
    for (const QString &key :
         {RCPreferences::routerHostKey, RCPreferences::routerPortKey, RCPreferences::routerEndpointFormKey})
        m_preferences.addObserver(this, key);
    // Authenticating, not reusing the token, so the new pin is stored with the router at once.
    connect(m_certificateSection, &RCPrefsCertificateSection::trustChanged, this,
            [this] { m_routerManager.reauthenticateDefaultRouter(); });

    // Gives connectionStatusImageName() a proper value before the first updateConnectionStatus;
    // without a session the indicator is red anyway.
    m_connectionStatusImageName = statusRed;
    // Comes last, when the controls, sections and connections are all in place.
    awakeFromNib();
}

// The observations end here, while the controls still exist: a notice arriving later would reach
// into a form that is gone. setRouter(nullptr) also drops the session's signal connections.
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

// Runs right after setupUi. The error labels get their texts from showInputError, the endpoint
// entries theirs in the constructor, and the sections set their own.
void RCPrefsGeneralViewController::localizeTexts()
{
    m_ui->startupTitle->setText(RCLocalizedString("PrefsStartupTitle"));
    m_ui->startOnSystemStartupButton->setText(RCLocalizedString("PrefsStartOnSystemStartup"));
    m_ui->hostTitle->setText(RCLocalizedString("PrefsHostTitle"));
    m_ui->portTitle->setText(RCLocalizedString("PrefsPortTitle"));
    m_ui->endpointTitle->setText(RCLocalizedString("PrefsEndpointTitle"));
    m_ui->resetButton->setText(RCLocalizedString("PrefsResetToDefaults"));
    m_ui->presentedCertificateTitle->setText(RCLocalizedString("PrefsPresentedCertificateTitle"));
    m_ui->certificateChangedLabel->setText(RCLocalizedString("PrefsCertificateChanged"));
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

void RCPrefsGeneralViewController::addSections()
{
    // Each section spans the three columns of the pane's grid and lays out its own columns inside;
    // alignSectionColumns makes them match.
    m_ui->generalLayout->addWidget(m_passwordSection, passwordSectionRow, 0, 1, 3);
    m_ui->generalLayout->addWidget(m_certificateSection, certificateSectionRow, 0, 1, 3);
    // Built after the layout's own controls, the sections would come last on the way through the pane with
    // Tab; they take their places from top to bottom instead.
    setTabOrder(m_ui->endpointFormPopUp, m_passwordSection->passwordTextField());
    // Each call places its second widget directly after its first, so the chain has to be built
    // from the top down, every call starting where the one before ended.
    setTabOrder(m_passwordSection->passwordTextField(), m_passwordSection->clearPasswordButton());
    setTabOrder(m_passwordSection->clearPasswordButton(), m_certificateSection->forgetCertificateButton());
}

void RCPrefsGeneralViewController::alignSectionColumns()
{
    // The pane's own layout is in the list beside the two section grids, so its titles and buttons
    // count towards the common widths too.
    RCPrefsSection::alignColumns({m_ui->generalLayout, m_passwordSection->grid(), m_certificateSection->grid()});
}

void RCPrefsGeneralViewController::changeEvent(QEvent *event)
{
    // The delay below also covers events that arrive while the constructor is still running: the
    // timer fires from the event loop, when both sections exist. With the pane as its context, the
    // call is dropped if the pane is destroyed first.
    RCPrefsBaseViewController::changeEvent(event);
    // Another font or style gives the titles and buttons other widths; measured once every control has its new
    // one.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        QTimer::singleShot(0, this, &RCPrefsGeneralViewController::alignSectionColumns);
}

void RCPrefsGeneralViewController::loadDefaultValues()
{
    RCPrefsBaseViewController::loadDefaultValues();
    m_ui->startOnSystemStartupButton->setChecked(m_preferences.startOnSystemStartup());
    loadDefaultValuesForHostAndPort();
    // The group is exclusive, so checking the stored filter's button unchecks the other one.
    m_notificationsMatrix->button(static_cast<int>(m_preferences.showNotificationsType()))->setChecked(true);
    m_ui->notifyRouterLostButton->setChecked(m_preferences.notifyRouterLost());
    m_ui->notifyRouterBackButton->setChecked(m_preferences.notifyRouterBack());
    m_ui->notifyAuthenticationRefusedButton->setChecked(m_preferences.notifyAuthenticationRefused());
    m_ui->notifyCertificateChangedButton->setChecked(m_preferences.notifyCertificateChanged());
    m_ui->sampleBandwidthWhileHiddenButton->setChecked(m_preferences.sampleBandwidthWhileHidden());
    // This only starts the keyring query; the password row settles when the answer arrives,
    // possibly after this method has returned.
    m_passwordSection->reload();
    updateCertificateInfo();
}

void RCPrefsGeneralViewController::loadDefaultValuesForHostAndPort()
{
    // setText does not emit editingFinished, so showing the stored address does not send it
    // through the checks and back into the preferences. Text that was refused and is still in a
    // field is replaced.
    m_ui->hostTextField->setText(m_preferences.routerHost());
    m_ui->portTextField->setText(QString::number(m_preferences.routerPort()));
    // A value the pane would refuse can still be stored (a hand-edited file): it is shown with its error.
    showInputError(m_ui->hostErrorLabel, hostInputError(m_preferences.routerHost()));
    showInputError(m_ui->portErrorLabel, RCPrefsAddressInput::portInputError(m_preferences.routerPort()));
    loadEndpointForm();
}

void RCPrefsGeneralViewController::loadEndpointForm()
{
    const RCRouterEndpointForm form = m_preferences.routerEndpointForm();
    // findData returns -1 for a form that has no entry, which leaves the box without a selection
    // instead of showing a wrong one.
    m_ui->endpointFormPopUp->setCurrentIndex(m_ui->endpointFormPopUp->findData(static_cast<int>(form)));
    // Whether a form is accepted depends on the host as well, so this has to run again when either
    // of them changes.
    showInputError(m_ui->endpointErrorLabel, RCPrefsAddressInput::endpointInputError(m_preferences.routerHost(), form));
}

void RCPrefsGeneralViewController::setEndpointForm(RCRouterEndpointForm form)
{
    // Written even when refused for this host: the session then reports why it sends nothing, and the
    // indicator and banner say so, as for any other address that leads nowhere.
    m_preferences.setRouterEndpointFormWithItsPort(form);
    // Reloading here updates the error at once, without relying on a notice from the preferences.
    loadEndpointForm();
}

void RCPrefsGeneralViewController::preferenceChangedForKey(const QString &key)
{
    if (key == RCPreferences::routerHostKey && !m_ui->hostTextField->hasFocus())
        m_ui->hostTextField->setText(m_preferences.routerHost());
    else if (key == RCPreferences::routerPortKey && !m_ui->portTextField->hasFocus())
        m_ui->portTextField->setText(QString::number(m_preferences.routerPort()));
    // Runs for all three keys, since a new host can make the chosen form acceptable or not even
    // when the form itself stays the same.
    loadEndpointForm();
}

void RCPrefsGeneralViewController::didSelectTab()
{
    // Registering comes before asking for the active router, so a session set from then on is
    // reported. setRouter does not redraw anything, hence the separate update after it.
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
        // isHidden tells whether the label itself was hidden. isVisible would also be false while
        // the pane or its window is not shown, and a refused entry would then go unnoticed. For
        // example, with 8443 stored, a refused entry differs from "8443" and blocks; a refused
        // value that came from the file equals the stored text and passes.
        if (!error->isHidden() && field->text() != stored) {
            // The first field that blocks takes the focus; the host is looked at before the port.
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

void RCPrefsGeneralViewController::setShowRouterNotificationType(RCBannerFilter filter)
{
    m_preferences.setShowNotificationsType(filter);
}

void RCPrefsGeneralViewController::resetToDefaults()
{
    // Removing the values, instead of writing the defaults, leaves the defaults themselves to
    // RCPreferences. The other settings of the pane are untouched.
    m_preferences.removeObjectForKey(RCPreferences::routerHostKey);
    m_preferences.removeObjectForKey(RCPreferences::routerPortKey);
    // Only when set: the default form is HTTPS, and an unset one needs no new session.
    if (m_preferences.hasStoredValue(RCPreferences::routerEndpointFormKey))
        m_preferences.removeObjectForKey(RCPreferences::routerEndpointFormKey);
    // The notices from the preferences are not enough here: preferenceChangedForKey skips a field
    // that has the focus and does not touch the host and port errors.
    loadDefaultValuesForHostAndPort();
}

void RCPrefsGeneralViewController::controlTextDidEndEditing(QLineEdit *field)
{
    if (field == m_ui->hostTextField) {
        // One check yields both the problem and the form of the host to store, so the error shown
        // and the value written cannot disagree. A refused text stays in the field and nothing is
        // written.
        const RCRouterHostInput::Result checked = RCRouterHostInput::check(field->text());
        showInputError(m_ui->hostErrorLabel, RCPrefsAddressInput::hostInputError(checked));
        if (checked.problem == RCRouterHostInput::Problem::None) {
            m_preferences.setRouterHost(checked.host);
            // A name beyond ASCII shows in the form that is sent.
            field->setText(checked.host);
        }
    } else if (field == m_ui->portTextField) {
        // The number stays in 64 bits until it has been checked: in 16 bits, 65616 would wrap
        // around to 80 and look like an ordinary port.
        const quint64 port = portFromText(field->text());
        const auto error = RCPrefsAddressInput::portInputError(port);
        showInputError(m_ui->portErrorLabel, error);
        if (!error) {
            m_preferences.setRouterPort(port);
            // Shows the number as it was stored, without whatever else the user typed around it.
            // preferenceChangedForKey would skip the field when Return ended the edit, as it still
            // has the focus then.
            field->setText(QString::number(port));
        }
    }
}

void RCPrefsGeneralViewController::showInputError(QLabel *label, const std::optional<QString> &error)
{
    // No error means an empty, hidden label. The size is reported either way, since hiding a label
    // changes the height of the pane just as showing it does.
    label->setText(error.value_or(QString()));
    label->setVisible(error.has_value());
    viewSizeMayHaveChanged();
}

// Following the router session.

void RCPrefsGeneralViewController::registerForNotifications()
{
    // didSelectTab runs each time the tab is chosen; without this check every visit would add
    // another observer.
    if (m_registeredForNotifications)
        return;
    // The object that comes with the notice is ignored; managerDidSetRouter asks the manager for
    // the session that is active at that moment.
    m_notificationCenter->addObserver(this, RCManagerDidSetRouterNotification,
                                      [this](QObject *) { managerDidSetRouter(); });
    m_registeredForNotifications = true;
}

void RCPrefsGeneralViewController::unregisterFromNotifications()
{
    if (!m_registeredForNotifications)
        return;
    m_notificationCenter->removeObserver(this, RCManagerDidSetRouterNotification);
    // Cleared so that choosing the tab again registers anew.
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
    // m_router is a QPointer and turns null by itself when the session is destroyed, so the list
    // of connections, not the pointer, tells whether there is anything left to drop. Disconnecting
    // one whose sender is gone does nothing.
    for (const QMetaObject::Connection &connection : std::as_const(m_routerObservations))
        disconnect(connection);
    m_routerObservations.clear();
    m_router = router;
    // Done before the return for a null router, so that the section lets go of the old session
    // too.
    m_certificateSection->setRouter(router);
    if (!router)
        return;
    // Only later changes arrive through these connections. For the state the session is in now,
    // the caller has to run updateConnectionStatus, as didSelectTab and managerDidSetRouter do.
    m_routerObservations << connect(router, &RCRouter::activeChanged, this,
                                    &RCPrefsGeneralViewController::updateConnectionStatus);
    m_routerObservations << connect(router, &RCRouter::authenticatingChanged, this,
                                    &RCPrefsGeneralViewController::updateConnectionStatus);
}

void RCPrefsGeneralViewController::updateConnectionStatus()
{
    // Red is the starting point and covers having no session. An active session is green even if
    // it is authenticating at the same moment; yellow needs one that authenticates without being
    // active.
    QString name = statusRed;
    QString toolTip = RCLocalizedString("PrefsConnectionInactive");
    if (m_router && m_router->isActive()) {
        name = statusGreen;
        toolTip = RCLocalizedString("PrefsConnectionActive");
    } else if (m_router && m_router->isAuthenticating()) {
        name = statusYellow;
        toolTip = RCLocalizedString("PrefsConnectionAuthenticating");
    }
    // Stored before the signal is emitted, so a receiver that asks connectionStatusImageName()
    // gets the same name as the signal's argument.
    m_connectionStatusImageName = name;
    QLabel *view = m_ui->connectionStatusImageView;
    view->setPixmap(RCNamedImages::icon(name).pixmap(QSize(indicatorSize, indicatorSize), view->devicePixelRatioF()));
    view->setToolTip(toolTip);
    // The indicator differs by its picture alone, so a screen reader needs the state as text.
    view->setAccessibleName(toolTip);
    // The section reads the pin and the refused certificate anew here, as connecting can change
    // both. Receivers of the signal below find the rows already updated.
    updateCertificateInfo();
    emit connectionStatusUpdated(name);
}

// The router's certificate: the section shows the pin; the notice of a changed certificate is the pane's.
// It sits below every other control, so that none of them moves when it appears.

void RCPrefsGeneralViewController::updateCertificateInfo()
{
    m_certificateSection->updateCertificateInfo();
    // Having no presented fingerprint and having an empty one count the same: the notice stays
    // hidden.
    const QString presented = m_certificateSection->presentedFingerprint().value_or(QString());
    const bool changed = !presented.isEmpty();
    m_ui->presentedCertificateField->setText(groupedFingerprint(presented));
    m_ui->presentedCertificateTitle->setVisible(changed);
    m_ui->presentedCertificateField->setVisible(changed);
    m_ui->certificateChangedLabel->setVisible(changed);
    m_ui->certificateChangedSeparator->setVisible(changed);
    // Has to follow the changes of visibility and text above, because the columns are measured
    // from what is shown; the size of the pane depends on both.
    alignSectionColumns();
    viewSizeMayHaveChanged();
}

// This accessor and the ones below are defined here because the header only declares the form's
// class; those that lead to the sections can be inline there.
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

QWidget *RCPrefsGeneralViewController::initialFirstResponder() const
{
    return m_ui->startOnSystemStartupButton;
}

QLabel *RCPrefsGeneralViewController::hostErrorLabel() const
{
    return m_ui->hostErrorLabel;
}

QLabel *RCPrefsGeneralViewController::portErrorLabel() const
{
    return m_ui->portErrorLabel;
}

QLabel *RCPrefsGeneralViewController::presentedCertificateField() const
{
    return m_ui->presentedCertificateField;
}

QLabel *RCPrefsGeneralViewController::certificateChangedLabel() const
{
    return m_ui->certificateChangedLabel;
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
    // The order is part of the contract, as callers get a plain list. The bandwidth switch is
    // wired up in the same table in the constructor but is no notification, so it is left out.
    return {m_ui->notifyRouterLostButton, m_ui->notifyRouterBackButton, m_ui->notifyAuthenticationRefusedButton,
            m_ui->notifyCertificateChangedButton};
}
