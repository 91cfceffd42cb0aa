// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCMainViewController.h"

#include "platform/RCLocalizedString.h"
#include "platform/RCNotificationCenter.h"
#include "session/RCRouter.h"
#include "settings/RCPreferences.h"
#include "views/RCControlViewController.h"
#include "views/RCLinkTextField.h"
#include "views/RCMainBackgroundView.h"
#include "views/RCMainHeaderText.h"
#include "views/RCMainViewControllerDelegate.h"
#include "views/RCMainViewStyle.h"
#include "views/RCNamedImages.h"
#include "views/RCNetworkViewController.h"
#include "views/RCNotificationView.h"
#include "views/RCOpenFailureAlert.h"
#include "views/RCPeersViewController.h"
#include "views/RCTabsControl.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLoggingCategory>
#include <QPropertyAnimation>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>

#include <array>

// Stacks a header, a row of three tabs and the shown tab's view, and keeps them in step with one
// session. The session's signals, the router info notification and a repeating timer lead to
// updateGUI, which reads the session afresh and sets the header and its banner. A banner or tab
// change first records a target size, then moves an animated property towards it; the property's
// setter calls updateFixedSize, which places the parts and announces a changed size. The tab views
// are made on first use and kept, so going back to a tab finds the same object.
Q_LOGGING_CATEGORY(lcMainView, "quillmere.views")

namespace {

constexpr int defaultContentWidth = 300;

// A widget with neither a layout nor a hint of its own reports an invalid QSize, which would make
// a useless target; its current size is taken then.
QSize viewSize(const QWidget *view)
{
    const QSize hint = view->sizeHint();
    return hint.isValid() ? hint : view->size();
}

} // namespace

// A null notification centre means the shared default one. loadView comes last because it hands
// the centre to the network tab and registers with it.
RCMainViewController::RCMainViewController(RCPreferences &preferences, RCNotificationCenter *notificationCenter,
                                           QWidget *parent)
    : QWidget(parent)
    , m_preferences(preferences)
    , m_notificationCenter(notificationCenter ? notificationCenter : &RCNotificationCenter::defaultCenter())
    , m_urlOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    loadView();
}

RCMainViewController::~RCMainViewController()
{
    // The registered callback captures this, so it has to be gone before the view is.
    unregisterFromNotifications();
}

void RCMainViewController::loadView()
{
    setObjectName(QStringLiteral("MainView"));
    setAccessibleName(RCLocalizedString("MainViewAccessibleName"));
    // Child widgets inherit this palette, so text and ground change together here; one without the
    // other could leave dark text on the dark backdrop.
    QPalette colours = palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(role, RCMainViewStyle::primaryText());
    colours.setColor(QPalette::Window, RCMainViewStyle::backdrop());
    colours.setColor(QPalette::Base, RCMainViewStyle::backdrop());
    setPalette(colours);

    m_backgroundView = new RCMainBackgroundView(this);
    m_headerView = new RCMainHeaderView(this);
    m_headerView->titleTextField()->setDelegate(this);
    connect(notificationView()->actionButton(), &QToolButton::clicked, this,
            &RCMainViewController::performBannerAction);
    m_tabsControlPlaceholderView = new QWidget(this);
    m_tabsControlPlaceholderView->setObjectName(QStringLiteral("tabsControlPlaceholderView"));
    m_contentContainerView = new QWidget(this);
    m_contentContainerView->setObjectName(QStringLiteral("contentContainerView"));

    // The names must match the Q_PROPERTY declarations in the class, as the animations find
    // headerViewHeight and contentContainerSize by these strings. Every step then goes through the
    // property's setter, and with it through the layout.
    m_headerAnimation = new QPropertyAnimation(this, "headerViewHeight", this);
    m_contentAnimation = new QPropertyAnimation(this, "contentContainerSize", this);
    for (QPropertyAnimation *animation : {m_headerAnimation, m_contentAnimation}) {
        animation->setDuration(animationDurationMs);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
    }

    m_headerView->setFixedHeight(headerBaseHeight);
    notificationView()->hide();
    // With no content yet, updateFixedSize falls back to the default width, so the first size is
    // 300 by 72 + 56 + 0 = 128. The tabs control has to exist before that call, which sets its
    // geometry.
    m_contentContainerView->setFixedSize(0, 0);
    addTabsControlView();
    updateFixedSize();
    // Not animated, so the container has the network tab's size before anyone can ask for the
    // view's size.
    switchToController(networkViewController(), false);
    registerForNotifications();
}

