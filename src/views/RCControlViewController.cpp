// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCControlViewController.h"

#include "platform/RCLocalizedString.h"
#include "session/RCRouter.h"
#include "views/RCContentView.h"
#include "views/RCControlButton.h"
#include "views/RCTabStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Turns the session's lifecycle status into two buttons and their clicks into router commands.
// Signals of the router lead to updateButtons, which looks up a pair of states, stores the two
// actions and dresses the buttons. A click passes the stored action to buttonClicked, which either
// performs it at once or, for a shutdown, parks it in m_pendingConfirmation and shows the second
// page of the stack. From there the action is either confirmed and performed or dropped, and both
// ways go through dismissConfirmation.
struct ButtonState
{
    const char *titleKey;
    // Also read by updateButtons to tell whether button 1 stands for a restart, whatever its
    // action is.
    const char *imageName;
    // None makes a click do nothing, and it never matches a shutdown that waits for confirmation.
    RCControlViewController::Action action;
    // Only a first choice: updateButtons clears it for a restart the router does not support.
    bool enabled;
};

using Action = RCControlViewController::Action;

// Button 1 and button 2 for a lifecycle status.
std::pair<ButtonState, ButtonState> buttonStates(RCLifecycleStatus status)
{
    // No default branch, so a compiler can warn when a new status is not handled here.
    switch (status) {
    case RCLifecycleStatus::Idle:
        return {{RCLocalizableKey("Restart"), "Restart", Action::RestartGracefully, true},
                {RCLocalizableKey("Shutdown"), "Shutdown", Action::ShutdownGracefully, true}};
    case RCLifecycleStatus::RestartingGracefully:
        // The control API has no command that calls a restart or shutdown off, so the cancel button shows
        // what cannot be done rather than promising it.
        return {{RCLocalizableKey("RestartImmediately"), "Restart", Action::RestartImmediately, true},
                {RCLocalizableKey("CancelRestart"), "Cancel", Action::CancelRestart, false}};
    case RCLifecycleStatus::ShuttingDownGracefully:
        return {{RCLocalizableKey("ShutdownImmediately"), "Shutdown", Action::ShutdownImmediately, true},
                {RCLocalizableKey("CancelShutdown"), "Cancel", Action::CancelShutdown, false}};
    case RCLifecycleStatus::Inactive:
    case RCLifecycleStatus::Restarting:
    case RCLifecycleStatus::ShuttingDown:
        break;
    }
    // While there is no running router to command, or a stop is already under way, the usual
    // titles stay visible but both buttons are disabled and carry no action.
    return {{RCLocalizableKey("Restart"), "Restart", Action::None, false},
            {RCLocalizableKey("Shutdown"), "Shutdown", Action::None, false}};
}

bool needsConfirmation(Action action)
{
    // Restarts, graceful or immediate, are sent without a question.
    return action == Action::ShutdownGracefully || action == Action::ShutdownImmediately;
}

} // namespace

RCControlViewController::RCControlViewController(QWidget *parent)
    : RCViewController(parent)
{
    // The widgets have to exist first, as both following calls dereference them.
    loadLayout();
    m_contentView->setColorType(3);
    updateGUI();
}

RCControlViewController::~RCControlViewController() = default;

