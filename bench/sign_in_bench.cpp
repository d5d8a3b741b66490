// Times one sign-in as the user sees it: from Enter in the password field of
// the sign-in view to the end of the first frame that shows the dashboard's
// figure tiles. The window is the app's own root at the size the app opens
// with, the platform services are the real ones (settings file, keychain), the
// platform is whatever VARDENO_DEFAULT_HOST names (bench/sign_in_speed starts
// vardeno-sim on loopback). One sign-in per process, as a user has: every run
// pays what the first sign-in of a session pays.
//
// Prints one line: total ms, then when the shell was shown and when the first
// frame with the shell in it ended, all counted from Enter. --trace adds, on
// standard error, the monotonic time at Enter and every dispatch from the
// event loop that took 1 ms or more.
// Usage: sign_in_bench [--trace] USER PASSWORD

#include "platform_registration.h"
#include "shell/app.h"
#include "shell/login.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <optional>

namespace {

// Sees every event the app handles. A frame is the dispatch of one event from
// the event loop during which widgets were painted (the window's update
// request, or an expose): it ends, flushed to the display, when that dispatch
// returns.
class WatchedApplication : public QApplication {
public:
    using QApplication::QApplication;

    QElapsedTimer clock;
    bool started = false;
    // --trace: every dispatch from the event loop that took 1 ms or more, on standard error.
    bool trace = false;
    std::optional<double> shellShown;
    std::optional<double> firstShellFrame;
    std::optional<double> tilesFrame;

    bool notify(QObject* receiver, QEvent* event) override
    {
        // The network's own thread sends its events through here too.
        if (QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        ++depth;
        if (started && receiver->isWidgetType()) {
            const QString name = receiver->objectName();
            if (event->type() == QEvent::Show && name == QLatin1String("shell") && !shellShown)
                shellShown = elapsedMs();
            if (event->type() == QEvent::Paint) {
                paintedShell = paintedShell || isInShell(static_cast<QWidget*>(receiver));
                paintedTiles = paintedTiles || name.startsWith(QLatin1String("summary-tile-"));
            }
        }
        const double begin = depth == 1 && trace ? elapsedMs() : 0;
        const QEvent::Type type = event->type();
        const QString receiverName = depth == 1 && trace ? describe(receiver) : QString();
        const bool result = QApplication::notify(receiver, event);
        if (depth == 1 && trace && started && elapsedMs() - begin >= 1.0)
            std::fprintf(stderr, "%8.2f %8.2f  event %d to %s\n", begin, elapsedMs() - begin, int(type),
                         qPrintable(receiverName));
        if (--depth == 0 && started) {
            if (paintedShell && !firstShellFrame)
                firstShellFrame = elapsedMs();
            if (paintedTiles && !tilesFrame) {
                tilesFrame = elapsedMs();
                QTimer::singleShot(0, this, &QCoreApplication::quit);
            }
            paintedShell = false;
            paintedTiles = false;
        }
        return result;
    }

private:
    double elapsedMs() const { return double(clock.nsecsElapsed()) / 1e6; }

    static QString describe(const QObject* object)
    {
        return QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') + object->objectName();
    }

    static bool isInShell(const QWidget* widget)
    {
        for (; widget; widget = widget->parentWidget()) {
            if (widget->objectName() == QLatin1String("shell"))
                return true;
        }
        return false;
    }

    int depth = 0;
    bool paintedShell = false;
    bool paintedTiles = false;
};

} // namespace

int main(int argc, char* argv[])
{
    WatchedApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vardeno"));
    QApplication::setApplicationName(QStringLiteral("Vardeno"));
    QStringList arguments = QCoreApplication::arguments();
    application.trace = arguments.removeAll(QStringLiteral("--trace")) > 0;
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: sign_in_bench [--trace] USER PASSWORD\n");
        return 2;
    }

    registerPlatformServices();
    Theme::apply(application);

    // The app's window opens at this content size (host/main_window.h).
    QMainWindow window;
    auto* app = new App;
    window.setCentralWidget(app);
    window.resize(1194, 834);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    Login* login = app->loginView();
    for (int waited = 0; !login->startupFinished() && waited < 5000; waited += 10)
        QTest::qWait(10);
    auto* user = login->findChild<QLineEdit*>(QStringLiteral("login-user"));
    auto* password = login->findChild<QLineEdit*>(QStringLiteral("login-password"));
    user->setText(arguments[1]);
    password->setText(arguments[2]);
    password->setFocus();
    // Whatever the start left to do (fonts, the first frames) is over before the clock runs.
    QTest::qWait(300);

    application.started = true;
    application.clock.start();
    // The monotonic clock at Enter, to cut a profile (perf record -k CLOCK_MONOTONIC) to the sign-in.
    if (application.trace) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "Enter at %ld.%06ld s (monotonic)\n", long(now.tv_sec), long(now.tv_nsec / 1000));
    }
    QTest::keyClick(password, Qt::Key_Return);
    QTimer::singleShot(10000, &application, &QCoreApplication::quit);
    application.exec();

    if (!application.tilesFrame) {
        std::fprintf(stderr, "sign_in_bench: no frame with the dashboard's tiles within 10 s\n");
        return 1;
    }
    std::printf("%.2f %.2f %.2f\n", *application.tilesFrame, application.shellShown.value_or(-1),
                application.firstShellFrame.value_or(-1));
    return 0;
}
