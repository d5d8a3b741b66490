#pragma once

#include "core/release_version.h"

#include <QUrl>

// What a usable release feed announces: the release number and the https
// address where it is downloaded.
struct ReleaseNotice {
    ReleaseVersion version;
    QUrl address;
};