void RCMainViewController::addTabsControlView()
{
    m_tabsControl = new RCTabsControl(QRect(QPoint(0, 0), QSize(defaultContentWidth, tabsControlHeight)),
                                      m_tabsControlPlaceholderView);
    m_tabsControl->setObjectName(QStringLiteral("tabsControl"));
    m_tabsControl->setAccessibleName(RCLocalizedString("TabsAccessibleName"));
    m_tabsControl->setSegmentCount(3);
    // The order of labels and images is the order of the cases in tabsControlAction; moving one
    // means moving the other.
    const std::array<const char *, 3> labels{RCLocalizableKey("Network"), RCLocalizableKey("Peers"),
                                             RCLocalizableKey("Control")};
    const std::array<QString, 3> images{QStringLiteral("Network"), QStringLiteral("Peers"),
                                        QStringLiteral("Preferences")};
    for (qint64 segment = 0; segment < 3; ++segment) {
        const auto index = static_cast<size_t>(segment);
        m_tabsControl->setLabel(RCLocalizedString(labels[index]), segment);
        m_tabsControl->setImage(RCNamedImages::icon(images[index]), segment);
    }
    connect(m_tabsControl, &RCTabsControl::action, this, &RCMainViewController::tabsControlAction);
    // Segment 0 is the network tab, the one loadView shows next, so the selection and the content
    // agree from the start.
    m_tabsControl->setSelectedSegment(0);
}

void RCMainViewController::registerForNotifications()
{
    // The object passed along is ignored: whichever router posted the notification, the header is
    // filled from m_representedObject.
    m_notificationCenter->addObserver(this, RCRouterDidUpdateRouterInfoNotification,
                                      [this](QObject *) { routerDidUpdateRouterInfo(); });
}

void RCMainViewController::unregisterFromNotifications()
{
    m_notificationCenter->removeObserver(this);
}

RCRouter *RCMainViewController::representedObject() const
{
    return m_representedObject;
}

void RCMainViewController::setRepresentedObject(RCRouter *router)
{
    // The old connections go even when the same session is set again, or each further call would
    // add a second set and updateGUI would run twice per signal. Watching ends only if the session
    // really changes and this view had asked for it. A session deleted meanwhile reads as null
    // through the QPointer and is skipped.
    if (m_representedObject) {
        disconnect(m_representedObject, nullptr, this, nullptr);
        if (m_representedObject != router && m_updating)
            m_representedObject->setWatched(false);
    }
    // A restart or shutdown asked of the previous session says nothing about the new one.
    if (m_representedObject != router)
        m_commandAsked = RCLifecycleStatus::Idle;
    m_representedObject = router;
    if (router) {
        connect(router, &RCRouter::lifecycleStatusChanged, this, &RCMainViewController::routerLifecycleStatusChanged);
        connect(router, &RCRouter::routerKindChanged, this, &RCMainViewController::updateGUI);
        // While the window is closed the session stays unwatched; startUpdating catches up on
        // that.
        if (m_updating)
            router->setWatched(true);
    }
    // Just the shown tab is told. The others get the session from switchToController when their
    // turn comes.
    if (m_currentController)
        m_currentController->setRepresentedObject(router);
    updateGUI();
}

void RCMainViewController::windowWillShow()
{
    // The keyboard starts on the tabs, where no key does harm, with its ring showing: the window opens
    // with a key as often as with a click.
    m_tabsControl->setFocus(Qt::TabFocusReason);
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    // The timer runs between startUpdating and stopUpdating, so what the header and tab last
    // showed may be old by now; both are refreshed before the window appears.
    updateGUI();
    if (m_currentController)
        m_currentController->updateGUI();
}

void RCMainViewController::startUpdating()
{
    qCInfo(lcMainView) << "Start updating";
    // Also read by setRepresentedObject, which then watches a session that arrives while updates
    // are running.
    m_updating = true;
    restartUiUpdateTimer();
    if (m_currentController)
        m_currentController->startUpdatingGUI();
    if (m_representedObject)
        m_representedObject->setWatched(true);
}

void RCMainViewController::stopUpdating()
{
    qCInfo(lcMainView) << "Stop updating";
    // Ends the timer, the tab's updates and the watching, but not the signals and the
    // notification: those still reach updateGUI with the window closed.
    m_updating = false;
    delete m_uiUpdateTimer;
    m_uiUpdateTimer = nullptr;
    if (m_currentController)
        m_currentController->stopUpdatingGUI();
    if (m_representedObject)
        m_representedObject->setWatched(false);
}

