#include "app/RCLogging.h"
#include "app/RCUnixSignalWatcher.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLMERE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.quillmere.Quillmere"));
    // A tray application lives on when its windows close.
    QApplication::setQuitOnLastWindowClosed(false);

    RCLogging logging(RCLogging::defaultOptions());
    logging.installQtMessageHandler();
    logging.log(RCLogging::Info, std::string_view("==="));
    logging.log(RCLogging::Info, QStringLiteral("App version: %1 (%2)")
                                     .arg(QStringLiteral(QUILLMERE_VERSION), QStringLiteral(QUILLMERE_BUILD_NUMBER)));

    RCUnixSignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &RCUnixSignalWatcher::terminationRequested, &app, &QCoreApplication::quit);

    return QApplication::exec();
}
