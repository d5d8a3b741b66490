/*
 * Gathers what a start of the application ended up with and writes it to standard output, one JSON
 * object per line. Each event builds its own report and hands it to print(), and the events that
 * have a window share addWindow() for its place and state. Nothing is kept between calls except
 * the timer that writeRaised() leaves on the window, so that event is printed later, from the
 * event loop.
 */
#include "start_report.h"

#include "shell/app.h"
#include "shell/shell.h"
#include "service/config.h"
#include "main_window.h"
#include "service/api_endpoint.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace {

void print(const nlohmann::ordered_json& report)
{
    // Flushed at once, because output to a pipe is buffered and a reader waiting for the event
    // would otherwise get it late.
    const std::string line = report.dump() + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

nlohmann::ordered_json rect(const QRect& r)
{
    return {{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
}

// The window's place and state, as the window system has it.
void addWindow(nlohmann::ordered_json& report, const MainWindow& window)
{
    report["window"] = window.isVisible() ? "shown" : "hidden";
    report["geometry"] = rect(window.geometry());
    report["frame"] = rect(window.frameGeometry());
    report["maximized"] = window.isMaximized();
    report["minimized"] = window.isMinimized();
}

} // namespace

bool StartReport::requested() { return QCoreApplication::arguments().contains(QLatin1String(option)); }

void StartReport::write(const MainWindow& window, const QString& instance, const QString& socket)
{
    nlohmann::ordered_json report;
    report["event"] = "start";
    addWindow(report, window);
    report["instance"] = instance.toStdString();
    report["socket"] = socket.toStdString();
    report["endpoint"] = ApiEndpoint::current().text().toStdString();
    const auto* app = window.app();
    report["language"] = app ? app->locale().name().toStdString() : std::string();
    const auto* user = window.findChild<const QLineEdit*>(QStringLiteral("login-user"));
    report["user"] = user ? user->text().toStdString() : std::string();
    // load() runs before the first switch is set, so when it throws, the line has "settings" in
    // place of all three switches.
    try {
        const Config config = Config::load();
        report["biometric"] = config.biometric;
        report["biometricAutomatic"] = config.biometricAutomatic;
        report["updates"] = config.updates;
    } catch (const std::exception&) {
        report["settings"] = "unusable address";
    }
    print(report);
}

void StartReport::writeHandedOver()
{
    nlohmann::ordered_json report;
    report["event"] = "handed-over";
    report["window"] = "none";
    print(report);
}

void StartReport::writeSession(const MainWindow& window)
{
    nlohmann::ordered_json report;
    report["event"] = "session";
    // Without a shell the fields are still there: section -1, wide false and an empty page.
    const Shell* shell = window.app() ? window.app()->shellView() : nullptr;
    report["section"] = shell ? shell->section() : -1;
    report["wide"] = shell && shell->isWide();
    // The section page on screen, by its name ("section-<number>").
    std::string page;
    if (shell) {
        for (const QWidget* child : shell->findChildren<const QWidget*>()) {
            // isVisible() also needs every parent to be visible, so a hidden window gives an empty
            // page.
            if (child->objectName().startsWith(QLatin1String("section-")) && child->isVisible())
                page = child->objectName().toStdString();
        }
    }
    report["page"] = page;
    addWindow(report, window);
    print(report);
}

void StartReport::writeRaised(MainWindow& window)
{
    // Activation comes back from the window system a moment later.
    auto* poll = new QTimer(&window);
    poll->setInterval(50);
    const QDeadlineTimer deadline(2000);
    QObject::connect(poll, &QTimer::timeout, &window, [poll, deadline, &window] {
        // A line is printed in either case; "active" tells whether the window got the keyboard or
        // the two seconds (about 40 polls) ran out.
        if (!window.isActiveWindow() && !deadline.hasExpired())
            return;
        poll->stop();
        // Deleted later because this code runs inside the timer's own signal.
        poll->deleteLater();
        nlohmann::ordered_json report;
        report["event"] = "raised";
        addWindow(report, window);
        report["active"] = window.isActiveWindow();
        print(report);
    });
    poll->start();
}
