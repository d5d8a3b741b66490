#include "start_report.h"

#include "shell/app.h"
#include "service/config.h"
#include "main_window.h"
#include "service/api_endpoint.h"

#include <QLineEdit>
#include <QLocale>
#include <cstdio>
#include <nlohmann/json.hpp>

void StartReport::write(const MainWindow& window)
{
    nlohmann::ordered_json report;
    report["window"] = window.isVisible() ? "shown" : "hidden";
    report["endpoint"] = ApiEndpoint::current().text().toStdString();
    const auto* app = window.findChild<const App*>();
    report["language"] = app ? app->locale().name().toStdString() : std::string();
    const auto* user = window.findChild<const QLineEdit*>(QStringLiteral("login-user"));
    report["user"] = user ? user->text().toStdString() : std::string();
    try {
        const Config config = Config::load();
        report["biometric"] = config.biometric;
        report["biometricAutomatic"] = config.biometricAutomatic;
        report["updates"] = config.updates;
    } catch (const std::exception&) {
        report["settings"] = "unusable address";
    }
    const std::string line = report.dump() + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}
