// SPDX-License-Identifier: GPL-3.0-or-later
#include "prefs/RCPreferencesWindowController.h"

#include "platform/RCLocalizedString.h"
#include "prefs/RCPrefsGeneralViewController.h"
#include "prefs/RCToolbar.h"

#include "ui_Preferences.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>

const QString RCPreferencesWindowController::generalItemIdentifier = QStringLiteral("General");

RCPreferencesWindowController::RCPreferencesWindowController(RCPreferences &preferences, RCRouterManager &routerManager,
                                                             RCRouterConnectionSettingsDatabase &database,
                                                             RCCredentialStore *credentialStore,
                                                             RCNotificationCenter *notificationCenter, QWidget *parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::Preferences>())
    , m_preferences(preferences)
    , m_routerManager(routerManager)
    , m_database(database)
    , m_credentialStore(credentialStore)
    , m_notificationCenter(notificationCenter)
{
    m_ui->setupUi(this);
    // A pane taller than the screen (a large scale, long errors) scrolls instead of pushing the window's
    // bottom off the screen.
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("prefScrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    // Not a stop of its own for the keyboard: Tab goes to the pane's controls and scrolls them into view.
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidget(takeCentralWidget());
    setCentralWidget(scrollArea);
    m_ui->generalItem->setIcon(QIcon(QStringLiteral(":/images/PreferencesGeneral.svg")));
    m_ui->toolbar->setDelegate(this);
    localizeTexts();
    // Closing only hides the window: it is kept, with its selected pane, for the rest of the run.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *closeShortcut = new QShortcut(QKeySequence::Close, this);
    connect(closeShortcut, &QShortcut::activated, this, &QWidget::close);
    // Escape is Cancel: the text being typed is dropped, what was already applied stays.
    auto *cancelShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(cancelShortcut, &QShortcut::activated, this, &RCPreferencesWindowController::dropEditsAndClose);
}

RCPreferencesWindowController::~RCPreferencesWindowController() = default;

void RCPreferencesWindowController::localizeTexts()
{
    setWindowTitle(RCLocalizedString("PreferencesWindowTitle") + QStringLiteral("[*]"));
    setAccessibleName(RCLocalizedString("PreferencesWindowTitle"));
    m_ui->generalItem->setText(RCLocalizedString("PrefsGeneralItem"));
    m_ui->generalItem->setToolTip(RCLocalizedString("PrefsGeneralItemToolTip"));
}

RCToolbar *RCPreferencesWindowController::toolbar() const
{
    return m_ui->toolbar;
}

QScrollArea *RCPreferencesWindowController::scrollArea() const
{
    return static_cast<QScrollArea *>(centralWidget());
}

QWidget *RCPreferencesWindowController::prefContainerView() const
{
    return m_ui->prefContainerView;
}

void RCPreferencesWindowController::showWindow()
{
    const bool wasHidden = !isVisible() && !isMinimized();
    if (toolbar()->selectedItemIdentifier().isEmpty()) {
        const QList<QAction *> items = toolbar()->items();
        if (!items.isEmpty())
            toolbar()->setSelectedItemIdentifier(RCToolbar::identifierOfItem(items.first()));
    }
    // Laid out for what the pane holds now: its texts may have changed while the window was hidden.
    if (m_shownController)
        updateMainWindowSizeWithCtrlView(QRect(m_shownController->pos(), m_shownController->preferredViewSize()),
                                         false);
    // Centred once the first pane has given the window its size.
    if (wasHidden) {
        const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            // Centred; a window as tall as the screen allows goes to its top, so its frame's bottom stays on it
            // too.
            const QRect available = screen->availableGeometry();
            QPoint origin = available.center() - rect().center();
            const int framedHeight = height() + frameHeight();
            origin.setY(std::max(available.top(), std::min(origin.y(), available.bottom() + 1 - framedHeight)));
            move(origin);
        }
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    // No control in editing: the pane's first switch, not a text field, takes the focus, and shows it so a
    // keyboard user sees where it is.
    QWidget *first = m_shownController ? m_shownController->initialFirstResponder() : nullptr;
    if (first) {
        first->setFocus(Qt::TabFocusReason);
        setAttribute(Qt::WA_KeyboardFocusChange);
    } else
        prefContainerView()->setFocus(Qt::OtherFocusReason);
    raise();
    activateWindow();
}

bool RCPreferencesWindowController::windowShouldClose()
{
    // Ending the editing hands the focused field's text to its pane, which writes it.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    RCPrefsBaseViewController *pane = currentSelectedController();
    if (!pane)
        return true;
    if (!pane->endEditing())
        return false;
    const QVariantMap request{
        {RCPrefsBaseViewController::operationCodeKey, RCPrefsBaseViewController::operationCloseWindow}};
    if (pane->tabWillClose(request))
        return true;
    m_closingTabContextInfo = request;
    return false;
}

void RCPreferencesWindowController::closeEvent(QCloseEvent *event)
{
    if (m_closingImmediately || windowShouldClose()) {
        event->accept();
        emit windowDidClose();
    } else
        event->ignore();
}

QMenu *RCPreferencesWindowController::createPopupMenu()
{
    return nullptr; // the panes' toolbar cannot be hidden
}

void RCPreferencesWindowController::dropEditsAndClose()
{
    // A field hands its text to its pane when it loses the focus; here it loses it silently.
    if (QWidget *focused = focusWidget()) {
        const QSignalBlocker blocker(focused);
        focused->clearFocus();
    }
    closeWindowImmediately();
}

void RCPreferencesWindowController::closeWindowImmediately()
{
    m_closingImmediately = true;
    close();
    m_closingImmediately = false;
    if (RCPrefsBaseViewController *pane = currentSelectedController()) {
        pane->setEdited(false);
        pane->loadDefaultValues();
    }
}

bool RCPreferencesWindowController::willSelectItemWithIdentifier(const QString &identifier)
{
    const QVariantMap request{
        {RCPrefsBaseViewController::operationCodeKey, RCPrefsBaseViewController::operationSelectPane},
        {RCPrefsBaseViewController::operationParamKey, identifier}};
    RCPrefsBaseViewController *pane = currentSelectedController();
    if (pane && !pane->tabWillClose(request)) {
        m_closingTabContextInfo = request;
        return false;
    }
    switchToPrefsWithController(controllerForItemWithIdentifier(identifier));
    return true;
}

void RCPreferencesWindowController::switchToPrefsWithController(RCPrefsBaseViewController *controller)
{
    if (!controller)
        return;
    controller->loadDefaultValues();
    QLayout *container = prefContainerView()->layout();
    if (m_shownController) {
        m_shownController->hide();
        container->removeWidget(m_shownController);
    }
    container->addWidget(controller);
    controller->show();
    m_shownController = controller;
    container->activate();
    updateMainWindowSizeWithCtrlView(QRect(controller->pos(), controller->preferredViewSize()), true);
    controller->didSelectTab();
}

QSize RCPreferencesWindowController::windowSizeForPane(const QSize &paneSize, bool *scrolls) const
{
    // The window's own parts (the toolbar) around the container, whatever the style makes of them.
    layout()->activate();
    const QSize chrome = layout()->sizeHint() - centralWidget()->sizeHint();
    QSize size(std::max(paneSize.width() + chrome.width(), toolbar()->sizeHint().width()),
               paneSize.height() + chrome.height());
    const QRect available = availableGeometry();
    if (scrolls)
        *scrolls = false;
    if (available.isValid() && size.height() + frameHeight() > available.height()) {
        // Taller than the screen: as tall as it has room for, with the scroll bar beside the pane.
        size.setHeight(std::max(available.height() - frameHeight(), chrome.height() + minimumScrolledPaneHeight));
        size.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        if (scrolls)
            *scrolls = true;
    }
    return size;
}

QRect RCPreferencesWindowController::availableGeometry() const
{
    const QScreen *screen = isVisible() ? this->screen() : nullptr;
    if (!screen)
        screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

int RCPreferencesWindowController::frameHeight() const
{
    // The window manager's frame around the window: known once it is shown, a title bar's worth before.
    const int height = frameGeometry().height() - geometry().height();
    return height > 0 ? height : estimatedTitleBarHeight;
}

void RCPreferencesWindowController::keepOnScreen(const QSize &target)
{
    const QRect available = availableGeometry();
    if (!isVisible() || !available.isValid())
        return;
    // A window that grows downwards past the screen's bottom moves up as far as it must, no further.
    const int bottom = frameGeometry().top() + target.height() + frameHeight() - 1;
    if (bottom > available.bottom())
        move(pos().x(), std::max(available.top(), pos().y() - (bottom - available.bottom())));
}

void RCPreferencesWindowController::updateMainWindowSizeWithCtrlView(const QRect &frame, bool animate)
{
    bool scrolls = false;
    const QSize target = windowSizeForPane(frame.size(), &scrolls);
    // Scrolling only where the screen is too short: elsewhere a scroll bar would take width from the pane,
    // whose wrapped texts would then need more height than the window has.
    scrollArea()->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    keepOnScreen(target);
    if (m_resizeAnimation)
        m_resizeAnimation->stop();
    // The pane's size is the window's least size, never its only one: the user may enlarge it, and a
    // taller pane (a longer text at a larger font) always finds room. Resizing keeps the window's top-left
    // corner, and so its top edge, where it is.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (!animate || !isVisible() || size() == target) {
        setMinimumSize(target);
        resize(target);
        return;
    }
    // Shrinking animates from the current size, so the least size follows only once there.
    setMinimumSize(target.boundedTo(size()));
    auto *animation = new QPropertyAnimation(this, "size", this);
    animation->setDuration(200);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(size());
    animation->setEndValue(target);
    connect(animation, &QPropertyAnimation::finished, this, [this, target] {
        setMinimumSize(target);
        resize(target);
    });
    m_resizeAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

RCPrefsBaseViewController *RCPreferencesWindowController::controllerForItemWithIdentifier(const QString &identifier)
{
    qint64 tag = 0;
    const QList<QAction *> items = toolbar()->items();
    for (const QAction *item : items) {
        if (RCToolbar::identifierOfItem(item) == identifier)
            tag = RCToolbar::tagOfItem(item); // the last one with the identifier counts
    }
    return prefsControllerWithTag(tag);
}

RCPrefsBaseViewController *RCPreferencesWindowController::prefsControllerWithTag(qint64 tag)
{
    return tag == 0 ? generalPrefsCtrl() : nullptr;
}

RCPrefsBaseViewController *RCPreferencesWindowController::currentSelectedController()
{
    return controllerForItemWithIdentifier(toolbar()->selectedItemIdentifier());
}

RCPrefsGeneralViewController *RCPreferencesWindowController::generalPrefsCtrl()
{
    if (!m_generalPrefsCtrl) {
        m_generalPrefsCtrl = allocGeneralPrefsController();
        m_generalPrefsCtrl->hide();
        m_generalPrefsCtrl->setDelegate(this);
    }
    return m_generalPrefsCtrl;
}

RCPrefsGeneralViewController *RCPreferencesWindowController::allocGeneralPrefsController()
{
    return new RCPrefsGeneralViewController(m_preferences, m_routerManager, m_database, m_credentialStore,
                                            m_notificationCenter, prefContainerView());
}

void RCPreferencesWindowController::performOperationWithCode(qint32 code, const QVariant &param)
{
    if (code == RCPrefsBaseViewController::operationSelectPane)
        toolbar()->setSelectedItemIdentifier(param.toString());
    else if (code == RCPrefsBaseViewController::operationCloseWindow)
        closeWindowImmediately();
}

void RCPreferencesWindowController::prefsEditedStatusDidChange()
{
    const RCPrefsBaseViewController *pane = m_shownController;
    setWindowModified(pane && pane->isEdited());
}

void RCPreferencesWindowController::responseTabWillClose(bool proceed, const QVariantMap &context)
{
    if (!proceed || m_closingTabContextInfo.isEmpty() || context != m_closingTabContextInfo)
        return;
    const QVariantMap request = std::exchange(m_closingTabContextInfo, {});
    performOperationWithCode(request.value(RCPrefsBaseViewController::operationCodeKey).toInt(),
                             request.value(RCPrefsBaseViewController::operationParamKey));
}

void RCPreferencesWindowController::controllerChangeViewSize(RCPrefsBaseViewController *controller,
                                                             const QSizeF &newSize)
{
    if (!controller || controller != m_shownController)
        return;
    const QRect frame(controller->pos(), newSize.toSize());
    if (windowSizeForPane(frame.size()) == minimumSize() && size().expandedTo(minimumSize()) == size())
        return; // already laid out for it
    updateMainWindowSizeWithCtrlView(frame, true);
}
