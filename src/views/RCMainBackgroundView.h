// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBrush>
#include <QPixmap>
#include <QWidget>

// The main view's backdrop: the "micro_carbon" image tiled, with a soft light spot towards the upper right.
// Drawn once per size into a pixmap: a repaint of a child over it copies only the dirty rectangle, on the
// calling thread (Qt's raster engine hands tall pattern and gradient fills to its thread pool).
class RCMainBackgroundView : public QWidget
{
    Q_OBJECT

public:
    explicit RCMainBackgroundView(QWidget *parent = nullptr);

    // The backdrop at the current size; drawn again after a resize.
    const QPixmap &cachedBackground();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QBrush m_pattern;
    QPixmap m_cache;
};
