#pragma once

#include "in_process_simulator.h"
#include "platform_fixture.h"

// One test's world: fake native services and the platform simulator in this
// process, with the app's endpoint (the stored setting and the current one)
// pointed at the simulator. The simulator stops before the services go.
struct SimulatedPlatform {
    PlatformFixture fixture;
    InProcessSimulator simulator;
    bool started = false;

    SimulatedPlatform()
    {
        started = simulator.start();
        const QUrl endpoint = simulator.url(QStringLiteral("/service.asmx"));
        fixture.preferences->setString(QStringLiteral("api"), endpoint.toString());
        ApiEndpoint::current().set(endpoint);
    }
};