void RCMainViewController::routerLifecycleStatusChanged(RCLifecycleStatus status)
{
    // Remembered past the session's loss of the router, so the banner can say it was asked for; forgotten
    // once the session is active again.
    if (status != RCLifecycleStatus::Inactive)
        m_commandAsked = status;
    updateGUI();
}

void RCMainViewController::restartUiUpdateTimer()
{
    // Deleting the previous timer first keeps a repeated start from leaving two of them ticking.
    delete m_uiUpdateTimer;
    m_uiUpdateTimer = new QTimer(this);
    m_uiUpdateTimer->setInterval(uiUpdateIntervalMs);
    connect(m_uiUpdateTimer, &QTimer::timeout, this, &RCMainViewController::uiUpdateTimerFired);
    m_uiUpdateTimer->start();
}

void RCMainViewController::uiUpdateTimerFired()
{
    updateGUI();
}

void RCMainViewController::routerDidUpdateRouterInfo()
{
    updateGUI();
}

// Holds no state of its own between calls, so it can run at any time and as often as needed: an
// unchanged banner is left alone by showNotification. A null session is passed on to the header
// text functions like any other.
void RCMainViewController::updateGUI()
{
    const RCRouter *router = m_representedObject;
    const RCMainHeaderText::Uptime uptime = RCMainHeaderText::uptime(router);
    m_headerView->setValues(RCMainHeaderText::host(router), RCMainHeaderText::version(router), uptime.text);
    uptimeTextField()->setToolTip(uptime.toolTip);
    const RCRouterStatusText::Message message = RCMainHeaderText::bannerMessage(router, m_commandAsked);
    setBannerAction(RCMainHeaderText::bannerAction(router));
    setNotificationMessage(message.text, message.style);
    // What a session that is not active (or whose polls keep failing) still holds is its last view of the
    // router: shown, but dimmed.
    m_headerView->setStale(router && (!router->isActive() || router->pollError()));
}

void RCMainViewController::setBannerAction(RCMainHeaderText::BannerAction action)
{
    m_bannerAction = action;
    switch (action) {
    case RCMainHeaderText::BannerAction::CopyControlSwitch: {
        // The session and its scan are read directly here, so both must exist when
        // CopyControlSwitch is set. The router within the scan may be absent; it then gets the
        // control setting wording, as does any kind other than JavaI2P.
        const auto &found = m_representedObject->localRouterScan()->router;
        const bool javaRouter = found && found->kind == RCRouterProcessFinder::Router::Kind::JavaI2P;
        notificationView()->setAction(QStringLiteral("Copy"), javaRouter
                                                                  ? RCLocalizedString("BannerCopyWebAppsAddress")
                                                                  : RCLocalizedString("BannerCopyControlSetting"));
        break;
    }
    case RCMainHeaderText::BannerAction::TryAgain:
        notificationView()->setAction(QStringLiteral("Restart"), RCLocalizedString("BannerTryAgain"));
        break;
    case RCMainHeaderText::BannerAction::None:
        notificationView()->setAction(QString(), QString());
        break;
    }
}

void RCMainViewController::performBannerAction()
{
    RCRouter *router = m_representedObject;
    // Asked again of the session as it stands now: a click may come after the state the button was for.
    switch (RCMainHeaderText::bannerAction(router)) {
    case RCMainHeaderText::BannerAction::CopyControlSwitch:
        // When there is no text for the router found, the clipboard keeps what it had and no tip
        // claims a copy.
        if (const auto text = RCRouterStatusText::controlSwitchText(router->localRouterScan()->router)) {
            QGuiApplication::clipboard()->setText(*text);
            qCInfo(lcMainView) << "Copied the lines that switch I2PControl on";
            // A copy shows nothing of itself: the button says it was done.
            QToolButton *button = notificationView()->actionButton();
            // Global coordinates of the button's lower left corner, so the tip opens just under
            // it.
            QToolTip::showText(button->mapToGlobal(QPoint(0, button->height())), RCLocalizedString("BannerCopied"),
                               button);
        }
        break;
    case RCMainHeaderText::BannerAction::TryAgain:
        router->retryNow();
        break;
    case RCMainHeaderText::BannerAction::None:
        break;
    }
    // Shows the outcome of the click at once instead of at the next timer tick.
    updateGUI();
}

QString RCMainViewController::uptimeStringForInterval(double interval) const
{
    return RCMainHeaderText::uptimeStringForInterval(interval);
}

