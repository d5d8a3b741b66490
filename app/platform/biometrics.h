#pragma once

#include <QCoroTask>
#include <QString>

// Biometric authentication (fingerprint, face) of the device's owner.
class Biometrics {
public:
    virtual ~Biometrics() = default;

    // Biometric hardware with enrolled data is present.
    virtual QCoro::Task<bool> canCheckBiometrics() = 0;
    // The device supports local authentication at all.
    virtual QCoro::Task<bool> isDeviceSupported() = 0;
    // Asks the user to confirm with biometrics only (no device password). True
    // when confirmed, false when cancelled or not recognised; raises AppError when
    // the prompt cannot be shown.
    virtual QCoro::Task<bool> authenticate(QString reason) = 0;
};
