// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCTabsControl.h"

#include "views/RCTabStyle.h"
#include "views/RCTabsControlAccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// Turns pointer, key and focus events into calls on the cell, which holds the selection, and
// repaints after changes. A press starts tracking, a move outside cancels it, and a release inside
// lets the cell commit the selection before accessibility is told and action() is emitted. Keys
// take a shorter path through setSelectedSegment() and then emit the same signal. The tracking
// flag links the three mouse handlers, so a move or release without an accepted press does
// nothing.
RCTabsControl::RCTabsControl(QWidget *parent)
    : RCTabsControl(QRect(), parent)
{
}

RCTabsControl::RCTabsControl(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    RCTabsControlAccessible::installFactory();
    // The other constructor passes an empty rectangle, which is not valid, so the geometry is then
    // left alone.
    if (frame.isValid())
        setGeometry(frame);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_MouseTracking, false);
}

void RCTabsControl::setSegmentCount(qint64 count)
{
    m_cell.setSegmentCount(count);
    update();
}

// Does not emit action(); callers that act for the user emit it themselves afterwards. The index
// is not range-checked here, so readers of the selection must cope with one outside the segments.
void RCTabsControl::setSelectedSegment(qint64 segment)
{
    m_cell.setSelectedSegment(segment);
    update();
    notifySelectionChanged();
}

void RCTabsControl::setLabel(const QString &label, qint64 segment)
{
    m_cell.setLabel(label, segment);
    update();
}

void RCTabsControl::setImage(const QIcon &image, qint64 segment)
{
    m_cell.setImage(image, segment);
    update();
}

QRect RCTabsControl::segmentRect(qint64 segment) const
{
    return m_cell.rectForSegment(segment, QRectF(rect())).toAlignedRect();
}

QSize RCTabsControl::sizeHint() const
{
    return {300, 56};
}

void RCTabsControl::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_cell.drawWithFrame(painter, QRectF(rect()), font(), devicePixelRatioF());
    if (hasFocus() && m_cell.selectedSegment() >= 0 && m_cell.selectedSegment() < m_cell.segmentCount()) {
        // Where the keyboard is: a ring around the selected segment.
        RCTabStyle::drawFocusRing(painter, QRectF(segmentRect(m_cell.selectedSegment())).adjusted(2, 2, -2, -2));
    }
}

// An ignored press goes on to the parent widget. Nothing is selected yet: the press only
// highlights a segment.
void RCTabsControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    m_lastPoint = event->position();
    m_tracking = m_cell.startTrackingAt(m_lastPoint, QRectF(rect()));
    update();
}

void RCTabsControl::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_tracking)
        return;
    const QPointF point = event->position();
    if (!rect().contains(point.toPoint())) {
        // Leaving the control while the button is held ends the press without a selection.
        m_cell.stopTracking(m_lastPoint, point, false);
        m_tracking = false;
        update();
        return;
    }
    m_tracking = m_cell.continueTracking(m_lastPoint, point);
    // Stays at the last point inside the control, since a move outside returns earlier.
    m_lastPoint = point;
}

void RCTabsControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_tracking || event->button() != Qt::LeftButton)
        return;
    m_tracking = false;
    const bool inside = rect().contains(event->position().toPoint());
    // Commits the selection when inside, so it has to come before the notification and the signal,
    // whose receivers read selectedSegment().
    m_cell.stopTracking(m_lastPoint, event->position(), inside);
    update();
    if (!inside)
        return;
    notifySelectionChanged();
    emit action(this);
}

void RCTabsControl::keyPressEvent(QKeyEvent *event)
{
    const qint64 selected = m_cell.selectedSegment();
    switch (event->key()) {
    case Qt::Key_Left:
        // From no selection (-1) this asks for segment 0. On segment 0 it asks for 0 again, which
        // is dropped as unchanged.
        selectFromKeyboard(selected <= 0 ? 0 : selected - 1);
        break;
    case Qt::Key_Right:
        // There is no wrapping: with 3 segments and 2 selected, Right asks for 3, which
        // selectFromKeyboard() rejects.
        selectFromKeyboard(selected < 0 ? 0 : selected + 1);
        break;
    case Qt::Key_Home:
        selectFromKeyboard(0);
        break;
    case Qt::Key_End:
        // With no segments this is -1 and is rejected too.
        selectFromKeyboard(m_cell.segmentCount() - 1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void RCTabsControl::selectFromKeyboard(qint64 segment)
{
    if (segment < 0 || segment >= m_cell.segmentCount() || segment == m_cell.selectedSegment())
        return;
    setSelectedSegment(segment);
    emit action(this);
}

void RCTabsControl::notifySelectionChanged()
{
    const qint64 selected = m_cell.selectedSegment();
    // The event names a child by index, so it is sent only for a segment that exists.
    if (selected < 0 || selected >= m_cell.segmentCount() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::Selection);
    event.setChild(static_cast<int>(selected));
    QAccessible::updateAccessibility(&event);
}

void RCTabsControl::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void RCTabsControl::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void RCTabsControl::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // The cell keeps its own enabled flag, from which it picks the label colour, so it must
        // follow the widget's.
        m_cell.setEnabled(isEnabled());
        update();
    }
}
