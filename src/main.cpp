#include "app/RCCommandLine.h"
#include "app/RCLogging.h"
#include "app/RCUnixSignalWatcher.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before the application object: --help and --version need no display.
    const RCCommandLine commandLine(RCCommandLine::argumentsOf(argc, argv), QStringLiteral(QUILLMERE_VERSION),
                                    QStringLiteral(QUILLMERE_BUILD_NUMBER));
    if (const auto status = commandLine.finishEarly())
        return *status;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLMERE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.quillmere.Quillmere"));
    // A tray application lives on when its windows close.
    QApplication::setQuitOnLastWindowClosed(false);

    RCLogging::Options logOptions = RCLogging::defaultOptions();
    logOptions.verboseConsole = commandLine.isVerbose();
    RCLogging logging(logOptions);
    logging.installQtMessageHandler();
    logging.log(RCLogging::Info, std::string_view("==="));
    logging.log(RCLogging::Info, QStringLiteral("App version: %1 (%2)")
                                     .arg(QStringLiteral(QUILLMERE_VERSION), QStringLiteral(QUILLMERE_BUILD_NUMBER)));

    RCUnixSignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &RCUnixSignalWatcher::terminationRequested, &app, &QCoreApplication::quit);

    return QApplication::exec();
}
