// SPDX-License-Identifier: GPL-3.0-or-later
#include "RCStateMachine.h"

// Keeps states and events in two tables by name, where adding a name again replaces its entry.
// Until activate() has set a current state, every event is refused.
void RCStateMachine::addState(const QString &name, Action enter, Action exit)
{
    m_states.insert(name, State{std::move(enter), std::move(exit)});
}

void RCStateMachine::addEvent(const QString &name, const QStringList &sources, const QString &destination)
{
    m_events.insert(name, Event{sources, destination});
}

void RCStateMachine::activate()
{
    if (!m_states.contains(m_initialState))
        return;
    m_currentState = m_initialState;
    // Copied: an action may change the machine while it runs.
    const Action enter = m_states.value(m_initialState).enter;
    if (enter)
        enter();
}

bool RCStateMachine::canFireEvent(const QString &name) const
{
    const auto event = m_events.constFind(name);
    // An event leading to a state that was not added is refused as well, so the current state is
    // one that had been added.
    return m_currentState && event != m_events.constEnd() && event->sources.contains(*m_currentState) &&
           m_states.contains(event->destination);
}

bool RCStateMachine::fireEvent(const QString &name)
{
    if (!canFireEvent(name))
        return false;
    const QString from = *m_currentState;
    const QString to = m_events.value(name).destination;
    m_currentState = to;
    // Both actions are copied before either runs, so an exit action that replaces states does not
    // change which enter action follows.
    const Action exit = m_states.value(from).exit;
    const Action enter = m_states.value(to).enter;
    if (exit)
        exit();
    if (enter)
        enter();
    return true;
}
