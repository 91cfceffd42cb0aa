// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

// Where the application's desktop notifications go. One notification at a time: each new one takes the
// place of the one shown before, so a flapping router leaves one bubble rather than a stack.
class RCDesktopNotifier : public QObject
{
    Q_OBJECT

public:
    struct Notification
    {
        // Upper camel-case name of what happened, e.g. "RouterLost"; not shown.
        QString kind;
        // Plain text; the notifier escapes what the desktop would read as markup.
        QString title;
        QString body;
        // A freedesktop category such as "network.disconnected", empty for none.
        QString category;
        // Offers to open the preferences, where the user can mend what went wrong.
        bool offersPreferences = false;
    };

    using QObject::QObject;

    virtual void showNotification(const Notification &notification) = 0;

signals:
    // The user chose the notification's offer to open the preferences.
    void preferencesRequested();
};
