#include "make_biometrics.h"

#include "local_auth_biometrics_mac.h"

std::unique_ptr<Biometrics> makeBiometrics()
{
    return std::make_unique<LocalAuthBiometrics>();
}
