// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPushButton>

// A flat button of the control tab: an image above a title, inside a thin white outline that dims while
// the button is pressed or disabled. The style's own pressed look is not drawn.
class RCControlButton : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int imageSize = 24;

    explicit RCControlButton(QWidget *parent = nullptr);

    // The title in the given colour.
    void customSetTitle(const QString &title, const QColor &color);
    const QColor &titleColor() const { return m_titleColor; }

    // An image of the resources by name (":/images/<name>.svg"); an empty name shows none.
    void setImageName(const QString &name);
    const QString &imageName() const { return m_imageName; }

    // White at 0.8, or at 0.5 while pressed or disabled.
    QColor outlineColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_imageName;
    QIcon m_image;
    QColor m_titleColor = Qt::white;
};
