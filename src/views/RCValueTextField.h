// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

#include <optional>

// A label that shows a placeholder in place of an absent value.
class RCValueTextField : public QLabel
{
    Q_OBJECT

public:
    explicit RCValueTextField(QWidget *parent = nullptr);

    const QString &nilPlaceholder() const { return m_nilPlaceholder; }
    void setNilPlaceholder(const QString &placeholder);

    // Shows the text unchanged, or the placeholder without one.
    void setStringValue(const std::optional<QString> &value);
    const std::optional<QString> &stringValue() const { return m_stringValue; }

private:
    QString m_nilPlaceholder = QStringLiteral("-");
    std::optional<QString> m_stringValue;
};
