#pragma once

#include "core/app_state.h"
#include "fake_biometrics.h"
#include "fake_package_info.h"
#include "fake_secure_store.h"
#include "fake_url_launcher.h"
#include "platform/memory_preferences.h"
#include "platform/platform.h"
#include "scripted_http_server.h"
#include "service/api_endpoint.h"
#include "service/soap_client.h"

#include <memory>

// Fresh fake native services and a scripted platform server, registered as the
// app's own, for one test function. The configured endpoint is the server.
struct PlatformFixture {
    MemoryPreferences* preferences = nullptr;
    FakeSecureStore* store = nullptr;
    FakeBiometrics* biometrics = nullptr;
    FakePackageInfo* package = nullptr;
    FakeUrlLauncher* launcher = nullptr;
    std::unique_ptr<ScriptedHttpServer> server;
    std::unique_ptr<ScriptedHttpServer> testServer;

    PlatformFixture()
    {
        server = std::make_unique<ScriptedHttpServer>();
        testServer = std::make_unique<ScriptedHttpServer>();
        qputenv("VARDENO_TEST_HOST", testServer->url().toString().toUtf8());
        // An app built here reads the release feed at start: a closed loopback
        // port answers at once, where the built-in address would ask the network.
        if (!qEnvironmentVariableIsSet("VARDENO_UPDATE_FEED"))
            qputenv("VARDENO_UPDATE_FEED", "http://127.0.0.1:9/updates/feed.json");
        auto prefs = std::make_unique<MemoryPreferences>();
        preferences = prefs.get();
        preferences->setString(QStringLiteral("api"), server->url().toString());
        Platform::setPreferences(std::move(prefs));
        auto secure = std::make_unique<FakeSecureStore>();
        store = secure.get();
        Platform::setSecureStore(std::move(secure));
        auto bio = std::make_unique<FakeBiometrics>();
        biometrics = bio.get();
        Platform::setBiometrics(std::move(bio));
        auto info = std::make_unique<FakePackageInfo>();
        package = info.get();
        Platform::setPackageInfo(std::move(info));
        auto urls = std::make_unique<FakeUrlLauncher>();
        launcher = urls.get();
        Platform::setUrlLauncher(std::move(urls));
        AppState::testApiSelected = false;
        ApiEndpoint::current().set(server->url());
        CustomerSoap::timeLimit = std::chrono::seconds(30);
    }

    ~PlatformFixture()
    {
        Platform::reset();
        qunsetenv("VARDENO_TEST_HOST");
    }
};