void RCMainViewController::setNotificationMessage(const std::optional<QString> &message, RCBannerStyle style)
{
    // Text and style are set even if the filter keeps the banner closed. With CautionsOnly, an
    // Information message gives show = false, which also closes a banner left open by an earlier
    // caution; other styles pass the filter.
    notificationView()->setMessage(message);
    notificationView()->setNotificationStyle(style);
    const bool hidden =
        m_preferences.showNotificationsType() == RCBannerFilter::CautionsOnly && style == RCBannerStyle::Information;
    const bool show = message && !message->isEmpty() && !hidden;
    showNotification(show, true);
}

void RCMainViewController::showNotification(bool show, bool animate)
{
    // updateGUI comes through here every second; without this test each pass would flip the
    // banner.
    if (show != m_notificationViewVisible)
        toggleNotificationView(animate);
}

void RCMainViewController::toggleNotificationView(bool animate)
{
    // Works on the target height, not the shown one, so a toggle in mid-animation still adds up:
    // with a banner 56 high the target goes from 72 to 128, and closing while 100 is shown still
    // aims at 128 - 56 = 72. The banner's height must be the same at both toggles, or the two
    // steps no longer cancel out.
    const int bannerHeight = notificationView()->height();
    const int delta = m_notificationViewVisible ? -bannerHeight : bannerHeight;
    m_headerViewHeightConstant += delta;
    // A hidden window has nothing to show an animation on: it takes its new height at once.
    this->animate(m_headerAnimation, m_headerViewHeightConstant, animate && isVisible());
    m_notificationViewVisible = !m_notificationViewVisible;
}

void RCMainViewController::animate(QPropertyAnimation *animation, const QVariant &to, bool animated)
{
    // A running animation would otherwise overwrite a value set directly below.
    animation->stop();
    if (!animated) {
        setProperty(animation->propertyName().constData(), to);
        return;
    }
    // Starting from the value now shown lets a change of direction carry on from there without a
    // jump.
    animation->setStartValue(property(animation->propertyName().constData()));
    animation->setEndValue(to);
    animation->start();
}

int RCMainViewController::headerViewHeight() const
{
    return m_headerView->height();
}

// Called for every step of the header animation. On opening, the banner becomes visible with the
// first height above 72; on closing, it stays visible until 72 is reached.
void RCMainViewController::setHeaderViewHeight(int height)
{
    m_headerView->setFixedHeight(height);
    // Out of sight below the fields, the banner is hidden too, so assistive technology does not read it out.
    notificationView()->setVisible(height > headerBaseHeight);
    updateFixedSize();
}

QSize RCMainViewController::contentContainerSize() const
{
    return m_contentContainerView->size();
}

void RCMainViewController::setContentContainerSize(QSize size)
{
    // The container is resized first because layoutContentView places the tab by the container's
    // new height.
    m_contentContainerView->setFixedSize(size);
    layoutContentView();
    updateFixedSize();
}

void RCMainViewController::tabsControlAction(RCTabsControl *sender)
{
    // A null sender becomes -1 and ends in the default case, leaving the shown tab in place.
    switch (sender ? sender->selectedSegment() : -1) {
    case 0:
        switchToController(networkViewController(), true);
        break;
    case 1:
        switchToController(peersViewController(), true);
        break;
    case 2:
        switchToController(controlViewController(), true);
        break;
    default:
        break;
    }
}

// Swaps the shown tab. The outgoing view is hidden but stays a child of the container, ready to
// return. Null, or the tab already shown, changes nothing.
void RCMainViewController::switchToController(RCViewController *controller, bool animate)
{
    if (!controller || controller == m_currentController)
        return;
    if (RCViewController *current = m_currentController) {
        current->willMoveToParentViewController(nullptr);
        current->hide();
        current->didMoveToParentViewController(nullptr);
    }
    controller->willMoveToParentViewController(this);
    // Setting a parent hides a widget and moves it, so this is left out for views already made
    // inside the container.
    if (controller->parentWidget() != m_contentContainerView)
        controller->setParent(m_contentContainerView);
    controller->resize(viewSize(controller));
    // Has to be set before layoutContentView, which moves whatever m_currentController points to.
    m_currentController = controller;
    layoutContentView();
    controller->show();
    // The session may have changed while this tab was out of sight, so it is handed over at every
    // switch.
    controller->setRepresentedObject(m_representedObject);
    controller->didMoveToParentViewController(this);

    // Read after the session is set, so a size changed by that step counts. The constant holds the
    // final size at once; the container itself gets there by the animation.
    m_contentContainerSizeConstant = controller->size();
    this->animate(m_contentAnimation, m_contentContainerSizeConstant, animate && isVisible());
}

