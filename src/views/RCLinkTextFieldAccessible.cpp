// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCLinkTextFieldAccessible.h"

#include "views/RCLinkTextField.h"

namespace {

// Qt asks with the object's class name and then with those of its base classes, so a subclass of
// the field matches too; null leaves the object to other factories.
QAccessibleInterface *linkTextFieldFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("RCLinkTextField") && object && object->isWidgetType())
        return new RCLinkTextFieldAccessible(static_cast<RCLinkTextField *>(object));
    return nullptr;
}

} // namespace

RCLinkTextFieldAccessible::RCLinkTextFieldAccessible(RCLinkTextField *field)
    : QAccessibleWidget(field, QAccessible::Link)
{
}

void RCLinkTextFieldAccessible::installFactory()
{
    // A local static is initialised once, so every field's constructor can call this and only the
    // first call registers the factory.
    static const bool installed = [] {
        QAccessible::installFactory(linkTextFieldFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

RCLinkTextField *RCLinkTextFieldAccessible::field() const
{
    // The constructor takes only an RCLinkTextField, which makes the unchecked cast valid.
    return static_cast<RCLinkTextField *>(widget());
}

QString RCLinkTextFieldAccessible::text(QAccessible::Text type) const
{
    QString text = QAccessibleWidget::text(type);
    // Named by what it shows, as a label is, unless it was given a name of its own.
    if (type == QAccessible::Name && text.isEmpty())
        text = field()->text();
    return text;
}

QAccessible::State RCLinkTextFieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.linked = true;
    state.hotTracked = field()->isHighlighted();
    return state;
}

QStringList RCLinkTextFieldAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void RCLinkTextFieldAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction()) {
        // A disabled field swallows the press instead of passing it to the base class. The
        // delegate may destroy the field during activate(), so nothing touches it afterwards.
        if (field()->isEnabled())
            field()->activate();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
