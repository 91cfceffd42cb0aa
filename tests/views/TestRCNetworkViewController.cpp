// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCNotificationCenter.h"
#include "platform/RCTranslations.h"
#include "session/RCBWMeasurementBuffer.h"
#include "session/RCRouter.h"
#include "views/RCContentView.h"
#include "views/RCGraphTextField.h"
#include "views/RCGraphView.h"
#include "views/RCNetworkViewController.h"
#include "views/RCScatterPlot.h"
#include "views/RCValueTextField.h"

#include "RCRouterTestFixture.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Qt Test cases for a view that draws bandwidth samples as a graph and shows current rates and
// totals as text. Tests that need a session feed bandwidth or router answers through
// RCRouterTestFixture, then read back the view's fields, ranges and plot records; the others call
// the view directly. A visible view is refreshed by notifications and a hidden one ignores them,
// so tests of live updates show the view and wait for exposure first. Sample is one row entry of
// the range test, with its age counted back from now.
struct Sample
{
    double ageSeconds;
    double inbound;
    double outbound;
};

// Seconds from the view's reference date to now.
double secondsSinceReference(const RCNetworkViewController &view)
{
    // Reads the clock anew on each call, so the result grows while a test runs; callers therefore
    // compare it with a tolerance of one or two seconds.
    return static_cast<double>(view.referenceDateInPast().msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0;
}

} // namespace

// Lets QTest store the list in a QVariant for addColumn and QFETCH. The macro has to stand at
// global scope, hence its place after the anonymous namespace.
Q_DECLARE_METATYPE(QList<Sample>)

