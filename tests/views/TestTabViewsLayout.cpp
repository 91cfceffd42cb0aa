// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCTranslations.h"
#include "session/RCBWMeasurementBuffer.h"
#include "session/RCRouter.h"
#include "views/RCControlButton.h"
#include "views/RCControlViewController.h"
#include "views/RCGraphTextField.h"
#include "views/RCGraphView.h"
#include "views/RCMainBackgroundView.h"
#include "views/RCNetworkViewController.h"
#include "views/RCPeersViewController.h"

#include "RCRouterTestFixture.h"

#include <QDir>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The network tab over a buffer the test fills with past samples.
class FilledNetworkView : public RCNetworkViewController
{
public:
    using RCNetworkViewController::RCNetworkViewController;
    // Made with 500, the same number of samples that fillWithTraffic adds.
    RCBWMeasurementBuffer buffer{500};

protected:
    // Hands the view this buffer as its source of samples, so the graph has traffic to draw
    // without a router.
    const RCBWMeasurementBuffer *measurementsBuffer() const override { return &buffer; }
};

// 500 samples 3 seconds apart, the newest now, with two overlaid waves and some jitter.
void fillWithTraffic(RCBWMeasurementBuffer &buffer)
{
    // Read once, so that all samples are spaced from the same moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < 500; ++i) {
        const double t = i * 3.0;
        // Maps the sine from -1..1 to 0..1, so the jitter only ever adds to a rate. Being computed
        // from i, it is the same on each run.
        const double jitter = std::sin(i * 12.9898) * 0.5 + 0.5;
        // Stays between 6000 (26000 - 14000 - 6000) and 50000 (with both waves and the jitter at
        // their top), so no rate is negative. Outbound likewise stays between 3000 and 29500.
        const double inbound = 26000 + 14000 * std::sin(t / 90) + 6000 * std::sin(t / 17) + 4000 * jitter;
        const double outbound = 15000 + 9000 * std::sin(t / 70 + 1.3) + 3000 * std::sin(t / 11) + 2500 * jitter;
        // Samples go in oldest first: i = 0 is 499 * 3 = 1497 seconds old, and i = 499 is now.
        buffer.addObject(RCBWMeasurement::measurementWithDate(now.addSecs(-(499 - i) * 3), inbound, outbound));
    }
}

// A tab on the main view's dark backdrop, at the window's width.
class Stage
{
public:
    // Takes over the tab by making it a child of the background, so the tab is deleted together
    // with the Stage and must be created with new.
    explicit Stage(RCViewController *tab)
    {
        auto *layout = new QVBoxLayout(&background);
        layout->setContentsMargins(0, 0, 0, 0);
        tab->setParent(&background);
        layout->addWidget(tab);
        // The height is the tab's own size hint, taken before the router is set in the peers and
        // control tests. The hint therefore has to leave room for texts that arrive later.
        background.resize(300, tab->sizeHint().height());
        background.show();
        // A failed QVERIFY would only return from this constructor and let the test go on without
        // an exposed window, so a failure here ends the whole run.
        if (!QTest::qWaitForWindowExposed(&background))
            qFatal("window not exposed");
    }

    // Every visible label and button is at least as wide and high as its text needs.
    QStringList clippedWidgets()
    {
        // Lets the layouts follow the texts set since the last pass.
        QCoreApplication::processEvents();
        QStringList clipped;
        // The search is recursive and so reaches labels nested in any panel of the tab. Hidden
        // ones are skipped, since their size says nothing about what the user sees.
        for (QWidget *widget : background.findChildren<QWidget *>()) {
            if (!widget->isVisible())
                continue;
            // Labels that wrap are left out, because the height they need depends on their width;
            // controlTab checks its question separately. A button needs the width of its text plus
            // 16 and its hinted height.
            QSize needed;
            if (auto *label = qobject_cast<QLabel *>(widget); label && !label->wordWrap())
                needed = label->minimumSizeHint();
            else if (auto *button = qobject_cast<RCControlButton *>(widget))
                needed = QSize(QFontMetrics(button->font()).horizontalAdvance(button->text()) + 16,
                               button->sizeHint().height());
            else
                continue;
            if (widget->width() < needed.width() || widget->height() < needed.height())
                clipped << QStringLiteral("%1 \"%2\" %3x%4 < %5x%6")
                               .arg(QString::fromLatin1(widget->metaObject()->className()), label(widget))
                               .arg(widget->width())
                               .arg(widget->height())
                               .arg(needed.width())
                               .arg(needed.height());
        }
        // An empty list means nothing is clipped. Otherwise each entry gives the class, the text
        // and the actual against the needed size, ready for the failure message.
        return clipped;
    }

