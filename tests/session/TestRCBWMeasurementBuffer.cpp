// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RCBWMeasurementBuffer.h"

#include <QPointF>
#include <QTest>

namespace {

// Feeds samples to an RCBWMeasurementBuffer and checks the count, the inbound and outbound maxima
// and their indexes once the last sample is in. A table test runs the edge cases through one body;
// two more tests overfill a buffer of 500 and query an empty one. Index 0 is the oldest sample
// kept, so dropping a sample moves the others down by one. Maxima holds a row's expected values.
struct Maxima
{
    quint64 count;
    double maxInbound;
    quint64 inboundIndex;
    double maxOutbound;
    quint64 outboundIndex;
};

// The checks never look at the date; the order of the samples is the order in which they are
// added.
RCBWMeasurement sample(double inbound, double outbound)
{
    return RCBWMeasurement::measurementWithDate(QDateTime::currentDateTimeUtc(), inbound, outbound);
}

} // namespace

// Needed for Maxima to be used as a test data column.
Q_DECLARE_METATYPE(Maxima)

class TestRCBWMeasurementBuffer : public QObject
{
    Q_OBJECT

private slots:
    void keepsMaxima_data()
    {
        QTest::addColumn<quint64>("capacity");
        QTest::addColumn<QList<QPointF>>("samples"); // (inbound, outbound)
        QTest::addColumn<Maxima>("expected");
        // Exactly fills a capacity of 3, so each sample added to it drops the oldest one.
        const QList<QPointF> sequence{{5, 2}, {9, 8}, {7, 8}};
        QTest::newRow("empty") << quint64(3) << QList<QPointF>{} << Maxima{0, 0, 0, 0, 0};
        // Outbound 8 occurs at indexes 1 and 2, and the later one is reported.
        QTest::newRow("newest of equal maxima") << quint64(3) << sequence << Maxima{3, 9, 1, 8, 2};
        // (5, 2) leaves, so the 9 moves from index 1 to 0 and the 8 from 2 to 1.
        QTest::newRow("drop without maximum shifts")
            << quint64(3) << (sequence + QList<QPointF>{{4, 1}}) << Maxima{3, 9, 0, 8, 1};
        // The second drop takes (9, 8). What stays is (7, 8), (4, 1), (6, 3), with both maxima at
        // index 0.
        QTest::newRow("drop of a maximum recomputes both")
            << quint64(3) << (sequence + QList<QPointF>{{4, 1}, {6, 3}}) << Maxima{3, 7, 0, 8, 0};
        QTest::newRow("all zero") << quint64(3) << QList<QPointF>{{0, 0}, {0, 0}, {0, 0}, {0, 0}}
                                  << Maxima{3, 0, 2, 0, 2};
        // The maxima do not go below 0, and the indexes then stay 0.
        QTest::newRow("negative never a maximum")
            << quint64(2) << QList<QPointF>{{-1, -2}, {-3, -4}, {-5, -6}} << Maxima{2, 0, 0, 0, 0};
        QTest::newRow("capacity 1 keeps the newest")
            << quint64(1) << QList<QPointF>{{5, 5}, {2, 1}} << Maxima{1, 2, 0, 1, 0};
        QTest::newRow("capacity 0 keeps nothing") << quint64(0) << QList<QPointF>{{5, 5}} << Maxima{0, 0, 0, 0, 0};
    }

    void keepsMaxima()
    {
        QFETCH(quint64, capacity);
        QFETCH(QList<QPointF>, samples);
        QFETCH(Maxima, expected);
        RCBWMeasurementBuffer buffer(capacity);
        for (const QPointF &point : samples)
            buffer.addObject(sample(point.x(), point.y()));
        QCOMPARE(buffer.count(), expected.count);
        QCOMPARE(buffer.maxInbound(), expected.maxInbound);
        QCOMPARE(buffer.maxInboundMeasurementIndex(), expected.inboundIndex);
        QCOMPARE(buffer.maxOutbound(), expected.maxOutbound);
        QCOMPARE(buffer.maxOutboundMeasurementIndex(), expected.outboundIndex);
        QCOMPARE(buffer.lastObject().has_value(), expected.count > 0);
        // An empty buffer has no last object to dereference, and in the "empty" row samples.last()
        // would be invalid as well.
        if (expected.count > 0)
            QCOMPARE(buffer.lastObject()->inbound, samples.last().x());
    }

    void fiveHundredAndFirstSampleDropsTheOldest()
    {
        RCBWMeasurementBuffer buffer(500);
        for (int i = 0; i < 501; ++i)
            buffer.addObject(sample(i, 1000 - i));
        QCOMPARE(buffer.count(), quint64(500));
        QCOMPARE(buffer.objectAtIndex(0).inbound, 1.0);
        // Inbound runs from 0 to 500; with the 0 dropped, 500 is the last of 500 samples, at index
        // 499.
        QCOMPARE(buffer.maxInbound(), 500.0);
        QCOMPARE(buffer.maxInboundMeasurementIndex(), quint64(499));
        // The outbound maximum (1000) left with the first sample; the next largest is now first.
        QCOMPARE(buffer.maxOutbound(), 999.0);
        QCOMPARE(buffer.maxOutboundMeasurementIndex(), quint64(0));
    }

    void findsNothingInAnEmptyBuffer()
    {
        const RCBWMeasurementBuffer buffer(5);
        quint64 inbound = 0, outbound = 0;
        // Either pointer may be null. The variables start at 0, so the checks prove that notFound
        // was written; maxInboundMeasurementIndex() gives 0 for an empty buffer instead.
        buffer.findMaxMeasurementIndexes(&inbound, nullptr);
        buffer.findMaxMeasurementIndexes(nullptr, &outbound);
        QCOMPARE(inbound, quint64(9223372036854775807ULL));
        QCOMPARE(outbound, RCBWMeasurementBuffer::notFound);
    }
};

QTEST_GUILESS_MAIN(TestRCBWMeasurementBuffer)
#include "TestRCBWMeasurementBuffer.moc"
