// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class RCLinkTextField;

// A link text as assistive technology sees it: a link named by its text, which a screen reader can press as
// a click or Enter would.
class RCLinkTextFieldAccessible : public QAccessibleWidget
{
public:
    explicit RCLinkTextFieldAccessible(RCLinkTextField *field);

    // Makes Qt create this interface for every link text; safe to call more than once.
    static void installFactory();

    RCLinkTextField *field() const;

    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
};
