// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCTabsControlAccessible.h"

#include "views/RCTabsControl.h"

namespace {

// Presents one segment to assistive technology. A segment is no widget of its own, so this object
// holds just the control and an index and asks the control afresh for label, position and state on
// each query. RCTabsControlAccessible::child() creates and registers it.
class RCTabsControlSegmentAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    RCTabsControlSegmentAccessible(RCTabsControl *control, int segment)
        : m_control(control)
        , m_segment(segment)
    {
    }

    // The guarded pointer turns null once the control is destroyed, and the index falls out of
    // range when the segment count shrinks; either makes the interface invalid.
    bool isValid() const override { return m_control && m_segment < m_control->segmentCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_control ? m_control->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_control); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text type) const override
    {
        if (type != QAccessible::Name || !m_control)
            return {};
        return m_control->labelForSegment(m_segment).value_or(QString());
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!m_control)
            return {};
        const QRect local = m_control->segmentRect(m_segment);
        // segmentRect() is relative to the control, while accessibility rectangles are in screen
        // coordinates, so the corner is mapped and the size kept.
        return {m_control->mapToGlobal(local.topLeft()), local.size()};
    }

    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_control)
            return state;
        state.selectable = true;
        state.focusable = true;
        state.selected = m_control->selectedSegment() == m_segment;
        // Keyboard focus belongs to the control as a whole; the selected segment stands for it.
        state.focused = state.selected && m_control->hasFocus();
        state.disabled = !m_control->isEnabled();
        state.invisible = !m_control->isVisible();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt reaches the press action through this cast; without it the action methods below would
        // not be found.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name != pressAction() || !m_control || !m_control->isEnabled())
            return;
        // The setter selects without emitting, so action() follows here. As with a mouse click,
        // pressing the segment already selected emits again.
        m_control->setSelectedSegment(m_segment);
        emit m_control->action(m_control);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<RCTabsControl> m_control;
    int m_segment;
};

QAccessibleInterface *tabsControlFactory(const QString &className, QObject *object)
{
    // Qt offers objects of other classes to this function as well; a null result leaves them to
    // other factories. The name and widget checks come before the cast, which itself verifies
    // nothing.
    if (className == QLatin1String("RCTabsControl") && object && object->isWidgetType())
        return new RCTabsControlAccessible(static_cast<RCTabsControl *>(object));
    return nullptr;
}

} // namespace

RCTabsControlAccessible::RCTabsControlAccessible(RCTabsControl *control)
    : QAccessibleWidget(control, QAccessible::PageTabList)
{
}

RCTabsControlAccessible::~RCTabsControlAccessible()
{
    // Registered interfaces are owned by Qt's accessibility cache, and segments have no QObject
    // whose destruction would remove them, so they are deleted by id here.
    for (const QAccessible::Id id : m_childIds)
        QAccessible::deleteAccessibleInterface(id);
}

void RCTabsControlAccessible::installFactory()
{
    // A function-local static is initialised once, so the factory is registered a single time
    // although each control's constructor calls this.
    static const bool installed = [] {
        QAccessible::installFactory(tabsControlFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

RCTabsControl *RCTabsControlAccessible::control() const
{
    return static_cast<RCTabsControl *>(widget());
}

int RCTabsControlAccessible::childCount() const
{
    // A negative segment count is reported as no children.
    return static_cast<int>(std::max<qint64>(0, control()->segmentCount()));
}

QAccessibleInterface *RCTabsControlAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Fills the list without gaps, so position i always holds the id of segment i: asking for
    // child 2 first creates 0, 1 and 2. Entries past a reduced count stay in the list, hidden by
    // the range check above, and serve again if the count grows.
    while (static_cast<int>(m_childIds.size()) <= index) {
        auto *segment = new RCTabsControlSegmentAccessible(control(), static_cast<int>(m_childIds.size()));
        m_childIds.push_back(QAccessible::registerAccessibleInterface(segment));
    }
    return QAccessible::accessibleInterface(m_childIds[static_cast<size_t>(index)]);
}

int RCTabsControlAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Searches only the segments created so far and creates none.
    for (size_t i = 0; i < m_childIds.size(); ++i) {
        if (QAccessible::accessibleInterface(m_childIds[i]) == child)
            return static_cast<int>(i);
    }
    return -1;
}

QAccessibleInterface *RCTabsControlAccessible::childAt(int x, int y) const
{
    const QPoint local = control()->mapFromGlobal(QPoint(x, y));
    // Uses the same hit test as a mouse press, after mapping the screen point into the control.
    const qint64 segment = control()->cell().segmentForPoint(QPointF(local), QRectF(control()->rect()));
    return segment < 0 ? nullptr : child(static_cast<int>(segment));
}

QAccessibleInterface *RCTabsControlAccessible::focusChild() const
{
    if (!control()->hasFocus())
        return nullptr;
    // With no selection this passes -1, for which child() returns null.
    return child(static_cast<int>(control()->selectedSegment()));
}

QString RCTabsControlAccessible::text(QAccessible::Text type) const
{
    QString text = QAccessibleWidget::text(type);
    // An explicitly set accessible name wins; without one the control is named after its selected
    // segment.
    if (type == QAccessible::Name && text.isEmpty())
        text = control()->labelForSegment(control()->selectedSegment()).value_or(QString());
    return text;
}
