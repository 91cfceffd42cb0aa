#include "prefs/RCPrefsBaseViewController.h"

#include "prefs/RCPrefsViewControllerDelegate.h"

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
