#pragma once

#include "platform/biometrics.h"

#include <QDBusConnection>
#include <QPointer>

#include <chrono>

class FprintdVerification;

// Fingerprint authentication through fprintd on the system bus. Without a
// system bus, without fprintd or without a reader, the checks answer false.
class FprintdBiometrics : public Biometrics {
public:
    // fprintd on the system bus.
    FprintdBiometrics();
    // fprintd on `bus`; each query gets `callTimeout` to be answered.
    explicit FprintdBiometrics(const QDBusConnection& bus,
                               std::chrono::milliseconds callTimeout = std::chrono::seconds(2));
    ~FprintdBiometrics() override;

    QCoro::Task<bool> canCheckBiometrics() override;
    QCoro::Task<bool> isDeviceSupported() override;
    // Claims the default reader for the logged-in user, shows the reason with a
    // Cancel button (when the app has widgets) and waits for one verification.
    QCoro::Task<bool> authenticate(QString reason) override;

    // Ends a running authenticate() as cancelled: it answers false.
    void cancel();

private:
    QDBusConnection bus;
    std::chrono::milliseconds callTimeout;
    QPointer<FprintdVerification> running;
};
