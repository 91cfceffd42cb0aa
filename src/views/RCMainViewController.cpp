// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCMainViewController.h"

#include "platform/RCError.h"
#include "platform/RCLocalizedString.h"
#include "platform/RCNotificationCenter.h"
#include "session/RCRouter.h"
#include "session/RCRouterInfo.h"
#include "session/RCRouterStatusText.h"
#include "settings/RCPreferences.h"
#include "views/RCControlViewController.h"
#include "views/RCLinkTextField.h"
#include "views/RCMainBackgroundView.h"
#include "views/RCMainViewControllerDelegate.h"
#include "views/RCNetworkViewController.h"
#include "views/RCNotificationView.h"
#include "views/RCPeersViewController.h"
#include "views/RCTabsControl.h"

#include <QDesktopServices>
#include <QEasingCurve>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLoggingCategory>
#include <QPropertyAnimation>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcMainView, "quillmere.views")

namespace {

constexpr int defaultContentWidth = 300;

// Colours of the dark design, set explicitly so that a light desktop theme cannot make them unreadable.
const QColor primaryText(0xf2, 0xf2, 0xf2);
const QColor secondaryText(0x9a, 0xa3, 0xad);
const QColor linkText(0xff, 0xff, 0xff);
const QColor backdrop(0x1b, 0x1d, 0x20);
// Values the session no longer confirms: still legible, plainly not current.
const QColor staleText(0x80, 0x87, 0x8f);

QSize viewSize(const QWidget *view)
{
    const QSize hint = view->sizeHint();
    return hint.isValid() ? hint : view->size();
}

QLabel *makeField(QWidget *parent, const QString &name, int pixelSize, const QColor &colour, bool bold = false)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    // A long host name is cut at the column's edge instead of widening the window.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return label;
}

} // namespace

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
    unregisterFromNotifications();
}

void RCMainViewController::loadView()
{
    setObjectName(QStringLiteral("MainView"));
    QPalette colours = palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(role, primaryText);
    colours.setColor(QPalette::Window, backdrop);
    colours.setColor(QPalette::Base, backdrop);
    setPalette(colours);

    m_backgroundView = new RCMainBackgroundView(this);
    m_headerView = new QWidget(this);
    m_headerView->setObjectName(QStringLiteral("headerView"));
    makeHeaderFields()->setGeometry(0, 0, defaultContentWidth, headerBaseHeight);
    m_tabsControlPlaceholderView = new QWidget(this);
    m_tabsControlPlaceholderView->setObjectName(QStringLiteral("tabsControlPlaceholderView"));
    m_contentContainerView = new QWidget(this);
    m_contentContainerView->setObjectName(QStringLiteral("contentContainerView"));

    m_headerAnimation = new QPropertyAnimation(this, "headerViewHeight", this);
    m_contentAnimation = new QPropertyAnimation(this, "contentContainerSize", this);
    for (QPropertyAnimation *animation : {m_headerAnimation, m_contentAnimation}) {
        animation->setDuration(animationDurationMs);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
    }

    m_headerView->setFixedHeight(headerBaseHeight);
    m_contentContainerView->setFixedSize(0, 0);
    addWarningView();
    addTabsControlView();
    updateFixedSize();
    switchToController(networkViewController(), false);
    registerForNotifications();
}