class TestRCNetworkViewController : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this slot before all others and skips them if it fails.
    void initTestCase() { QVERIFY(RCTranslations::install() > 0); }

    void withoutSessionShowsAnEmptyGraph()
    {
        RCNotificationCenter center;
        RCNetworkViewController view(&center);
        QCOMPARE(view.contentView()->colorType(), quint64(1));
        QCOMPARE(view.graphHostView()->yRange(), (RCPlotRange{0, 10000}));
        QCOMPARE(view.graphHostView()->xRange().length, 600.0);
        // The reference date lies 1500 seconds before the view's creation, well beyond the 600
        // visible seconds; the tolerance covers the time spent building the view.
        QVERIFY(std::abs(secondsSinceReference(view) - 1500) < 2);
        for (const QString &identifier : {QStringLiteral("Inbound"), QStringLiteral("Outbound")}) {
            RCScatterPlot *plot = view.graphHostView()->plotWithIdentifier(identifier);
            // A failed QVERIFY returns from the slot, so the pointer is not dereferenced when the
            // plot is missing.
            QVERIFY(plot);
            QCOMPARE(plot->lineWidth(), 1.5);
            QCOMPARE(plot->areaBaseValue(), 1.75);
            QCOMPARE(plot->areaFillAngle(), -90.0);
            QCOMPARE(plot->areaFillEndColor().alpha(), 0);
            QVERIFY(plot->records().empty());
        }
        // isHidden() reports an explicit hide, unlike isVisible(), which would be false for every
        // child here because the view itself is never shown.
        QVERIFY(view.inboundTextField()->isHidden());
        QVERIFY(view.outboundTextField()->isHidden());
        // Totals without a value stay on screen as an en dash, whereas rates without a value are
        // hidden.
        QCOMPARE(view.inboundTotalTextField()->text(), QStringLiteral("\u2013"));
        QCOMPARE(view.outboundTotalTextField()->text(), QStringLiteral("\u2013"));
        QCOMPARE(view.inOutTextField()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }

    // The expected length is the largest rate of either direction, but at least 10000: samples of
    // 900/12000 and 1200/800 give 12000, while a maximum of 9999 still gives 10000.
    void rangesFollowTheBuffer_data()
    {
        QTest::addColumn<bool>("withBuffer");
        QTest::addColumn<QList<Sample>>("samples");
        QTest::addColumn<double>("yLength");
        QTest::newRow("no buffer") << false << QList<Sample>{} << 10000.0;
        QTest::newRow("empty buffer") << true << QList<Sample>{} << 10000.0;
        QTest::newRow("inbound max 25000") << true << QList<Sample>{{30, 25000, 300}, {3, 1200, 800}} << 25000.0;
        QTest::newRow("outbound max 12000") << true << QList<Sample>{{30, 900, 12000}, {3, 1200, 800}} << 12000.0;
        QTest::newRow("all below 10000") << true << QList<Sample>{{30, 9999, 5}, {3, 1, 9000}} << 10000.0;
        // Still counts for the y range, though it lies left of the visible ten minutes.
        QTest::newRow("sample 11 minutes old") << true << QList<Sample>{{660, 40000, 0}, {3, 100, 100}} << 40000.0;
    }

    void rangesFollowTheBuffer()
    {
        QFETCH(bool, withBuffer);
        QFETCH(QList<Sample>, samples);
        QFETCH(double, yLength);
        RCNotificationCenter center;
        RCNetworkViewController view(&center);
        RCBWMeasurementBuffer buffer(500);
        // One common time for all samples keeps their distances exact: ages 30 and 3 end up 27
        // seconds apart.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (const Sample &sample : samples)
            buffer.addObject(RCBWMeasurement::measurementWithDate(
                now.addMSecs(-static_cast<qint64>(sample.ageSeconds * 1000)), sample.inbound, sample.outbound));

        // A graph separate from the view's own shows that the ranges are set on the graph passed
        // in; a null buffer is a valid argument and gives the default range.
        RCGraphView graph;
        view.configureSpaceForGraph(&graph, withBuffer ? &buffer : nullptr);
        QCOMPARE(graph.yRange(), (RCPlotRange{0, yLength}));
        // Taken after the range was set, so it is slightly later than the end of the range; the
        // check below allows one second for that.
        const double t = secondsSinceReference(view);
        QCOMPARE(graph.xRange().length, 600.0);
        QVERIFY2(std::abs(graph.xRange().end() - t) < 1, qPrintable(QString::number(graph.xRange().end())));

        // Where the samples fall on the x axis: an 11-minute-old one lies left of the range.
        for (const Sample &sample : samples) {
            // With t near 1500 the range runs from about 900 to 1500. An age of 660 gives 840,
            // left of it; an age of 30 gives 1470, inside.
            const double x = t - sample.ageSeconds;
            QCOMPARE(x<graph.xRange().location, sample.ageSeconds> 600);
        }
    }

    void answersThePlotsFromTheSessionBuffer()
    {
        RCRouterTestFixture f;
        RCNetworkViewController view(&f.center);
        // The plots keep the view as their data source, so it is declared first and outlives them.
        RCScatterPlot inbound(QStringLiteral("Inbound"), &view);
        RCScatterPlot outbound(QStringLiteral("Outbound"), &view);
        RCScatterPlot other(QStringLiteral("Other"), &view);
        auto idle = f.makeRouter();
        view.setRepresentedObject(idle.get());
        // A router that was only made, not activated, has no samples to offer.
        QCOMPARE(view.numberOfRecordsForPlot(inbound), quint64(0));

        // The session's first sample (of an empty answer) comes before these two.
        auto router = f.makeActiveRouter();
        view.setRepresentedObject(router.get());
        QVERIFY(f.answerBandwidth(*router, 1024.5, 77.25));
        QVERIFY(f.answerBandwidth(*router, 16777217.0, 3));
        QCOMPARE(view.numberOfRecordsForPlot(inbound), quint64(3));
        // The record count does not depend on the plot's identifier; only the Y values do.
        QCOMPARE(view.numberOfRecordsForPlot(other), quint64(3));

        // Records run from oldest to newest, so index 2 is the sample just answered and its X is
        // close to now.
        const std::optional<float> x = view.numberForPlot(inbound, RCScatterPlotField::X, 2);
        QVERIFY(x);
        QVERIFY(std::abs(*x - secondsSinceReference(view)) < 2);
        // Index 1 is the first answer given here, as index 0 holds the session's own first sample.
        // Both rates have an exact float form, so they compare equal.
        QCOMPARE(view.numberForPlot(inbound, RCScatterPlotField::Y, 1), std::optional(1024.5f));
        QCOMPARE(view.numberForPlot(outbound, RCScatterPlotField::Y, 1), std::optional(77.25f));
        // Values are handed over as float, which has 24 significant bits: 16777217 is 2^24 + 1 and
        // rounds to 16777216.
        QCOMPARE(view.numberForPlot(inbound, RCScatterPlotField::Y, 2), std::optional(16777216.0f));
        // An unknown identifier yields zero for Y, while an unknown field or an index past the end
        // yields no value at all.
        QCOMPARE(view.numberForPlot(other, RCScatterPlotField::Y, 2), std::optional(0.0f));
        QCOMPARE(view.numberForPlot(inbound, static_cast<RCScatterPlotField>(2), 0), std::nullopt);
        QCOMPARE(view.numberForPlot(inbound, RCScatterPlotField::X, 3), std::nullopt); // past the end

        // The plot reads exactly those records once a reload is due.
        inbound.reloadData();
        QCOMPARE(inbound.records().size(), std::size_t(3));
        // The record still carries the rounding to float, although it is compared as a double.
        QCOMPARE(inbound.records().at(2).y(), 16777216.0);
        router->terminate();
    }

    // One field is used throughout, so each step also checks what the previous call left behind.
    void rateTextTruncatesAndHides()
    {
        RCGraphTextField field;
        // The fraction is cut off, not rounded, which would give 101.
        RCNetworkViewController::bandwidthTextFieldSetBandwidthValue(&field, 100.9);
        QCOMPARE(field.text(), QStringLiteral("100 bytes/s"));
        QVERIFY(!field.isHidden());

        RCNetworkViewController::bandwidthTextFieldSetBandwidthValue(&field, 0);
        QVERIFY(field.isHidden());
        QCOMPARE(field.text(), QStringLiteral("100 bytes/s")); // a hidden field keeps its text
        // The field is already hidden here; negative and NaN rates must neither show it again nor
        // touch its text.
        RCNetworkViewController::bandwidthTextFieldSetBandwidthValue(&field, -5);
        RCNetworkViewController::bandwidthTextFieldSetBandwidthValue(&field, std::nan(""));
        QVERIFY(field.isHidden());
        QCOMPARE(field.text(), QStringLiteral("100 bytes/s"));

        // Binary units: 1536 bytes are 1.5 of 1024.
        RCNetworkViewController::bandwidthTextFieldSetBandwidthValue(&field, 1536.7);
        QVERIFY(!field.isHidden());
        QCOMPARE(field.text(), QStringLiteral("1.5 KiB/s"));
        RCNetworkViewController::bandwidthTextFieldSetBandwidthValue(&field, 3 * 1048576.0);
        QCOMPARE(field.text(), QStringLiteral("3.0 MiB/s"));

        // Infinity counts as a positive rate, so the field is shown; only the unit's ending is
        // checked, not the number before it.
        RCNetworkViewController::bandwidthTextFieldSetBandwidthValue(&field, std::numeric_limits<double>::infinity());
        QVERIFY(!field.isHidden());
        QVERIFY(field.text().endsWith(QLatin1String("/s")));
    }

    // The totals the router reports, in the rates' binary units; a router that reports none (the Java router)
    // or a session that lost its router shows the dash.
    void totalsShowWhatTheRouterReports()
    {
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        RCNetworkViewController view(&f.center);
        view.setRepresentedObject(router.get());
        view.show();
        // Without a visible view the answers below would not reach the text fields.
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QJsonObject answer = RCRouterTestFixture::routerInfoOfKind(RCRouterKind::I2pd);
        // 1288490189 / 1024^3 is just over 1.2, hence GiB; the 671088640 sent bytes stay below 1
        // GiB and are 640 * 1024^2, hence MiB.
        answer.insert(QStringLiteral("i2p.router.net.total.received.bytes"), 1288490189.0);
        answer.insert(QStringLiteral("i2p.router.net.total.sent.bytes"), 671088640.0);
        QVERIFY(f.answerRouterInfo(*router, answer));
        QCOMPARE(view.inboundTotalTextField()->text(), QStringLiteral("1.2 GiB"));
        QCOMPARE(view.outboundTotalTextField()->text(), QStringLiteral("640.0 MiB"));

        // An answer without totals must clear the earlier ones rather than leave them standing.
        QVERIFY(f.answerRouterInfo(*router, RCRouterTestFixture::routerInfoOfKind(RCRouterKind::JavaI2P)));
        QCOMPARE(view.inboundTotalTextField()->text(), QStringLiteral("\u2013"));
        QCOMPARE(view.outboundTotalTextField()->text(), QStringLiteral("\u2013"));

        // Brings the totals back first, so that the dash after the interruption cannot be a
        // leftover of the previous answer.
        QVERIFY(f.answerRouterInfo(*router, answer));
        QVERIFY(f.interruptRouter(*router));
        QCOMPARE(view.inboundTotalTextField()->text(), QStringLiteral("\u2013"));
    }

    void newestSampleDrivesTheRates()
    {
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        RCNetworkViewController view(&f.center);
        view.setRepresentedObject(router.get());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QVERIFY(f.answerBandwidth(*router, 2048, 100.9));
        QVERIFY(!view.inboundTextField()->isHidden());
        QCOMPARE(view.inboundTextField()->text(), QStringLiteral("2.0 KiB/s"));
        QCOMPARE(view.outboundTextField()->text(), QStringLiteral("100 bytes/s"));

        // Each direction is handled on its own: zero inbound hides that field with its old text,
        // while outbound moves on to 50.
        QVERIFY(f.answerBandwidth(*router, 0, 50));
        QVERIFY(view.inboundTextField()->isHidden());
        QCOMPARE(view.inboundTextField()->text(), QStringLiteral("2.0 KiB/s"));
        QCOMPARE(view.outboundTextField()->text(), QStringLiteral("50 bytes/s"));

        QVERIFY(f.answerBandwidth(*router, 300, 50));
        QVERIFY(!view.inboundTextField()->isHidden());
        QCOMPARE(view.inboundTextField()->text(), QStringLiteral("300 bytes/s"));
        // Bandwidth answers carry rates only, so the totals keep their dash.
        QCOMPARE(view.inboundTotalTextField()->text(), QStringLiteral("\u2013"));

        // The router is gone: its last sample is no current rate, at once; the graph keeps the history.
        QVERIFY(f.interruptRouter(*router));
        QVERIFY(view.inboundTextField()->isHidden());
        QVERIFY(view.outboundTextField()->isHidden());
        // Three answers were given above; the session may have added samples of its own, so the
        // exact count is left open.
        QVERIFY(router->measurementsBuffer().count() >= 3);
        QCOMPARE(view.graphHostView()->plotWithIdentifier(RCNetworkViewController::inboundIdentifier)->records().size(),
                 std::size_t(router->measurementsBuffer().count()));
        router->terminate();
    }

    void ignoresNotificationsWhileHidden()
    {
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        RCNetworkViewController view(&f.center);
        view.setRepresentedObject(router.get());
        // Taken after the session is set, so later differences can only come from the answers.
        const RCPlotRange yBefore = view.graphHostView()->yRange();

        // Both rates exceed the default 10000, so a redraw would be visible in the y range.
        QVERIFY(f.answerBandwidth(*router, 50000, 60000));
        QVERIFY(f.answerRouterInfo(*router, QJsonObject()));
        QVERIFY(view.inboundTextField()->isHidden());
        QCOMPARE(view.graphHostView()->yRange(), yBefore);

        // Shown, a status answer refreshes the rates; the graph waits for the next sample, which draws
        // it from the whole buffer.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(f.answerRouterInfo(*router, QJsonObject()));
        // The rate comes from the sample stored while the view was hidden; the status answer
        // itself is empty.
        QVERIFY(!view.inboundTextField()->isHidden());
        QCOMPARE(view.graphHostView()->yRange(), yBefore);
        QVERIFY(f.answerBandwidth(*router, 100, 200));
        // The new sample reaches only 200. The 60000 comes from the one received while hidden,
        // which shows that the whole buffer is read.
        QCOMPARE(view.graphHostView()->yRange(), (RCPlotRange{0, 60000}));
        router->terminate();
    }
};

// Supplies main() with an application object and runs the slots. The moc file is included because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestRCNetworkViewController)
#include "TestRCNetworkViewController.moc"