// While the container is smaller than the tab, the tab's top is cut off: a tab 200 high in a
// container of 150 sits at y = 150 - 200 = -50 with its lower edge in view.
void RCMainViewController::layoutContentView()
{
    // The tab keeps its own size, held at the container's bottom-left corner while the container resizes.
    if (RCViewController *current = m_currentController)
        current->move(0, m_contentContainerView->height() - current->height());
}

// Made on the first call and owned by the container through the parent link. The explicit hide
// keeps Qt from showing it along with its parent before switchToController does.
RCNetworkViewController *RCMainViewController::networkViewController()
{
    if (!m_networkViewController) {
        m_networkViewController = new RCNetworkViewController(m_notificationCenter, m_contentContainerView);
        m_networkViewController->setObjectName(QStringLiteral("Network"));
        m_networkViewController->hide();
    }
    return m_networkViewController;
}

// Follows the same pattern as the network tab, so the peers view costs nothing until its segment
// is first chosen or a caller asks for it.
RCPeersViewController *RCMainViewController::peersViewController()
{
    if (!m_peersViewController) {
        m_peersViewController = new RCPeersViewController(m_notificationCenter, m_contentContainerView);
        m_peersViewController->setObjectName(QStringLiteral("Peers"));
        m_peersViewController->hide();
    }
    return m_peersViewController;
}

// Unlike the other two, this tab is given no notification centre.
RCControlViewController *RCMainViewController::controlViewController()
{
    if (!m_controlViewController) {
        m_controlViewController = new RCControlViewController(m_contentContainerView);
        m_controlViewController->setObjectName(QStringLiteral("Control"));
        m_controlViewController->hide();
    }
    return m_controlViewController;
}

QUrl RCMainViewController::routerConsoleURL() const
{
    // A default QUrl is invalid, which is what clickableTextFieldMouseDown tests for.
    return m_representedObject ? m_representedObject->consoleURL() : QUrl();
}

void RCMainViewController::clickableTextFieldMouseDown(RCLinkTextField * /*textField*/)
{
    const QUrl url = routerConsoleURL();
    if (!url.isValid()) {
        qCWarning(lcMainView) << "No valid router console address to open";
        return;
    }
    if (m_urlOpener && !m_urlOpener(url)) {
        qCWarning(lcMainView).noquote() << "Could not open the router console at" << url.toDisplayString();
        // Said where the user looks, with the address to copy; the window is left to the alert taking over.
        RCOpenFailureAlert::showFor(url);
        return;
    }
    // Reached when the opener did not report a failure. The browser is now in front, so the
    // delegate is asked to close the window; with no delegate it stays open.
    if (m_delegate)
        m_delegate->mainViewControllerShouldDismissWindow(this);
}

// The one place where the parts are put together. Content of 300 by 200 gives a height of 72 + 56
// + 200 = 328 with the banner closed, and 384 with a banner of 56 open.
void RCMainViewController::updateFixedSize()
{
    const QSize content = m_contentContainerView->size();
    const int width = content.width() > 0 ? content.width() : defaultContentWidth;
    const int headerHeight = m_headerView->height();
    const QSize size(width, headerHeight + tabsControlHeight + content.height());
    // Compared before setFixedSize, which changes all three. The limits count too: a view that
    // happens to have the right size may not yet be fixed to it.
    const bool changed = size != this->size() || minimumSize() != size || maximumSize() != size;
    setFixedSize(size);

    m_backgroundView->setGeometry(0, 0, width, size.height());
    m_headerView->setGeometry(0, 0, width, headerHeight);
    m_headerView->layoutFields(width);
    m_tabsControlPlaceholderView->setGeometry(0, headerHeight, width, tabsControlHeight);
    // Uses the placeholder's rectangle, so the placeholder must have its new geometry first.
    m_tabsControl->setGeometry(m_tabsControlPlaceholderView->rect());
    m_contentContainerView->move(0, headerHeight + tabsControlHeight);
    // Sent last, when every part is in place, and not for an unchanged size, so the window is not
    // resized for nothing.
    if (changed)
        emit preferredSizeChanged(size);
}

void RCMainViewController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the background covering the view at whatever size it is actually given.
    m_backgroundView->setGeometry(rect());
}
