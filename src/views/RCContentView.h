// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Background of a tab's content: a faint top line and, for the tab colours 1 to 3, a coloured strip under
// the tab's segment (the first, second or third of the width) in that segment's colours.
class RCContentView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(quint64 colorType READ colorType WRITE setColorType)

public:
    explicit RCContentView(QWidget *parent = nullptr);

    quint64 colorType() const { return m_colorType; }
    void setColorType(quint64 colorType);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    quint64 m_colorType = 0;
};
