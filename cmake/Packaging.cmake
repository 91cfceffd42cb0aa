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
# Libraries linked at build time are found by dpkg-shlibdeps; what is loaded at run time is named here:
# libsecret, which QtKeychain opens for the keyring, and the SVG plugins (image format and icon engine),
# without which every icon is blank. Debian 12 ships those plugins in libqt6svg6, which the program links
# (dpkg-shlibdeps names it already, with its version); Debian 13 moved them to qt6-svg-plugins, which
# libqt6svg6 only recommends. So the package that holds them on the building system is named unless it is
# the library's own. The X11 platform plugin ships with libqt6gui6; the Wayland one is recommended, since Qt
# falls back to XWayland without it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsecret-1-0")
find_package(Qt6 REQUIRED COMPONENTS Svg)
find_program(QUILLMERE_DPKG_QUERY dpkg-query)
function(quillmere_debian_package_of file out)
  set(${out} "" PARENT_SCOPE)
  if(NOT QUILLMERE_DPKG_QUERY OR NOT EXISTS "${file}")
    return()
  endif()
  file(REAL_PATH "${file}" file)
  execute_process(COMMAND ${QUILLMERE_DPKG_QUERY} -S "${file}" OUTPUT_VARIABLE owner ERROR_QUIET
    RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
  # "libqt6svg6:amd64: /usr/lib/..." names the package before the architecture.
  if(status EQUAL 0 AND owner MATCHES "^([a-z0-9.+-]+)[:,]")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  endif()
endfunction()
get_target_property(quillmere_svg_library Qt6::Svg LOCATION)
quillmere_debian_package_of("${quillmere_svg_library}" quillmere_svg_library_package)
# By path: Qt 6.8 defines no targets for these plugins in a project that does not import them.
foreach(plugin imageformats/libqsvg.so iconengines/libqsvgicon.so)
  quillmere_debian_package_of("${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/${plugin}" package)
  if(package AND NOT package STREQUAL quillmere_svg_library_package
     AND NOT CPACK_DEBIAN_PACKAGE_DEPENDS MATCHES "(^|, )${package}(,|$)")
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${package}")
  endif()
endforeach()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, gnome-keyring | keepassxc | kwalletmanager")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "i2pd")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
