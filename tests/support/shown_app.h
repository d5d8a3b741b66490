#pragma once

#include "shell/app.h"

#include <memory>

namespace Test {

// The app's root view shown as the window opens it (1194 × 834), or `width`
// wide: what a user sees at start.
inline std::unique_ptr<App> shownApp(int width = 1194)
{
    auto app = std::make_unique<App>();
    app->resize(width, 834);
    app->show();
    return app;
}

} // namespace Test
