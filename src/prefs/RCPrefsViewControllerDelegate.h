// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSizeF>
#include <QVariantMap>

class RCPrefsBaseViewController;

// How a preference pane talks back to the window that shows it.
class RCPrefsViewControllerDelegate
{
public:
    virtual ~RCPrefsViewControllerDelegate() = default;

    // The pane's edited flag was set.
    virtual void prefsEditedStatusDidChange() = 0;
    // The pane's late answer to a request it refused at first; `context` is the request it was given.
    virtual void responseTabWillClose(bool proceed, const QVariantMap &context) = 0;
    // The pane wants its view to have a new size.
    virtual void controllerChangeViewSize(RCPrefsBaseViewController *controller, const QSizeF &newSize) = 0;
};
