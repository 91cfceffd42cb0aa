// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/RCGraphView.h"
#include "views/RCPlotDataSource.h"

#include <QImage>
#include <QTest>

#include <cmath>

namespace {

// Serves the y values of a list of points.
class PointsSource : public RCPlotDataSource
{
public:
    QList<QPointF> points;
    // Counts how often the number of records is asked for, not how many values are read, so a pass
    // over the plot that asks once adds one. It is mutable because the interface's methods are
    // const.
    mutable int reads = 0;

    quint64 numberOfRecordsForPlot(const RCScatterPlot &) const override
    {
        ++reads;
        return static_cast<quint64>(points.size());
    }
    std::optional<float> numberForPlot(const RCScatterPlot &, RCScatterPlotField field, quint64 index) const override
    {
        // The index must be below the count reported above. A value is returned for each such
        // index, so no record counts as missing.
        const QPointF &point = points.at(static_cast<qsizetype>(index));
        return static_cast<float>(field == RCScatterPlotField::X ? point.x() : point.y());
    }
};

// Gives the points one finite y, so that a test about the order of x is not disturbed by the check
// on values.
std::vector<QPointF> atY1(std::initializer_list<double> xs)
{
    std::vector<QPointF> points;
    for (double x : xs)
        points.emplace_back(x, 1);
    return points;
}

QList<double> xsOf(const std::vector<QPointF> &points)
{
    QList<double> xs;
    for (const QPointF &point : points)
        xs << point.x();
    return xs;
}

} // namespace

class TestRCGraphView : public QObject
{
    Q_OBJECT

private slots:
    void keepsOnlyRecordsThatDrawForwards_data()
    {
        QTest::addColumn<QList<double>>("xs");
        QTest::addColumn<QList<double>>("expected");
        // The visible range is 100 to 400 throughout.
        QTest::newRow("all inside") << QList<double>{150, 200, 300} << QList<double>{150, 200, 300};
        // 90 lies outside too but stays, because the line from it to 150 crosses the left edge; 10
        // and 50 add nothing visible.
        QTest::newRow("older ones left of the range: one leads in")
            << QList<double>{10, 50, 90, 150, 300} << QList<double>{90, 150, 300};
        // What was recorded last wins. 350 lies to the right of the later 260, so drawing on from
        // it would run backwards, and it goes; 150 and 250 lie to the left of 260 and stay.
        QTest::newRow("clock jumped back 100 s")
            << QList<double>{150, 250, 350, 260, 290} << QList<double>{150, 250, 260, 290};
        // On the right side no record outside the range is kept: 420 and 450 both go, without one
        // to lead out.
        QTest::newRow("clock jumped back, no new sample visible yet")
            << QList<double>{200, 300, 420, 450} << QList<double>{200, 300};
        // 20 came last, so 300 and 350 go, although they are visible and 20 is not.
        QTest::newRow("clock jumped back past the range") << QList<double>{300, 350, 20} << QList<double>{20};
        QTest::newRow("equal times keep the newest") << QList<double>{200, 200, 300} << QList<double>{200, 300};
        QTest::newRow("empty") << QList<double>{} << QList<double>{};
    }

    void keepsOnlyRecordsThatDrawForwards()
    {
        QFETCH(QList<double>, xs);
        QFETCH(QList<double>, expected);
        std::vector<QPointF> records;
        for (double x : xs)
            records.emplace_back(x, 1);
        // The braces hold a start and a length, which is why the range ends at 400 and not at 300.
        QCOMPARE(xsOf(RCGraphView::visibleRecords(records, {100, 300})), expected);
    }

    void dropsRecordsWithoutAFiniteValue()
    {
        std::vector<QPointF> records = atY1({150, 200, 250});
        // The bad value sits in the middle, so the result shows that this record alone goes and
        // its neighbours on both sides stay.
        records[1].setY(std::nan(""));
        QCOMPARE(xsOf(RCGraphView::visibleRecords(records, {100, 300})), (QList<double>{150, 250}));
    }

    void readsTheDataSourceOnlyWhenDrawingAfterAReload()
    {
        PointsSource source;
        source.points = {{0, 0}, {50, 80}, {100, 20}};
        RCGraphView graph;
        graph.resize(100, 100);
        // Both ranges equal the widget's size, so one data unit is one pixel and the pixel checks
        // below only have to turn y around.
        graph.setXRange({0, 100});
        graph.setYRange({0, 100});
        RCScatterPlot *plot = graph.addPlot(std::make_unique<RCScatterPlot>(QStringLiteral("P"), &source));
        plot->setLineColor(Qt::green);
        plot->setLineWidth(2);
        QCOMPARE(graph.plotWithIdentifier(QStringLiteral("P")), plot);
        QCOMPARE(graph.plotWithIdentifier(QStringLiteral("Q")), nullptr);

        graph.reloadData();
        QCOMPARE(source.reads, 0); // a reload alone reads nothing

        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        // On a transparent image the alpha of a pixel tells whether anything was drawn there.
        image.fill(Qt::transparent);
        graph.render(&image);
        QCOMPARE(source.reads, 1);
        graph.render(&image);
        QCOMPARE(source.reads, 1); // nothing changed: no second read

        // The line passes through (50, 80) in data terms: x 50, y 20 from the top.
        QVERIFY(qGreen(image.pixel(50, 20)) > 150);
        QCOMPARE(qAlpha(image.pixel(50, 5)), 0); // above the line nothing is drawn
    }

    void fillsDownToTheBaseValueFadingDownwards()
    {
        PointsSource source;
        source.points = {{0, 80}, {100, 80}};
        RCGraphView graph;
        graph.resize(100, 100);
        graph.setXRange({0, 100});
        graph.setYRange({0, 100});
        RCScatterPlot *plot = graph.addPlot(std::make_unique<RCScatterPlot>(QStringLiteral("P"), &source));
        plot->setLineWidth(0);
        plot->setAreaFill(QColor(255, 0, 0, 200), QColor(255, 0, 0, 0), -90);
        plot->setAreaBaseValue(20);

        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        graph.render(&image);
        // The value 80 lies at row 20 and the base value 20 at row 80, so rows 22 and 78 are both
        // just inside the fill. Its opacity falls from 200 at the top towards 0, so the upper
        // pixel must be the stronger one while the lower one is still above zero.
        const int nearLine = qAlpha(image.pixel(50, 22));
        const int nearBase = qAlpha(image.pixel(50, 78));
        QVERIFY2(nearLine > nearBase && nearBase > 0, qPrintable(QStringLiteral("%1 %2").arg(nearLine).arg(nearBase)));
        QCOMPARE(qAlpha(image.pixel(50, 90)), 0); // below the base value
    }
};

QTEST_MAIN(TestRCGraphView)
#include "TestRCGraphView.moc"
