# Install layout and the Debian package made by `cpack` (see scripts/package).
#
# Only the install component "app" goes into the package: the executable, its
# private library and the desktop integration files. The simulator, the tests
# and the benchmarks install nothing.
#
# The icons under packaging/icons/hicolor were scaled from app/assets/vardeno.png
# (the 512 one scaled up from the 256 logo) with ImageMagick:
#   convert app/assets/vardeno.png -filter Lanczos -resize NxN -strip \
#     -define png:exclude-chunks=date,time packaging/icons/hicolor/NxN/apps/vardeno.png

include(GNUInstallDirs)

# libVardenoApp is private to the executable (no headers, no stable ABI), so it
# lives in a directory of its own instead of the public library path: on macOS
# inside the app bundle, where macdeployqt puts Qt's frameworks too.
if(APPLE)
  set(VARDENO_INSTALL_PRIVATE_LIBDIR "Vardeno.app/Contents/Frameworks")
  set(VARDENO_INSTALL_RPATH "@executable_path/../Frameworks")
else()
  set(VARDENO_INSTALL_PRIVATE_LIBDIR "${CMAKE_INSTALL_LIBDIR}/vardeno")
  # The executable finds the library relative to itself, wherever the tree is put.
  file(RELATIVE_PATH _vardeno_bin_to_lib
    "/${CMAKE_INSTALL_BINDIR}" "/${VARDENO_INSTALL_PRIVATE_LIBDIR}")
  set(VARDENO_INSTALL_RPATH "$ORIGIN/${_vardeno_bin_to_lib}")
  unset(_vardeno_bin_to_lib)
endif()

set(CPACK_PACKAGE_NAME "vardeno")
set(CPACK_PACKAGE_VENDOR "Vardeno")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Vardeno <${VARDENO_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Client portal of a road-transport company")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://${VARDENO_WEB_ADDRESS}/")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)

if(NOT APPLE AND NOT WIN32)
  set(CPACK_GENERATOR "DEB")
endif()

# One package holding only the "app" component.
set(CPACK_COMPONENTS_ALL app)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME "vardeno")
set(CPACK_DEBIAN_PACKAGE_RELEASE "${VARDENO_BUILD_NUMBER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "net")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The summary above is the first line of the Debian description; this follows it.
set(CPACK_PACKAGE_DESCRIPTION
  "Vardeno is the desktop portal for the customers of a road-transport company.
An employee of a customer signs in with e-mail and password and follows
transports, requests new ones on agreed prices, checks the current account and
outstanding documents, and asks the assistant Tavio about their data.")
# Library dependencies (Qt, QtKeychain, QCoro, ICU, pugixml, libstdc++) come
# from dpkg-shlibdeps; it resolves libVardenoApp through the $ORIGIN run path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked: Qt's own texts for the standard
# dialogs, the desktop's opener for web and mail links (without it nothing
# opens, and the app says so), and a Secret Service provider for the remembered
# password (without one the app still runs, it just cannot remember the password).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-keyring")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
