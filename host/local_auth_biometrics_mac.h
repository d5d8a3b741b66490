#pragma once

#include "platform/biometrics.h"

// Touch ID (or another biometric sensor) through LocalAuthentication. The
// system shows its own prompt with the app's reason.
class LocalAuthBiometrics : public Biometrics {
public:
    QCoro::Task<bool> canCheckBiometrics() override;
    QCoro::Task<bool> isDeviceSupported() override;
    QCoro::Task<bool> authenticate(QString reason) override;
};
