// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCTranslations.h"
#include "session/RCRouter.h"
#include "views/RCContentView.h"
#include "views/RCPeersViewController.h"
#include "views/RCValueTextField.h"

#include "RCRouterTestFixture.h"

#include <QJsonArray>
#include <QTest>

namespace {

// Tests a view that shows five counts from a router's answer, with an en dash for each count that
// is absent or unusable. peersAnswer builds the JSON, the fixture delivers it to the session, and
// texts and counts turn the view and the expectation into lists that are compared by position. All
// three helpers therefore keep one order: active, fast, high capacity, known, tunnels. Further
// tests check the tool tips that explain a dash, and that losing the router clears the counts.
const QString placeholder = QStringLiteral("\u2013");

QStringList texts(const RCPeersViewController &view)
{
    return {view.activePeersTextField()->text(), view.fastPeersTextField()->text(),
            view.highCapacityPeersTextField()->text(), view.knownPeersTextField()->text(),
            view.participatingTunnelsTextField()->text()};
}

// The five texts, separated by spaces; "-" stands for the placeholder.
QStringList counts(const char *texts)
{
    // Splits at every single space, so two in a row would add an empty entry and break the match.
    // The en dash does not exist in Latin-1, which is why the rows write "-" instead.
    QStringList list = QString::fromLatin1(texts).split(QLatin1Char(' '));
    for (QString &text : list) {
        // Only an entry that is exactly "-" is replaced; a number with a minus sign would stay as
        // it is.
        if (text == QLatin1String("-"))
            text = placeholder;
    }
    return list;
}

// Pass QJsonValue::Undefined to leave a count's key out of the answer.
QJsonObject peersAnswer(QJsonValue active, QJsonValue fast, QJsonValue highCapacity, QJsonValue known,
                        QJsonValue tunnels)
{
    QJsonObject answer{{QStringLiteral("i2p.router.version"), QStringLiteral("2.45.1")}};
    const auto put = [&](const char *key, const QJsonValue &value) {
        // Null is not undefined, so it is inserted as a JSON null; this keeps "left out" and
        // "null" apart as test cases.
        if (!value.isUndefined())
            answer.insert(QLatin1String(key), value);
    };
    put("i2p.router.netdb.activepeers", active);
    put("i2p.router.netdb.fastpeers", fast);
    put("i2p.router.netdb.highcapacitypeers", highCapacity);
    put("i2p.router.netdb.knownpeers", known);
    put("i2p.router.net.tunnels.participating", tunnels);
    return answer;
}

} // namespace