QWidget *RCMainViewController::makeHeaderFields()
{
    auto *fields = new QWidget(m_headerView);
    fields->setObjectName(QStringLiteral("headerFields"));

    m_headerTitleTextField = new RCLinkTextField(fields);
    m_headerTitleTextField->setObjectName(QStringLiteral("headerTitleTextField"));
    QFont titleFont = m_headerTitleTextField->font();
    titleFont.setPixelSize(15);
    titleFont.setBold(true);
    m_headerTitleTextField->setFont(titleFont);
    QPalette titleColours = m_headerTitleTextField->palette();
    titleColours.setColor(QPalette::WindowText, linkText);
    m_headerTitleTextField->setPalette(titleColours);
    m_headerTitleTextField->setText(RCLocalizedString("RouterConsoleTitle"));
    m_headerTitleTextField->setToolTip(RCLocalizedString("RouterConsoleToolTip"));
    m_headerTitleTextField->setAccessibleDescription(RCLocalizedString("RouterConsoleToolTip"));
    m_headerTitleTextField->setDelegate(this);

    auto *layout = new QGridLayout(fields);
    layout->setContentsMargins(12, 9, 12, 8);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(1);
    layout->addWidget(m_headerTitleTextField, 0, 0, 1, 3, Qt::AlignLeft | Qt::AlignVCenter);
    layout->setRowMinimumHeight(1, 6);

    const std::array<const char *, 3> captions{"HostCaption", "VersionCaption", "UptimeCaption"};
    const std::array<QString, 3> names{QStringLiteral("hostTextField"), QStringLiteral("versionTextField"),
                                       QStringLiteral("uptimeTextField")};
    std::array<QLabel *, 3> values{};
    for (int column = 0; column < 3; ++column) {
        const auto index = static_cast<size_t>(column);
        QLabel *caption = makeField(fields, names[index] + QStringLiteral("Caption"), 10, secondaryText);
        caption->setText(RCLocalizedString(captions[index]));
        values[index] = makeField(fields, names[index], 12, primaryText);
        values[index]->setAccessibleName(caption->text());
        layout->addWidget(caption, 2, column);
        layout->addWidget(values[index], 3, column);
    }
    // The host gets the widest column: names are longer than versions and uptimes.
    layout->setColumnStretch(0, 5);
    layout->setColumnStretch(1, 3);
    layout->setColumnStretch(2, 3);
    m_hostTextField = values[0];
    m_versionTextField = values[1];
    m_uptimeTextField = values[2];
    return fields;
}

void RCMainViewController::addWarningView()
{
    // The banner sits just below the header's bottom edge as loaded, out of sight until the header grows.
    m_notificationView = new RCNotificationView(m_headerView);
    m_notificationView->setObjectName(QStringLiteral("notificationView"));
    m_notificationView->setGeometry(0, headerBaseHeight, defaultContentWidth, notificationViewHeight);
}

void RCMainViewController::addTabsControlView()
{
    m_tabsControl = new RCTabsControl(QRect(QPoint(0, 0), QSize(defaultContentWidth, tabsControlHeight)),
                                      m_tabsControlPlaceholderView);
    m_tabsControl->setObjectName(QStringLiteral("tabsControl"));
    m_tabsControl->setAccessibleName(RCLocalizedString("TabsAccessibleName"));
    m_tabsControl->setSegmentCount(3);
    const std::array<const char *, 3> labels{"Network", "Peers", "Control"};
    const std::array<QString, 3> images{QStringLiteral("Network"), QStringLiteral("Peers"),
                                        QStringLiteral("Preferences")};
    for (qint64 segment = 0; segment < 3; ++segment) {
        const auto index = static_cast<size_t>(segment);
        m_tabsControl->setLabel(RCLocalizedString(labels[index]), segment);
        m_tabsControl->setImage(QIcon(QStringLiteral(":/images/%1.svg").arg(images[index])), segment);
    }
    connect(m_tabsControl, &RCTabsControl::action, this, &RCMainViewController::tabsControlAction);
    m_tabsControl->setSelectedSegment(0);
}

void RCMainViewController::registerForNotifications()
{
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
    if (m_representedObject) {
        disconnect(m_representedObject, nullptr, this, nullptr);
        if (m_representedObject != router && m_updating)
            m_representedObject->cancelPeriodicRouterInfoTask();
    }
    if (m_representedObject != router)
        m_commandAsked = 0;
    m_representedObject = router;
    if (router) {
        connect(router, &RCRouter::activeChanged, this, &RCMainViewController::routerActiveChanged);
        connect(router, &RCRouter::lifecycleStatusChanged, this, &RCMainViewController::routerLifecycleStatusChanged);
        connect(router, &RCRouter::routerKindChanged, this, &RCMainViewController::updateGUI);
        // A session that is already active while the window is open is polled at once.
        if (m_updating && router->isActive())
            postPeriodicRouterInfoTask();
    }
    if (m_currentController)
        m_currentController->setRepresentedObject(router);
    updateGUI();
}