void RCControlViewController::loadLayout()
{
    auto *rootLayout = new QVBoxLayout(this);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    m_contentView = new RCContentView(this);
    rootLayout->addWidget(m_contentView);

    auto *layout = new QVBoxLayout(m_contentView);
    layout->setContentsMargins(14, 14, 14, 12);
    m_pages = new QStackedWidget(m_contentView);
    layout->addWidget(m_pages);

    // This page is added first and so has index 0, which dismissConfirmation relies on.
    auto *buttonsPage = new QWidget(m_pages);
    auto *buttons = new QHBoxLayout(buttonsPage);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(12);
    m_actionButton1 = new RCControlButton(buttonsPage);
    m_actionButton2 = new RCControlButton(buttonsPage);
    buttons->addWidget(m_actionButton1);
    buttons->addWidget(m_actionButton2);
    // The member is read at the time of the click, so updateButtons can change what a button does
    // without connecting it again.
    connect(m_actionButton1, &QPushButton::clicked, this, [this] { buttonClicked(m_action1); });
    connect(m_actionButton2, &QPushButton::clicked, this, [this] { buttonClicked(m_action2); });
    m_pages->addWidget(buttonsPage);

    // Index 1 in the stack, the page buttonClicked switches to.
    auto *confirmationPage = new QWidget(m_pages);
    auto *confirmation = new QVBoxLayout(confirmationPage);
    confirmation->setContentsMargins(0, 0, 0, 0);
    confirmation->setSpacing(8);
    m_confirmationTextField = new QLabel(confirmationPage);
    m_confirmationTextField->setWordWrap(true);
    m_confirmationTextField->setAlignment(Qt::AlignCenter);
    RCTabStyle::setTextColor(m_confirmationTextField, RCTabStyle::valueColor());
    // The stretch factor gives spare height to the question and keeps the answers at the bottom.
    confirmation->addWidget(m_confirmationTextField, 1);
    auto *answers = new QHBoxLayout;
    answers->setSpacing(12);
    m_keepRunningButton = new RCControlButton(confirmationPage);
    m_keepRunningButton->customSetTitle(RCLocalizedString("KeepRunning"), Qt::white);
    m_confirmButton = new RCControlButton(confirmationPage);
    answers->addWidget(m_keepRunningButton);
    answers->addWidget(m_confirmButton);
    confirmation->addLayout(answers);
    connect(m_keepRunningButton, &QPushButton::clicked, this, &RCControlViewController::dismissConfirmation);
    connect(m_confirmButton, &QPushButton::clicked, this, &RCControlViewController::confirmPendingAction);
    m_pages->addWidget(confirmationPage);
}

QSize RCControlViewController::sizeHint() const
{
    // The width is fixed; the height grows with the layout but does not fall below 104.
    return QSize(300, std::max(104, layout()->sizeHint().height()));
}

void RCControlViewController::setRepresentedObject(RCRouter *router)
{
    // Comes before the switch: a question asked about the previous router must not be answered
    // with a command to the new one.
    dismissConfirmation();
    RCViewController::setRepresentedObject(router);
    m_observation = std::make_unique<QObject>();
    if (router) {
        connect(router, &RCRouter::activeChanged, m_observation.get(), [this] { updateButtons(); });
        connect(router, &RCRouter::lifecycleStatusChanged, m_observation.get(), [this] { updateButtons(); });
        connect(router, &RCRouter::routerKindChanged, m_observation.get(), [this] { updateButtons(); });
    }
}

void RCControlViewController::updateGUI()
{
    RCViewController::updateGUI();
    updateButtons();
}

void RCControlViewController::updateButtons()
{
    RCRouter *router = representedObject();
    // Without a session there is nobody to send a command to.
    const RCLifecycleStatus status = router ? router->lifecycleStatus() : RCLifecycleStatus::Inactive;
    auto [state1, state2] = buttonStates(status);
    // A router that cannot restart itself is not offered a restart; the tooltip says why.
    const bool restartUnsupported = router && !router->canRestartRouter();
    // This has to happen before the states are applied below, both to the button and to the check
    // of the pending question.
    if (restartUnsupported &&
        (state1.action == Action::RestartGracefully || state1.action == Action::RestartImmediately))
        state1.enabled = false;
    // The image name is compared rather than the action, because in the inactive states the button
    // still shows a restart while its action is None. During a graceful shutdown button 1 shows
    // "Shutdown" and gets no tooltip.
    m_actionButton1->setToolTip(restartUnsupported && QLatin1String(state1.imageName) == QLatin1String("Restart")
                                    ? RCLocalizedString("kRouterCannotRestart")
                                    : QString());
    m_action1 = state1.action;
    m_action2 = state2.action;
    m_actionButton1->setEnabled(state1.enabled);
    m_actionButton2->setEnabled(state2.enabled);
    m_actionButton1->setImageName(QLatin1String(state1.imageName));
    m_actionButton2->setImageName(QLatin1String(state2.imageName));
    m_actionButton1->customSetTitle(RCLocalizedString(state1.titleKey), Qt::white);
    m_actionButton2->customSetTitle(RCLocalizedString(state2.titleKey), Qt::white);

    // A confirmation whose command the buttons no longer offer would send something the user cannot see.
    const bool stillOffered = (m_pendingConfirmation == m_action1 && state1.enabled) ||
                              (m_pendingConfirmation == m_action2 && state2.enabled);
    // For example, ShutdownGracefully waits for an answer while the status moves from Idle to
    // ShuttingDownGracefully. The buttons now offer ShutdownImmediately and a disabled
    // CancelShutdown, neither matches, and the question is withdrawn.
    if (m_pendingConfirmation != Action::None && !stillOffered)
        dismissConfirmation();
}

