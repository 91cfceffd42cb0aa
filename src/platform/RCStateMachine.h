// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Named states with enter and exit actions, and named events that move from listed source states to one
// destination. On a taken event the destination becomes current first, then the old state's exit action
// runs, then the new state's enter action, so actions see the state they lead into.
class RCStateMachine
{
public:
    using Action = std::function<void()>;

    void addState(const QString &name, Action enter = {}, Action exit = {});
    void addEvent(const QString &name, const QStringList &sources, const QString &destination);
    void setInitialState(const QString &name) { m_initialState = name; }

    // Makes the initial state current and runs its enter action.
    void activate();
    bool isActive() const { return m_currentState.has_value(); }

    // False, with no action run, when the current state is not one of the event's sources.
    bool fireEvent(const QString &name);
    bool canFireEvent(const QString &name) const;

    const std::optional<QString> &currentState() const { return m_currentState; }

private:
    struct State
    {
        Action enter;
        Action exit;
    };
    struct Event
    {
        QStringList sources;
        QString destination;
    };

    QHash<QString, State> m_states;
    QHash<QString, Event> m_events;
    QString m_initialState;
    std::optional<QString> m_currentState;
};