    void save(const QString &name)
    {
        // Without the variable nothing is written, so an ordinary run leaves no files behind.
        const QString folder = qEnvironmentVariable("QUILLMERE_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        const QString path = QDir(folder).filePath(QStringLiteral("%1@%2x.png").arg(name, scale));
        // A picture that can't be saved only gives a warning; the layout checks decide the result.
        if (!background.grab().save(path))
            qWarning("could not save %s", qPrintable(path));
    }

    RCMainBackgroundView background;

private:
    // The variable called label in clippedWidgets exists only within its if chain, so the call
    // after that chain reaches this function.
    static QString label(QWidget *widget)
    {
        if (auto *label = qobject_cast<QLabel *>(widget))
            return label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            return button->text();
        return {};
    }
};

QJsonObject routerInfoAnswer(bool withFastPeers)
{
    QJsonObject answer{{QStringLiteral("i2p.router.version"), QStringLiteral("2.45.1")},
                       {QStringLiteral("i2p.router.uptime"), 7384000},
                       {QStringLiteral("i2p.router.netdb.activepeers"), 187},
                       {QStringLiteral("i2p.router.netdb.knownpeers"), 4213},
                       {QStringLiteral("i2p.router.net.tunnels.participating"), 1342}};
    // The two keys are left out entirely rather than sent as zero, so the view has to cope with
    // values that are absent.
    if (withFastPeers) {
        answer.insert(QStringLiteral("i2p.router.netdb.fastpeers"), 75);
        answer.insert(QStringLiteral("i2p.router.netdb.highcapacitypeers"), 150);
    }
    return answer;
}

} // namespace

