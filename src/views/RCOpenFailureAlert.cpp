// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCOpenFailureAlert.h"

#include "platform/RCLocalizedString.h"

#include <QUrl>

RCOpenFailureAlert::RCOpenFailureAlert(const QUrl &url, QWidget *parent)
    : QMessageBox(parent)
{
    setObjectName(QStringLiteral("openFailureAlert"));
    setIcon(QMessageBox::Warning);
    setWindowTitle(RCLocalizedString("OpenFailedTitle"));
    setText(RCLocalizedString("OpenFailedTitle"));
    // A local document is named by its path, which a file manager understands; anything else by its address.
    const QString address = url.isLocalFile() ? url.toLocalFile() : url.toDisplayString();
    setInformativeText(RCLocalizedString("OpenFailedText").arg(address));
    setTextFormat(Qt::PlainText);
    // The address can be copied from here into a browser.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setStandardButtons(QMessageBox::Ok);
}

RCOpenFailureAlert *RCOpenFailureAlert::showFor(const QUrl &url)
{
    auto *alert = new RCOpenFailureAlert(url);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::NonModal);
    alert->show();
    alert->raise();
    alert->activateWindow();
    return alert;
}
