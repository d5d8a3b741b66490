#include "widgets/theme.h"
#include "main_window.h"
#include "platform_registration.h"
#include "quit_signals.h"
#include "shell/app.h"
#include "single_instance.h"
#include "start_report.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vardeno"));
    QApplication::setApplicationName(QStringLiteral("Vardeno"));
    // Lets the desktop match the window to its menu entry and icon (vardeno.desktop).
    QGuiApplication::setDesktopFileName(QStringLiteral("vardeno"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vardeno"));
    QApplication::setQuitOnLastWindowClosed(true);

    const QStringList arguments = QCoreApplication::arguments();
    // Start-up timing (the benchmarks, `--quit-after-show`) measures a start of
    // its own: it neither hands over to a Vardeno the user has open with the
    // same settings nor takes the single-instance socket from it, and runs
    // alone. Every other start, `--report-start` included, is a normal one: a
    // second start with the same settings raises the first and leaves. The
    // tests' runs stay apart from the user's Vardeno, and from each other, by
    // their own settings (XDG_CONFIG_HOME or VARDENO_SETTINGS_FILE), which are
    // part of the socket's name.
    const bool timingRun = arguments.contains(QStringLiteral("--quit-after-show"));
    const bool report = StartReport::requested();
    SingleInstance instance(SingleInstance::serverName(SingleInstance::currentUser(), settingsFileInUse()));
    SingleInstance::Start started = SingleInstance::Start::alone;
    if (!timingRun) {
        started = instance.start();
        if (started == SingleInstance::Start::raisedOther) {
            if (report)
                StartReport::writeHandedOver();
            return 0;
        }
    }

    registerPlatformServices();
    Theme::apply(application);

    MainWindow window;
    // Ending by a signal closes the window as the user would: its place and
    // the section are kept. quit() also leaves a dialog's own event loop.
    QuitSignals::install([&window] {
        window.close();
        QCoreApplication::quit();
    });
    QObject::connect(&instance, &SingleInstance::raiseRequested, &window, [&window, report] {
        window.bringToFront();
        if (report)
            StartReport::writeRaised(window);
    });
    window.show();
    // Without a window manager (kiosks, virtual displays) nothing else would
    // give the window the keyboard.
    window.activateWindow();
    // Start-up timing: leave as soon as the first frame of the window is out.
    if (timingRun)
        QTimer::singleShot(0, &application, [] { QCoreApplication::quit(); });
    if (report) {
        const QString instanceState = started == SingleInstance::Start::first ? QStringLiteral("first") : QStringLiteral("alone");
        QTimer::singleShot(0, &window, [&window, &instance, instanceState] {
            StartReport::write(window, instanceState, instance.socketPath());
        });
        QObject::connect(window.app(), &App::sessionOpened, &window, [&window] {
            // Once the shell has arranged its first page.
            QTimer::singleShot(0, &window, [&window] { StartReport::writeSession(window); });
        });
    }
    return application.exec();
}
