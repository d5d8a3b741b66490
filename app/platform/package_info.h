#pragma once

#include <QString>

// The application package's version and build number.
class PackageInfo {
public:
    virtual ~PackageInfo() = default;

    // Empty while unknown.
    virtual QString version() const = 0;
    virtual QString buildNumber() const = 0;
};
