#pragma once

#include "platform/package_info.h"

class FakePackageInfo : public PackageInfo {
public:
    QString versionText = QStringLiteral("1.2.3");
    QString build = QStringLiteral("45");
    QString version() const override { return versionText; }
    QString buildNumber() const override { return build; }
};
