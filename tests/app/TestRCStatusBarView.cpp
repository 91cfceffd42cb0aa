// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RCStatusBarView.h"
#include "app/RCStatusBarViewDelegate.h"

#include "RCFakeStatusItem.h"

#include <QTest>

namespace {

struct RecordingDelegate : RCStatusBarViewDelegate
{
    void statusBarViewDidChangeHighlighted(RCStatusBarView *view) override { highlights << view->isHighlighted(); }
    QList<bool> highlights;
};

} // namespace

// The tray icon's image for each icon type and its answers to clicks.
class TestRCStatusBarView : public QObject
{
    Q_OBJECT

private slots:
    void iconTypes_data()
    {
        QTest::addColumn<quint64>("iconType");
        QTest::addColumn<QString>("imageName");
        QTest::newRow("0: inactive") << quint64(0) << QStringLiteral("StatusBarIcon_Inactive");
        QTest::newRow("1: active") << quint64(1) << QStringLiteral("StatusBarIcon");
        QTest::newRow("2: caution") << quint64(2) << QStringLiteral("StatusBarIcon_Caution");
        QTest::newRow("3: connecting") << quint64(3) << QStringLiteral("StatusBarIcon_Connecting");
        QTest::newRow("4: as inactive") << quint64(4) << QStringLiteral("StatusBarIcon_Inactive");
    }

    void iconTypes()
    {
        QFETCH(quint64, iconType);
        QFETCH(QString, imageName);
        RCFakeStatusItem item;
        RCStatusBarView view(&item);
        view.setIconForIconType(iconType);
        QCOMPARE(view.imageName(), imageName);
        QVERIFY(!item.icon.isNull());
        QCOMPARE(item.iconLoads, 1);
    }

    void anEqualIconTypeReloadsNothing()
    {
        RCFakeStatusItem item;
        RCStatusBarView view(&item);
        view.setImage(QStringLiteral("StatusBarIcon_Inactive"));
        view.setIconType(0);
        QCOMPARE(item.iconLoads, 1);
        view.setIconType(1);
        view.setIconType(1);
        QCOMPARE(item.iconLoads, 2);
        QCOMPARE(view.imageName(), QStringLiteral("StatusBarIcon"));
    }

    void anUnknownImageLeavesTheIconEmpty()
    {
        RCFakeStatusItem item;
        RCStatusBarView view(&item);
        view.setImage(QStringLiteral("NoSuchImage"));
        QVERIFY(item.icon.isNull());
    }

    void primaryClickTogglesTheHighlightAndTellsTheDelegate()
    {
        RCFakeStatusItem item;
        RCStatusBarView view(&item);
        RecordingDelegate delegate;
        view.setDelegate(&delegate);
        view.setImage(QStringLiteral("StatusBarIcon"));
        const QImage plain = item.icon.pixmap(22, 22).toImage();

        item.clickPrimary();
        QVERIFY(view.isHighlighted());
        // The tray draws no highlight of its own: the image has a highlighted variant.
        QVERIFY(item.icon.pixmap(22, 22).toImage() != plain);
        item.clickPrimary();
        QVERIFY(!view.isHighlighted());
        QCOMPARE(delegate.highlights, (QList<bool>{true, false}));

        view.setHighlighted(true);
        QCOMPARE(delegate.highlights.size(), 2);
    }

    // The icon is highlighted at every opening of the window, for days: each image is one icon, rendered once
    // per size, not a new one at every change that the tray host renders and the pixmap cache keeps.
    void highlightingAgainGivesTheSameIcons()
    {
        RCFakeStatusItem item;
        RCStatusBarView view(&item);
        view.setImage(QStringLiteral("StatusBarIcon"));
        const qint64 plain = item.icon.cacheKey();
        view.setHighlighted(true);
        const qint64 highlighted = item.icon.cacheKey();
        QVERIFY(highlighted != plain);
        for (int round = 0; round < 3; ++round) {
            view.setHighlighted(false);
            QCOMPARE(item.icon.cacheKey(), plain);
            view.setHighlighted(true);
            QCOMPARE(item.icon.cacheKey(), highlighted);
        }
    }
};

QTEST_MAIN(TestRCStatusBarView)
#include "TestRCStatusBarView.moc"
