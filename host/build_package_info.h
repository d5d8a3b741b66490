#pragma once

#include "platform/package_info.h"

// The version and build number the app was built with.
class BuildPackageInfo : public PackageInfo {
public:
    QString version() const override;
    QString buildNumber() const override;
};
