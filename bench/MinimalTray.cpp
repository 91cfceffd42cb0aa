// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for bench/footprint: the least a Qt 6 tray program costs while it sits in the tray, built from
// nothing but Qt. A tray icon, a window that stays hidden (as Quillmere's does while closed) and a coarse
// 1 s timer (as any tray monitor keeps for something); it ends on SIGTERM like any process.
#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    // Drawn here rather than loaded, so no image plugin adds to the floor.
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x3c, 0xa0, 0x5a));
        painter.drawEllipse(pixmap.rect().adjusted(2, 2, -2, -2));
    }
    QSystemTrayIcon trayIcon{QIcon(pixmap)};
    trayIcon.setToolTip(QStringLiteral("Minimal tray"));

    QWidget window;
    window.resize(320, 240);

    quint64 ticks = 0;
    QTimer timer;
    timer.setInterval(1000);
    timer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&timer, &QTimer::timeout, &app, [&ticks] { ++ticks; });
    timer.start();

    trayIcon.show();
    return QApplication::exec();
}