void RCMainViewController::windowWillShow()
{
    updateGUI();
    if (m_currentController)
        m_currentController->updateGUI();
}

void RCMainViewController::startUpdating()
{
    qCInfo(lcMainView) << "Start updating";
    m_updating = true;
    restartUiUpdateTimer();
    if (m_currentController)
        m_currentController->startUpdatingGUI();
    postPeriodicRouterInfoTask();
}

void RCMainViewController::stopUpdating()
{
    qCInfo(lcMainView) << "Stop updating";
    m_updating = false;
    delete m_uiUpdateTimer;
    m_uiUpdateTimer = nullptr;
    if (m_currentController)
        m_currentController->stopUpdatingGUI();
    if (m_representedObject)
        m_representedObject->cancelPeriodicRouterInfoTask();
}

void RCMainViewController::postPeriodicRouterInfoTask()
{
    if (!m_representedObject)
        return;
    // The pool keeps every task it is given; one recurring poll is enough however often the window shows.
    m_representedObject->cancelPeriodicRouterInfoTask();
    m_representedObject->postPeriodicRouterInfoUpdateTask();
}

void RCMainViewController::routerActiveChanged(bool active)
{
    if (!active || !m_updating)
        return;
    // The session announces Active before its task pool exists and drops tasks posted until then, so the
    // poll is posted once the state change has finished.
    const QPointer<RCRouter> router = qobject_cast<RCRouter *>(sender());
    QTimer::singleShot(0, this, [this, router] {
        if (m_updating && router && router == m_representedObject && router->isActive())
            postPeriodicRouterInfoTask();
    });
}

void RCMainViewController::routerLifecycleStatusChanged(qint64 status)
{
    // Remembered past the session's loss of the router (status -1), so the banner can say it was asked for;
    // forgotten once the session is active again.
    if (status >= 0)
        m_commandAsked = status;
    updateGUI();
}

