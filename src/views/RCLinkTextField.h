// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

class RCLinkTextFieldDelegate;

// A text that behaves like a link: underlined while the pointer is over it, a pointing hand, and a
// press (or Enter/Space while it has the focus) reported to its delegate instead of selecting text.
class RCLinkTextField : public QLabel
{
    Q_OBJECT

public:
    explicit RCLinkTextField(QWidget *parent = nullptr);

    RCLinkTextFieldDelegate *delegate() const { return m_delegate; }
    void setDelegate(RCLinkTextFieldDelegate *delegate) { m_delegate = delegate; }

    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    // Underlines the text while highlighted; an empty text is left as it is.
    void updateText();
    // Follows the link, as a click or Enter does (assistive technology presses it so).
    void activate();

signals:
    // For observers besides the delegate (accessibility, tests); sent after the delegate was told.
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    RCLinkTextFieldDelegate *m_delegate = nullptr;
    bool m_highlighted = false;
};
