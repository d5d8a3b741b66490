#pragma once

#include "platform/biometrics.h"

#include <memory>

// The biometrics backend of the system the app was built for (one definition
// per system, chosen by the build).
std::unique_ptr<Biometrics> makeBiometrics();
