// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/RCViewController.h"

#include <memory>

class QLabel;
class QStackedWidget;
class RCContentView;
class RCControlButton;

// The "Control" tab: restart and shut down the router. The buttons follow the session's `lifecycleStatus`;
// a shutdown asks for confirmation inside the tab before it is sent.
class RCControlViewController : public RCViewController
{
    Q_OBJECT

public:
    enum class Action
    {
        None,
        RestartGracefully,
        RestartImmediately,
        ShutdownGracefully,
        ShutdownImmediately,
        CancelRestart,
        CancelShutdown,
    };
    Q_ENUM(Action)

    explicit RCControlViewController(QWidget *parent = nullptr);
    ~RCControlViewController() override;

    QSize sizeHint() const override;

    void setRepresentedObject(RCRouter *router) override;
    void updateGUI() override;
    void updateButtons();

    // Each passes one call to the session.
    void restartGracefully();
    void restartImmediately();
    void shutdownGracefully();
    void shutdownImmediately();

    RCControlButton *actionButton1() const { return m_actionButton1; }
    RCControlButton *actionButton2() const { return m_actionButton2; }
    Action action1() const { return m_action1; }
    Action action2() const { return m_action2; }
    RCContentView *contentView() const { return m_contentView; }

    // The shutdown waiting for the user's confirmation, or None.
    Action pendingConfirmation() const { return m_pendingConfirmation; }
    QLabel *confirmationTextField() const { return m_confirmationTextField; }
    RCControlButton *confirmButton() const { return m_confirmButton; }
    RCControlButton *keepRunningButton() const { return m_keepRunningButton; }
    void confirmPendingAction();
    void dismissConfirmation();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void loadLayout();
    void buttonClicked(Action action);
    void perform(Action action);

    RCContentView *m_contentView = nullptr;
    QStackedWidget *m_pages = nullptr;
    RCControlButton *m_actionButton1 = nullptr;
    RCControlButton *m_actionButton2 = nullptr;
    QLabel *m_confirmationTextField = nullptr;
    RCControlButton *m_confirmButton = nullptr;
    RCControlButton *m_keepRunningButton = nullptr;
    Action m_action1 = Action::None;
    Action m_action2 = Action::None;
    Action m_pendingConfirmation = Action::None;
    // Owns the connections to the current session; replacing it ends every watch on the previous one.
    std::unique_ptr<QObject> m_observation;
};