void RCControlViewController::buttonClicked(Action action)
{
    if (!needsConfirmation(action)) {
        perform(action);
        return;
    }
    // Set before the page is shown; from here on updateButtons watches whether the action is still
    // on offer.
    m_pendingConfirmation = action;
    // Only the two shutdown actions get this far, so false means ShutdownImmediately.
    const bool graceful = action == Action::ShutdownGracefully;
    m_confirmationTextField->setText(
        RCLocalizedString(graceful ? "ConfirmShutdownGracefully" : "ConfirmShutdownImmediately"));
    m_confirmButton->customSetTitle(RCLocalizedString(graceful ? "ConfirmShutdown" : "ShutdownImmediately"), Qt::white);
    // Read before the page changes, since hiding a page takes the focus away from the buttons on
    // it.
    const bool hadFocus = m_pages->currentWidget()->isAncestorOf(QApplication::focusWidget());
    m_pages->setCurrentIndex(1);
    // A keyboard user lands on the harmless answer, so a second Space or Return keeps the router running.
    if (hadFocus)
        m_keepRunningButton->setFocus(Qt::TabFocusReason);
}

void RCControlViewController::confirmPendingAction()
{
    // Copied first, because dismissConfirmation resets the member to None. With nothing pending,
    // perform gets None and sends nothing.
    const Action action = m_pendingConfirmation;
    dismissConfirmation();
    perform(action);
}

void RCControlViewController::dismissConfirmation()
{
    m_pendingConfirmation = Action::None;
    // The stack is null until loadLayout has built it.
    if (!m_pages)
        return;
    const bool hadFocus = m_pages->currentWidget()->isAncestorOf(QApplication::focusWidget());
    m_pages->setCurrentIndex(0);
    // While idle, button 2 is the shutdown button that raised the question. During a graceful
    // shutdown it is the disabled cancel button, which cannot take the focus.
    if (hadFocus && m_actionButton2->isEnabled())
        m_actionButton2->setFocus(Qt::TabFocusReason);
}

void RCControlViewController::hideEvent(QHideEvent *event)
{
    // A question left open while the window was closed would greet the user out of context.
    dismissConfirmation();
    RCViewController::hideEvent(event);
}

void RCControlViewController::perform(Action action)
{
    switch (action) {
    case Action::None:
    // Shown, never enabled: nothing to send.
    case Action::CancelRestart:
    case Action::CancelShutdown:
        break;
    case Action::RestartGracefully:
        restartGracefully();
        break;
    case Action::RestartImmediately:
        restartImmediately();
        break;
    case Action::ShutdownGracefully:
        shutdownGracefully();
        break;
    case Action::ShutdownImmediately:
        shutdownImmediately();
        break;
    }
}

void RCControlViewController::restartGracefully()
{
    // The session is looked up at the moment of sending; without one the request is dropped. The
    // three methods below do the same.
    if (RCRouter *router = representedObject())
        router->restartRouterGracefully(true);
}

void RCControlViewController::restartImmediately()
{
    if (RCRouter *router = representedObject())
        router->restartRouterGracefully(false);
}

void RCControlViewController::shutdownGracefully()
{
    if (RCRouter *router = representedObject())
        router->shutdownRouterGracefully(true);
}

void RCControlViewController::shutdownImmediately()
{
    if (RCRouter *router = representedObject())
        router->shutdownRouterGracefully(false);
}
