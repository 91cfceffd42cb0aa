// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCStateMachine.h"

#include <QTest>

// Drives a state machine through named states and events and checks what fireEvent() returns,
// where the machine ends up and which actions ran. Each test adds its states, then its events,
// names the initial state and activates the machine before an event can succeed. The actions are
// lambdas holding references to the test's locals, so they can record the state they see or fire a
// further event.
class TestRCStateMachine : public QObject
{
    Q_OBJECT

private slots:
    void runsActionsAfterMovingToTheDestination()
    {
        RCStateMachine machine;
        QStringList trace;
        const auto record = [&](const QString &what) {
            // `what` is copied because the parameter is gone by the time the action runs.
            return [&, what] {
                trace << what + QLatin1Char('@') + machine.currentState().value_or(QString());
            };
        };
        machine.addState(QStringLiteral("A"), record(QStringLiteral("enterA")), record(QStringLiteral("exitA")));
        machine.addState(QStringLiteral("B"), record(QStringLiteral("enterB")));
        machine.addEvent(QStringLiteral("go"), {QStringLiteral("A")}, QStringLiteral("B"));
        machine.setInitialState(QStringLiteral("A"));
        // Naming the initial state doesn't enter it: there is no current state until activate(),
        // which also runs A's enter action.
        QVERIFY(!machine.currentState());
        QVERIFY(!machine.fireEvent(QStringLiteral("go"))); // not active yet
        machine.activate();
        QVERIFY(machine.fireEvent(QStringLiteral("go")));
        // The exit action of A already sees B, as the state changes before either action of the
        // move runs.
        QCOMPARE(trace,
                 (QStringList{QStringLiteral("enterA@A"), QStringLiteral("exitA@B"), QStringLiteral("enterB@B")}));
    }

    void refusesEventsFromOtherStatesWithoutActions()
    {
        RCStateMachine machine;
        int actions = 0;
        // A has no enter action, so activating adds nothing and the count stays 0 unless a refused
        // event runs something.
        machine.addState(QStringLiteral("A"), {}, [&] { ++actions; });
        machine.addState(QStringLiteral("B"), [&] { ++actions; });
        machine.addEvent(QStringLiteral("back"), {QStringLiteral("B")}, QStringLiteral("A"));
        machine.addEvent(QStringLiteral("go"), {QStringLiteral("A")}, QStringLiteral("B"));
        machine.setInitialState(QStringLiteral("A"));
        machine.activate();
        QVERIFY(!machine.fireEvent(QStringLiteral("back")));
        QVERIFY(!machine.fireEvent(QStringLiteral("unknown")));
        QCOMPARE(actions, 0);
        QCOMPARE(machine.currentState(), std::optional(QStringLiteral("A")));
    }

    void actionMayFireTheNextEvent()
    {
        RCStateMachine machine;
        machine.addState(QStringLiteral("A"));
        // Fired while "go" is still being handled. It is accepted only because B is already
        // current, and the outer call must not put B back afterwards.
        machine.addState(QStringLiteral("B"), [&] { machine.fireEvent(QStringLiteral("onward")); });
        machine.addState(QStringLiteral("C"));
        machine.addEvent(QStringLiteral("go"), {QStringLiteral("A")}, QStringLiteral("B"));
        machine.addEvent(QStringLiteral("onward"), {QStringLiteral("B")}, QStringLiteral("C"));
        machine.setInitialState(QStringLiteral("A"));
        machine.activate();
        QVERIFY(machine.fireEvent(QStringLiteral("go")));
        QCOMPARE(machine.currentState(), std::optional(QStringLiteral("C")));
    }
};

QTEST_GUILESS_MAIN(TestRCStateMachine)
#include "TestRCStateMachine.moc"
