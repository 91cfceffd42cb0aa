// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCValueTextField.h"

// Keeps the optional value apart from the displayed text, so a changed placeholder appears only
// while no value is set; an empty string counts as a value.
RCValueTextField::RCValueTextField(QWidget *parent)
    : QLabel(parent)
{
    setText(m_nilPlaceholder);
}

void RCValueTextField::setNilPlaceholder(const QString &placeholder)
{
    m_nilPlaceholder = placeholder;
    if (!m_stringValue)
        setText(m_nilPlaceholder);
}

void RCValueTextField::setStringValue(const std::optional<QString> &value)
{
    m_stringValue = value;
    setText(value.value_or(m_nilPlaceholder));
}
