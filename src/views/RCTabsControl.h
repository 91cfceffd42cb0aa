// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/RCTabsControlCell.h"

#include <QWidget>

// The row of tabs beneath the main view's header. Drawing, hit testing and the press rules live in the
// cell; the control forwards to it, tracks the pointer and keys, and sends its action.
class RCTabsControl : public QWidget
{
    Q_OBJECT

public:
    explicit RCTabsControl(QWidget *parent = nullptr);
    explicit RCTabsControl(const QRect &frame, QWidget *parent = nullptr);

    RCTabsControlCell &cell() { return m_cell; }
    const RCTabsControlCell &cell() const { return m_cell; }

    void setSegmentCount(qint64 count);
    qint64 segmentCount() const { return m_cell.segmentCount(); }
    void setSelectedSegment(qint64 segment);
    qint64 selectedSegment() const { return m_cell.selectedSegment(); }
    void setLabel(const QString &label, qint64 segment);
    std::optional<QString> labelForSegment(qint64 segment) const { return m_cell.labelForSegment(segment); }
    void setImage(const QIcon &image, qint64 segment);
    std::optional<QIcon> imageForSegment(qint64 segment) const { return m_cell.imageForSegment(segment); }

    // A segment's rectangle within the control, for hit testing and accessibility.
    QRect segmentRect(qint64 segment) const;

    QSize sizeHint() const override;

signals:
    // Sent after a press ended with a release on the control, or a key moved the selection; the receiver
    // reads selectedSegment().
    void action(RCTabsControl *sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void selectFromKeyboard(qint64 segment);
    void notifySelectionChanged();

    RCTabsControlCell m_cell;
    bool m_tracking = false;
    QPointF m_lastPoint;
};