void RCMainViewController::restartUiUpdateTimer()
{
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

void RCMainViewController::updateGUI()
{
    updateHost();
    updateVersion();
    updateUptime();
    updateNotificationView();
    // What a session that is not active still holds is its last view of the router: shown, but dimmed.
    const bool stale = m_representedObject && !m_representedObject->isActive();
    for (QLabel *field : {m_hostTextField, m_versionTextField, m_uptimeTextField}) {
        QPalette colours = field->palette();
        colours.setColor(QPalette::WindowText, stale ? staleText : primaryText);
        field->setPalette(colours);
    }
}

bool RCMainViewController::isShowingStaleHeader() const
{
    return m_versionTextField->palette().color(QPalette::WindowText) == staleText;
}

void RCMainViewController::updateHost()
{
    const RCRouter *router = m_representedObject;
    m_hostTextField->setText(router ? router->connectionSettings().host().value_or(QString()) : QString());
}

void RCMainViewController::updateVersion()
{
    const RCRouterInfo *info = m_representedObject ? m_representedObject->routerInfo() : nullptr;
    m_versionTextField->setText(info ? info->routerVersion().value_or(QString()) : QString());
}

void RCMainViewController::updateUptime()
{
    const RCRouterInfo *info = m_representedObject ? m_representedObject->routerInfo() : nullptr;
    // A router out of reach has no uptime we know of: it may be down, and a count running on would say it is up.
    const bool current = info && m_representedObject->isActive();
    const double uptime = current ? info->estimatedRouterUptime() : 0;
    m_uptimeTextField->setToolTip(QString());
    if (current && info->hasImpossibleValueForKey(QStringLiteral("i2p.router.uptime"))) {
        m_uptimeTextField->setText(QStringLiteral("\u2013"));
        m_uptimeTextField->setToolTip(RCLocalizedString("ImpossibleValueFromRouter"));
    } else if (uptime > 0) {
        m_uptimeTextField->setText(uptimeStringForInterval(uptime));
    } else {
        m_uptimeTextField->clear();
    }
}

QString RCMainViewController::uptimeStringForInterval(double interval) const
{
    const char *unit = "kSecondsShortAbbr";
    double count = interval;
    if (interval >= 86400) {
        unit = "kDaysShortAbbr";
        count = interval / 86400;
    } else if (interval >= 3600) {
        unit = "kHoursShortAbbr";
        count = interval / 3600;
    } else if (interval >= 60) {
        unit = "kMinutesShortAbbr";
        count = interval / 60;
    }
    // Truncated toward zero to a 32-bit count; a value beyond its range (or not a number) is held at the edge.
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    const qint32 whole = std::isnan(count) ? 0 : static_cast<qint32>(std::clamp(std::trunc(count), lowest, highest));
    return QStringLiteral("%1 %2").arg(whole).arg(RCLocalizedString(unit));
}

void RCMainViewController::updateNotificationView()
{
    RCRouterStatusText::Message message;
    const RCRouter *router = m_representedObject;
    // While the session is not active, its router information is old news: the banner says why it is not,
    // at once, instead of the status the router reported last.
    const bool active = router && router->isActive();
    const bool restartAsked = m_commandAsked == 1 || m_commandAsked == 2;
    const bool shutdownAsked = m_commandAsked == 3 || m_commandAsked == 4;
    const auto errorMessage = [&] {
        RCRouterStatusText::Message error = RCRouterStatusText::messageForError(*router->lastError());
        // A refused password that was the stock one only because the stored one could not be read.
        if (router->keyringWasLocked() && router->lastError()->domain() == RCJsonRpcErrorDomain)
            error.text = error.text.value_or(QString()) + QLatin1Char(' ') + RCLocalizedString("KeyringWasLocked");
        return error;
    };
    if (router && !active && (restartAsked || shutdownAsked)) {
        message.style = RCNotificationView::styleWarning;
        message.text =
            RCLocalizedString(shutdownAsked ? "RouterShutDownFromQuillmere" : "RouterRestartingFromQuillmere");
    } else if (router && !active && router->lastError()) {
        message = errorMessage();
    } else if (router && router->routerInfo()) {
        message = RCRouterStatusText::messageForRouterInfo(*router->routerInfo(), router->routerKind());
    } else if (router && router->lastError()) {
        message = errorMessage();
    }
    setNotificationMessage(message.text, message.style);
}

void RCMainViewController::setNotificationMessage(const std::optional<QString> &message, quint64 style)
{
    m_notificationView->setMessage(message);
    m_notificationView->setNotificationStyle(style);
    const bool warning = style == 0 || style == 2;
    const bool show = message && !message->isEmpty() && !(m_preferences.showNotificationsType() == 1 && !warning);
    showNotification(show, true);
}

void RCMainViewController::showNotification(bool show, bool animate)
{
    if (show != m_notificationViewVisible)
        toggleNotificationView(animate);
}

void RCMainViewController::toggleNotificationView(bool animate)
{
    const int delta = m_notificationViewVisible ? -m_notificationView->height() : m_notificationView->height();
    m_headerViewHeightConstant += delta;
    // A hidden window has nothing to show an animation on: it takes its new height at once.
    this->animate(m_headerAnimation, m_headerViewHeightConstant, animate && isVisible());
    m_notificationViewVisible = !m_notificationViewVisible;
}

void RCMainViewController::animate(QPropertyAnimation *animation, const QVariant &to, bool animated)
{
    animation->stop();
    if (!animated) {
        setProperty(animation->propertyName().constData(), to);
        return;
    }
    animation->setStartValue(property(animation->propertyName().constData()));
    animation->setEndValue(to);
    animation->start();
}

int RCMainViewController::headerViewHeight() const
{
    return m_headerView->height();
}

void RCMainViewController::setHeaderViewHeight(int height)
{
    m_headerView->setFixedHeight(height);
    updateFixedSize();
}

QSize RCMainViewController::contentContainerSize() const
{
    return m_contentContainerView->size();
}

void RCMainViewController::setContentContainerSize(QSize size)
{
    m_contentContainerView->setFixedSize(size);
    layoutContentView();
    updateFixedSize();
}

void RCMainViewController::tabsControlAction(RCTabsControl *sender)
{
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
    if (controller->parentWidget() != m_contentContainerView)
        controller->setParent(m_contentContainerView);
    controller->resize(viewSize(controller));
    m_currentController = controller;
    layoutContentView();
    controller->show();
    controller->setRepresentedObject(m_representedObject);
    controller->didMoveToParentViewController(this);

    m_contentContainerSizeConstant = controller->size();
    this->animate(m_contentAnimation, m_contentContainerSizeConstant, animate && isVisible());
}

void RCMainViewController::layoutContentView()
{
    // The tab keeps its own size, held at the container's bottom-left corner while the container resizes.
    if (RCViewController *current = m_currentController)
        current->move(0, m_contentContainerView->height() - current->height());
}

RCNetworkViewController *RCMainViewController::networkViewController()
{
    if (!m_networkViewController) {
        m_networkViewController = new RCNetworkViewController(m_notificationCenter, m_contentContainerView);
        m_networkViewController->setObjectName(QStringLiteral("Network"));
        m_networkViewController->hide();
    }
    return m_networkViewController;
}

RCPeersViewController *RCMainViewController::peersViewController()
{
    if (!m_peersViewController) {
        m_peersViewController = new RCPeersViewController(m_notificationCenter, m_contentContainerView);
        m_peersViewController->setObjectName(QStringLiteral("Peers"));
        m_peersViewController->hide();
    }
    return m_peersViewController;
}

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
    if (!m_representedObject)
        return {};
    const RCRouterConnectionSettings &settings = m_representedObject->connectionSettings();
    const QString host = settings.host().value_or(QString());
    quint64 port = settings.consolePort();
    if (port == RCRouterConnectionSettings::consolePortNumber &&
        m_representedObject->routerKind() == RCRouterKind::I2pd)
        port = i2pdConsolePort;
    if (host.isEmpty() || port == 0 || port > 65535)
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host, QUrl::StrictMode);
    url.setPort(static_cast<int>(port));
    // A host that is no host name or address (a path, a user part, spaces) leaves the address invalid.
    if (!url.isValid() || url.host().isEmpty())
        return {};
    return url;
}

