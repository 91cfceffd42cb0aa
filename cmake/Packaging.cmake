# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build folder (scripts/dev.sh package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quillmere developers")
set(CPACK_PACKAGE_CONTACT "${QUILLMERE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tray monitor for an I2P router")
set(CPACK_PACKAGE_DESCRIPTION
  "Quillmere sits in the system tray and watches over one I2P router, on this
machine or on a reachable host, through the router's I2PControl API.
A click on the tray icon shows the router's version, uptime and network
status, the bandwidth of the last ten minutes and the peer and tunnel
counts, with buttons that restart or shut down the router. The API password
and session tokens are kept in the desktop keyring (Secret Service).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Libraries linked at build time are found by dpkg-shlibdeps; what QtKeychain loads at run time is named
# here: libsecret for the keyring. The SVG plugins (image format and icon engine) ship in libqt6svg6, which
# the program links, so dpkg-shlibdeps names it already, with its version. The X11 platform plugin ships
# with libqt6gui6; the Wayland one is recommended, since Qt falls back to XWayland without it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsecret-1-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, gnome-keyring | keepassxc | kwalletmanager")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "i2pd")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
