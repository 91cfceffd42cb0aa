// SPDX-License-Identifier: GPL-3.0-or-later
#include "prefs/RCPrefsBaseViewController.h"

#include "prefs/RCPrefsViewControllerDelegate.h"

#include <QLayout>
#include <QTimer>

// Supplies the defaults a pane starts from: it agrees to close, has nothing to load and reports
// each setting of its edited flag to the delegate. A pane whose contents change asks for a size
// check, which runs from the event loop, settles the layout and hands the delegate the size then
// needed.
const QString RCPrefsBaseViewController::operationCodeKey = QStringLiteral("OperationCode");
const QString RCPrefsBaseViewController::operationParamKey = QStringLiteral("OperationParam");

RCPrefsBaseViewController::RCPrefsBaseViewController(QWidget *parent)
    : QWidget(parent)
{
}

QString RCPrefsBaseViewController::defaultViewNibName() const
{
    return {};
}

void RCPrefsBaseViewController::setEdited(bool edited)
{
    m_edited = edited;
    if (m_delegate)
        m_delegate->prefsEditedStatusDidChange();
}

bool RCPrefsBaseViewController::tabWillClose(const QVariantMap &)
{
    return true;
}

void RCPrefsBaseViewController::applyChanges()
{
    setEdited(false);
}

void RCPrefsBaseViewController::loadDefaultValues()
{
}

void RCPrefsBaseViewController::didSelectTab()
{
}

bool RCPrefsBaseViewController::endEditing()
{
    if (QWidget *focused = focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    return true;
}

void RCPrefsBaseViewController::awakeFromNib()
{
    loadDefaultValues();
}

QSize RCPrefsBaseViewController::preferredViewSize() const
{
    QSize preferred = sizeHint().expandedTo(minimumSizeHint()).expandedTo(minimumSize());
    // Wrapped texts get their height from the width, so the width is fixed first and the hint's
    // height is then replaced, though never below the minimum height.
    if (layout() && layout()->hasHeightForWidth())
        preferred.setHeight(std::max(minimumSize().height(), layout()->totalHeightForWidth(preferred.width())));
    return preferred;
}

void RCPrefsBaseViewController::viewSizeMayHaveChanged()
{
    // Changes made before the timer fires share one check. The flag is cleared before the delegate
    // is told, so a change made during that call queues another.
    if (m_sizeCheckPending)
        return;
    m_sizeCheckPending = true;
    QTimer::singleShot(0, this, &RCPrefsBaseViewController::tellDelegateTheNeededSize);
}

void RCPrefsBaseViewController::tellDelegateTheNeededSize()
{
    m_sizeCheckPending = false;
    // Told also while the window is hidden (the keyring often answers then): a request dropped here would
    // leave the window at its old size when it next shows.
    if (!m_delegate)
        return;
    if (layout())
        layout()->activate();
    m_delegate->controllerChangeViewSize(this, QSizeF(preferredViewSize()));
}

QWidget *RCPrefsBaseViewController::initialFirstResponder() const
{
    return nullptr;
}