void RCMainViewController::clickableTextFieldMouseDown(RCLinkTextField * /*textField*/)
{
    const QUrl url = routerConsoleURL();
    if (!url.isValid()) {
        qCWarning(lcMainView) << "No valid router console address to open";
        return;
    }
    if (m_urlOpener && !m_urlOpener(url))
        qCWarning(lcMainView).noquote() << "Could not open the router console at" << url.toDisplayString();
    if (m_delegate)
        m_delegate->mainViewControllerShouldDismissWindow(this);
}

void RCMainViewController::updateFixedSize()
{
    const QSize content = m_contentContainerView->size();
    const int width = content.width() > 0 ? content.width() : defaultContentWidth;
    const int headerHeight = m_headerView->height();
    const QSize size(width, headerHeight + tabsControlHeight + content.height());
    const bool changed = size != this->size() || minimumSize() != size || maximumSize() != size;
    setFixedSize(size);

    m_backgroundView->setGeometry(0, 0, width, size.height());
    m_headerView->setGeometry(0, 0, width, headerHeight);
    if (QWidget *fields =
            m_headerView->findChild<QWidget *>(QStringLiteral("headerFields"), Qt::FindDirectChildrenOnly))
        fields->setGeometry(0, 0, width, headerBaseHeight);
    m_notificationView->setGeometry(0, headerBaseHeight, width, notificationViewHeight);
    m_tabsControlPlaceholderView->setGeometry(0, headerHeight, width, tabsControlHeight);
    m_tabsControl->setGeometry(m_tabsControlPlaceholderView->rect());
    m_contentContainerView->move(0, headerHeight + tabsControlHeight);
    if (changed)
        emit preferredSizeChanged(size);
}

void RCMainViewController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_backgroundView->setGeometry(rect());
}
