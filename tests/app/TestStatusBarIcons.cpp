// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

namespace {

const QStringList stateNames{QStringLiteral("StatusBarIcon"), QStringLiteral("StatusBarIcon_Inactive"),
                             QStringLiteral("StatusBarIcon_Caution"), QStringLiteral("StatusBarIcon_Connecting")};
const QStringList iconNames = [] {
    QStringList names = stateNames;
    for (const QString &name : stateNames)
        names << name + QStringLiteral("_Highlighted");
    return names;
}();
const QColor darkPanel(0x2b, 0x2b, 0x2b);
const QColor lightPanel(0xee, 0xee, 0xee);

QImage render(const QString &name, int pixels, const QColor &background)
{
    QSvgRenderer renderer(QStringLiteral(":/images/%1.svg").arg(name));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(background.isValid() ? background : QColor(Qt::transparent));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

double luminance(QRgb pixel)
{
    return (0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel)) / 255.0;
}

// The share of pixels that stand out from the panel clearly enough to be seen.
double standingOut(const QImage &image, const QColor &background)
{
    const double panel = luminance(background.rgb());
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += std::abs(luminance(image.pixel(x, y)) - panel) >= 0.3;
    return double(count) / (image.width() * image.height());
}

// The share of the drawn pixels of either image that only one of them draws: the difference in shape.
double shapeDifference(const QImage &a, const QImage &b)
{
    int either = 0;
    int onlyOne = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const bool inA = qAlpha(a.pixel(x, y)) > 128;
            const bool inB = qAlpha(b.pixel(x, y)) > 128;
            either += inA || inB;
            onlyOne += inA != inB;
        }
    }
    return either ? double(onlyOne) / either : 0.0;
}

} // namespace

// The tray icons tell their states (connected, caution, connecting, lost) apart by their shape as well as their colour,
// and stand out on dark and light panels at the sizes trays ask for, also at scale 2. A sheet of them goes to the
// artifacts.
class TestStatusBarIcons : public QObject
{
    Q_OBJECT

private slots:
    void iconsReadOnDarkAndLightPanels_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QColor>("panel");
        for (int pixels : {16, 22, 24, 32, 44, 48}) {
            QTest::addRow("%d px, dark", pixels) << pixels << darkPanel;
            QTest::addRow("%d px, light", pixels) << pixels << lightPanel;
        }
    }

    void iconsReadOnDarkAndLightPanels()
    {
        QFETCH(int, pixels);
        QFETCH(QColor, panel);
        for (const QString &name : iconNames) {
            const double share = standingOut(render(name, pixels, panel), panel);
            QVERIFY2(share >= 0.15,
                     qPrintable(QStringLiteral("%1: %2 of the pixels stand out").arg(name).arg(share, 0, 'f', 2)));
        }
    }

    void activeAndInactiveDifferInShape_data()
    {
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("inactive");
        QTest::addColumn<int>("pixels");
        // Every pair of states, plain and highlighted: the highlight's background covers both shapes, so what
        // is drawn on it has to differ.
        for (qsizetype i = 0; i < stateNames.size(); ++i) {
            for (qsizetype j = i + 1; j < stateNames.size(); ++j) {
                const QString &a = stateNames.at(i);
                const QString &b = stateNames.at(j);
                for (int pixels : {16, 22, 48})
                    QTest::addRow("%s, %s, %d px", qPrintable(a), qPrintable(b), pixels) << a << b << pixels;
                QTest::addRow("%s, %s, highlighted, 22 px", qPrintable(a), qPrintable(b))
                    << a + QStringLiteral("_Highlighted") << b + QStringLiteral("_Highlighted") << 22;
            }
        }
    }

    void activeAndInactiveDifferInShape()
    {
        QFETCH(QString, active);
        QFETCH(QString, inactive);
        QFETCH(int, pixels);
        QImage a = render(active, pixels, QColor());
        QImage b = render(inactive, pixels, QColor());
        if (active.endsWith(QStringLiteral("_Highlighted"))) {
            // Compare by brightness instead: light glyph pixels on the blue background.
            for (QImage *image : {&a, &b})
                for (int y = 0; y < image->height(); ++y)
                    for (int x = 0; x < image->width(); ++x)
                        image->setPixel(x, y, luminance(image->pixel(x, y)) > 0.7 ? qRgba(0, 0, 0, 255) : 0);
        }
        // Icons that differ by colour alone give 0 here.
        const double difference = shapeDifference(a, b);
        QVERIFY2(difference >= 0.15, qPrintable(QString::number(difference, 'f', 2)));
    }

    void writesASheetToLookAt()
    {
        const QString folder = qEnvironmentVariable("QUILLMERE_ARTIFACTS");
        if (folder.isEmpty())
            QSKIP("QUILLMERE_ARTIFACTS not set");
        const QList<int> sizes{16, 22, 32, 44, 48};
        QImage sheet(8 + 56 * iconNames.size(), 8 + 56 * sizes.size() * 2, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&sheet);
        int row = 0;
        for (const QColor &panel : {darkPanel, lightPanel}) {
            for (int pixels : sizes) {
                painter.fillRect(0, 4 + 56 * row - 4, sheet.width(), 56, panel);
                for (int column = 0; column < iconNames.size(); ++column)
                    painter.drawImage(8 + 56 * column, 4 + 56 * row, render(iconNames.at(column), pixels, panel));
                ++row;
            }
        }
        painter.end();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(sheet.save(QDir(folder).filePath(QStringLiteral("status-icons.png"))));
    }
};

QTEST_MAIN(TestStatusBarIcons)
#include "TestStatusBarIcons.moc"