// Each tab at the window's width with realistic data: nothing clipped. With QUILLMERE_SCREENSHOT_DIR set,
// each state is also saved as a PNG (run under Xvfb with QT_SCALE_FACTOR 1 and 2 to look at them).
class TestTabViewsLayout : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test, because the clipping checks must measure the real texts and not bare
    // keys.
    void initTestCase() { QVERIFY(RCTranslations::install() > 0); }

    void networkTab()
    {
        // Declared before the Stage and so destroyed after it: the view is deleted while the
        // fixture's center still exists.
        RCRouterTestFixture f;
        auto *view = new FilledNetworkView(&f.center);
        fillWithTraffic(view->buffer);
        Stage stage(view);
        view->updateGUI();
        // Hidden labels are skipped by clippedWidgets, so the check below would prove little if
        // the rates were not showing.
        QVERIFY(!view->inboundTextField()->isHidden());
        QVERIFY(view->graphHostView()->height() >= 120);
        QVERIFY2(stage.clippedWidgets().isEmpty(), qPrintable(stage.clippedWidgets().join(QLatin1String("; "))));
        stage.save(QStringLiteral("network"));
    }

    // The rates and the legend over the brightest part of the graph: a full-height peak under both upper
    // corners. Their ground stays dark and their text bright.
    void networkTabOverPeaks()
    {
        RCRouterTestFixture f;
        auto *view = new FilledNetworkView(&f.center);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // 200 samples from 597 seconds old down to now. Those older than 420 or younger than 180
        // seconds are 50 times higher than the middle, which puts a plateau at each end of the
        // graph.
        for (int age = 597; age >= 0; age -= 3) {
            const bool edge = age > 420 || age < 180;
            const double rate = edge ? 2000000.0 : 40000.0;
            view->buffer.addObject(RCBWMeasurement::measurementWithDate(now.addSecs(-age), rate, rate * 0.98));
        }
        Stage stage(view);
        view->updateGUI();
        QVERIFY(!view->inboundTextField()->isHidden());
        // Lets pending layout work finish, so that the picture and the label positions match.
        QCoreApplication::processEvents();
        stage.save(QStringLiteral("network-peaks"));
        const QImage image = stage.background.grab().toImage();
        // The grabbed image is in device pixels while widgets use logical ones. At a ratio of 2, a
        // label at (10, 5) starts at pixel (20, 10).
        const qreal ratio = image.devicePixelRatio();
        // WCAG's relative luminance and contrast ratio; 4.5 is its floor for text of this size.
        const auto luminance = [](const QColor &colour) {
            const auto channel = [](double c) {
                return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
                   0.0722 * channel(colour.blueF());
        };
        const std::pair<QWidget *, QColor> texts[] = {
            {view->inboundTextField(), RCNetworkViewController::inboundColor()},
            {view->outboundTextField(), RCNetworkViewController::outboundColor()},
            {view->inOutTextField(), RCNetworkViewController::outboundColor()}, // the legend's darkest run
        };
        for (const auto &[label, colour] : texts) {
            const QRect area(label->mapTo(&stage.background, QPoint(0, 0)) * ratio, label->size() * ratio);
            // The ground is what most of the label's pixels show.
            QList<std::pair<int, QColor>> pixels;
            // QRect's bottom() and right() are the last row and column inside it, hence <=.
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x)
                    pixels << std::pair{image.pixelColor(x, y).lightness(), image.pixelColor(x, y)};
            }
            // Sorted by lightness, the middle pixel belongs to the ground as long as the letters
            // cover less than half of the label.
            std::sort(pixels.begin(), pixels.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
            const QColor ground = pixels.at(pixels.size() / 2).second;
            // Puts the text on top, so it expects text brighter than its ground. Dark text on a
            // bright ground gives less than 1 and fails.
            const double contrast = (luminance(colour) + 0.05) / (luminance(ground) + 0.05);
            QVERIFY2(
                contrast >= 4.5,
                qPrintable(QStringLiteral("%1 on %2: contrast %3").arg(colour.name(), ground.name()).arg(contrast)));
        }
    }

    void peersTab_data()
    {
        QTest::addColumn<bool>("withFastPeers");
        QTest::newRow("java") << true;
        QTest::newRow("i2pd") << false;
    }

    void peersTab()
    {
        QFETCH(bool, withFastPeers);
        RCRouterTestFixture f;
        auto router = f.makeActiveRouter();
        auto *view = new RCPeersViewController(&f.center);
        Stage stage(view);
        // The object is set and answered only after the tab is on show, so the labels change
        // within a layout that already exists.
        view->setRepresentedObject(router.get());
        QVERIFY(f.answerRouterInfo(*router, routerInfoAnswer(withFastPeers)));
        QVERIFY2(stage.clippedWidgets().isEmpty(), qPrintable(stage.clippedWidgets().join(QLatin1String("; "))));
        stage.save(QStringLiteral("peers-%1").arg(QLatin1String(QTest::currentDataTag())));
    }

    void controlTab_data()
    {
        QTest::addColumn<qint64>("status");
        QTest::addColumn<bool>("confirming");
        // -1 leaves the router unstarted and 0 is a running one. 1 and 2 are a restart with the
        // flag true and false, 3 and 4 a shutdown with the flag true and false.
        for (qint64 status = -1; status <= 4; ++status)
            QTest::addRow("status%lld", status) << status << false;
        QTest::newRow("confirm-graceful") << qint64(0) << true;
        QTest::newRow("confirm-immediate") << qint64(3) << true;
    }

    void controlTab()
    {
        QFETCH(qint64, status);
        QFETCH(bool, confirming);
        RCRouterTestFixture f;
        auto router = f.makeRouter(QStringLiteral("valid"));
        if (status >= 0) {
            router->start();
            // Starting takes a while, so this keeps the event loop running until the router is
            // active. The requests below are made only after that.
            QTRY_VERIFY(router->isActive());
        }
        if (status == 1 || status == 2)
            router->restartRouterGracefully(status == 1);
        if (status == 3 || status == 4)
            router->shutdownRouterGracefully(status == 3);
        auto *view = new RCControlViewController;
        Stage stage(view);
        view->setRepresentedObject(router.get());
        if (confirming)
            (status == 0 ? view->actionButton2() : view->actionButton1())->click();
        // A click on the button may only ask for confirmation, and the rows without a click must
        // have nothing pending.
        QCOMPARE(view->pendingConfirmation() != RCControlViewController::Action::None, confirming);
        QVERIFY2(stage.clippedWidgets().isEmpty(), qPrintable(stage.clippedWidgets().join(QLatin1String("; "))));
        if (confirming) {
            // The question fits in the tab, wrapped.
            QLabel *question = view->confirmationTextField();
            // This covers what clippedWidgets leaves out: the height the wrapped text needs at its
            // present width must not exceed the height it got.
            QVERIFY(question->heightForWidth(question->width()) <= question->height());
        }
        stage.save(QStringLiteral("control-%1").arg(QLatin1String(QTest::currentDataTag())));
    }
};

QTEST_MAIN(TestTabViewsLayout)
#include "TestTabViewsLayout.moc"
