// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "prefs/RCPreferencesWindowController.h"
#include "prefs/RCPrefsGeneralViewController.h"
#include "session/RCRouterManager.h"
#include "settings/RCPreferences.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include "RCRouterTestFixture.h"
#include "RCTestHome.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <memory>

// The preferences window over a router manager on temporary files, an in-memory keyring and a scripted
// router (or, with `network` left out, the real network and a router of the test's own).
struct RCPrefsTestFixture : RCRouterTestFixture
{
    RCTestHome home;
    RCPreferences preferences;
    RCRouterConnectionSettingsDatabase database{home.path() + QStringLiteral("/KnownRouterSettings.plist"),
                                                &credentials};
    std::unique_ptr<RCRouterManager> manager;
    int didSet = 0;

    explicit RCPrefsTestFixture(bool scriptedNetwork = true)
    {
        database.readSettings();
        manager = std::make_unique<RCRouterManager>(preferences, database, &credentials,
                                                    scriptedNetwork ? &network : nullptr, &center);
        center.addObserver(&observer, RCManagerDidSetRouterNotification, [this](QObject *sender) {
            if (sender == manager.get())
                ++didSet;
        });
    }

    RCRouterManager &routerManager() { return *manager; }
};

// Types `text` over the field's content, as a user selecting all and typing would.
inline void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

// Whether the window has finished growing or shrinking to its pane: no resize animation under way once the
// layout requests already made have been handled.
inline bool resizeSettled(RCPreferencesWindowController &window)
{
    QCoreApplication::sendPostedEvents();
    const auto animations = window.findChildren<QAbstractAnimation *>();
    return std::none_of(animations.cbegin(), animations.cend(), [](const QAbstractAnimation *animation) {
        return animation->state() == QAbstractAnimation::Running;
    });
}

// Shows the window and waits until it is the active one, so focus moves as it does for a user.
inline bool showAndActivate(RCPreferencesWindowController &window)
{
    window.showWindow();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
