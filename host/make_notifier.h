#pragma once

#include "platform/notifier.h"

#include <memory>

// The desktop-notification backend of the system the app was built for (one
// definition per system, chosen by the build).
std::unique_ptr<Notifier> makeNotifier();
