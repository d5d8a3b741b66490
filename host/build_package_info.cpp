/*
 * Forwards both package queries to BuildSettings and keeps no state of its own.
 */
#include "build_package_info.h"

#include "core/build_settings.h"

QString BuildPackageInfo::version() const { return BuildSettings::version(); }
QString BuildPackageInfo::buildNumber() const { return BuildSettings::buildNumber(); }