class TestRCPeersViewController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(RCTranslations::install() > 0); }

    // Covers two ways of having no information: no session at all, and a session whose router has
    // not answered yet.
    void withoutInformationShowsNoValues()
    {
        RCRouterTestFixture f;
        RCPeersViewController view(&f.center);
        QCOMPARE(view.contentView()->colorType(), quint64(2));
        QCOMPARE(texts(view), QStringList(5, placeholder));

        auto router = f.makeRouter();
        view.setRepresentedObject(router.get()); // a session without router information yet
        QCOMPARE(texts(view), QStringList(5, placeholder));
    }

    void showsEachAnswerWhetherOrNotVisible_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QStringList>("expected");
        const QJsonValue missing = QJsonValue::Undefined;
        // The four-digit counts would reveal a locale's thousands separator, such as 1,234.
        QTest::newRow("Java router, no grouping") << peersAnswer(1234, 56, 78, 4321, 9) << counts("1234 56 78 4321 9");
        QTest::newRow("zero counts are real zeros") << peersAnswer(0, 0, 0, 0, 0) << counts("0 0 0 0 0");
        // i2pd reports no fast and no high-capacity peers.
        QTest::newRow("i2pd leaves two counts out")
            << peersAnswer(12, missing, missing, 3000, 4) << counts("12 - - 3000 4");
        QTest::newRow("null is no count") << peersAnswer(12, QJsonValue::Null, 3, 4, 5) << counts("12 - 3 4 5");
        QTest::newRow("negative is no count") << peersAnswer(-1, 2, 3, 4, 5) << counts("- 2 3 4 5");
        // Neither part of a peer nor a negative half of one is a count a router can have; a whole number
        // written with a fraction is.
        QTest::newRow("fractions are no count")
            << peersAnswer(-0.5, 0.5, QStringLiteral("2.25"), 4.0, QStringLiteral("-0.0")) << counts("- - - 4 0");
        QTest::newRow("above 10^9 is no count")
            << peersAnswer(1e300, 1000000001, 1e9, 4, 5) << counts("- - 1000000000 4 5");
        // Text counts only if it holds a number, so "7" passes and "many" does not; true is not
        // taken as 1.
        QTest::newRow("wrong types are no count") << peersAnswer(QJsonObject{{QStringLiteral("n"), 1}}, QJsonArray{2},
                                                                 true, QStringLiteral("many"), QStringLiteral("7"))
                                                  << counts("- - - - 7");
    }

    void showsEachAnswerWhetherOrNotVisible()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QStringList, expected);
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        RCPeersViewController view(&f.center);
        view.setRepresentedObject(router.get());
        // Makes sure the case really covers a hidden view: unlike the network view, this one
        // updates its texts without being shown.
        QVERIFY(!view.isVisible());

        // Gives all five fields a number first, so an expected dash also proves that the old count
        // was removed.
        QVERIFY(f.answerRouterInfo(*router, peersAnswer(1, 2, 3, 4, 5))); // replaced entirely by the next answer
        QVERIFY(f.answerRouterInfo(*router, answer));
        QCOMPARE(texts(view), expected);
    }

    // The tool tip belongs to the latest answer: it appears on a field whose count is missing and
    // goes away once a later answer supplies it.
    void marksCountsTheRouterLeftOut()
    {
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        RCPeersViewController view(&f.center);
        view.setRepresentedObject(router.get());
        QVERIFY(f.answerRouterInfo(*router, peersAnswer(12, QJsonValue::Undefined, QJsonValue::Undefined, 3000, 4)));
        QCOMPARE(view.fastPeersTextField()->toolTip(), QStringLiteral("This router does not report this count."));
        // A reported count needs no explanation, so its tool tip stays empty.
        QVERIFY(view.activePeersTextField()->toolTip().isEmpty());
        QVERIFY(f.answerRouterInfo(*router, peersAnswer(12, 5, 6, 3000, 4)));
        QVERIFY(view.fastPeersTextField()->toolTip().isEmpty());
        QCOMPARE(view.fastPeersTextField()->text(), QStringLiteral("5"));
    }

    // Both kinds of dash look alike, so the tool tip tells them apart. A value that cannot be read
    // as a number counts as not reported; a number that is negative, fractional or above 10^9
    // counts as impossible.
    void marksCountsNoRouterCanHave_data()
    {
        QTest::addColumn<QJsonValue>("active");
        QTest::addColumn<QString>("toolTip");
        const QString impossible = QStringLiteral("The router reported an impossible value.");
        const QString notReported = QStringLiteral("This router does not report this count.");
        QTest::newRow("1e300") << QJsonValue(1e300) << impossible;
        // The text is converted before the limit is applied, so it is judged like the number: one
        // above 10^9 is impossible, not unreported.
        QTest::newRow("10^9 + 1 as text") << QJsonValue(QStringLiteral("1000000001")) << impossible;
        QTest::newRow("an object") << QJsonValue(QJsonObject()) << notReported;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << notReported;
        QTest::newRow("-0.5") << QJsonValue(-0.5) << impossible;
        QTest::newRow("2.5 as text") << QJsonValue(QStringLiteral("2.5")) << impossible;
        // The highest accepted count, hence no tool tip.
        QTest::newRow("10^9") << QJsonValue(1e9) << QString();
    }

    void marksCountsNoRouterCanHave()
    {
        QFETCH(QJsonValue, active);
        QFETCH(QString, toolTip);
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        RCPeersViewController view(&f.center);
        view.setRepresentedObject(router.get());
        // Only the active count varies; the other four are ordinary numbers.
        QVERIFY(f.answerRouterInfo(*router, peersAnswer(active, 2, 3, 4, 5)));
        QCOMPARE(view.activePeersTextField()->toolTip(), toolTip);
    }

    void droppedInformationClearsTheCounts()
    {
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        RCPeersViewController view(&f.center);
        view.setRepresentedObject(router.get());
        QVERIFY(f.answerRouterInfo(*router, peersAnswer(1, 2, 3, 4, 5)));
        // Confirms that the counts had arrived, so the dashes below result from the loss.
        QCOMPARE(texts(view).first(), QStringLiteral("1"));
        // Lost, and gone long enough that its answer is dropped.
        QVERIFY(f.loseRouter(*router));
        QCOMPARE(texts(view), QStringList(5, placeholder));
    }
};

// Also creates the application object that widgets need before they can be constructed.
QTEST_MAIN(TestRCPeersViewController)
#include "TestRCPeersViewController.moc"
