// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>

class QUrl;

// Tells the user that an address or document could not be opened (no browser, or the desktop's opener
// failed), with the address to copy into a browser by hand. It does not wait for an answer: the window the
// user came from may close meanwhile, the message stays until dismissed.
class RCOpenFailureAlert : public QMessageBox
{
    Q_OBJECT

public:
    explicit RCOpenFailureAlert(const QUrl &url, QWidget *parent = nullptr);

    // Shows a new alert for `url`; it deletes itself once closed.
    static RCOpenFailureAlert *showFor(const QUrl &url);
};
