#include "widgets/theme.h"
#include "main_window.h"
#include "platform_registration.h"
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

    registerPlatformServices();
    Theme::apply(application);

    MainWindow window;
    window.show();
    // Without a window manager (kiosks, virtual displays) nothing else would
    // give the window the keyboard.
    window.activateWindow();
    // Start-up timing: leave as soon as the first frame of the window is out.
    if (QCoreApplication::arguments().contains(QStringLiteral("--quit-after-show")))
        QTimer::singleShot(0, &application, [] { QCoreApplication::quit(); });
    if (QCoreApplication::arguments().contains(QLatin1String(StartReport::option)))
        QTimer::singleShot(0, &window, [&window] { StartReport::write(window); });
    return application.exec();
}
