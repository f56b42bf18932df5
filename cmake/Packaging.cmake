# SPDX-FileCopyrightText: 2026 Halvorn contributors
# SPDX-License-Identifier: Apache-2.0

# CPack: what `cmake --install` puts in place, as a package. The Debian
# package is halvorn_<version>_<arch>.deb; scripts/package builds it.

set(CPACK_PACKAGE_NAME halvorn)
set(CPACK_PACKAGE_VENDOR "Halvorn contributors")
set(CPACK_PACKAGE_CONTACT "Halvorn contributors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Halvorn shows one web service in a desktop window: an app bar over the service's start page (${HALVORN_START_PAGE_URL}), fixed when it was built.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Halvorn)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: the QML modules and plugins that Qt loads
# by name at run time. Without any one of them the package installs and the
# window never shows. (QtWebEngineProcess, which renders every page, comes
# with libqt6webenginecore6-bin, which the engine library's shlibs name.)
# The engine's own Debian package says its version; Qt's CMake files do not
# always (trixie-backports' 6.10 calls itself 6.8.2 there).
find_program(HALVORN_DPKG_QUERY dpkg-query)
if(HALVORN_DPKG_QUERY)
  execute_process(COMMAND ${HALVORN_DPKG_QUERY} -W "-f=\${Version}" libqt6webenginecore6
                  OUTPUT_VARIABLE halvorn_engine_package_version ERROR_QUIET)
endif()
if(halvorn_engine_package_version MATCHES "^([0-9]+:)?([0-9]+\\.[0-9]+)")
  set(halvorn_engine_version "${CMAKE_MATCH_2}")
elseif(DEFINED Qt6WebEngineQuick_VERSION_MINOR)
  set(halvorn_engine_version "${Qt6WebEngineQuick_VERSION_MAJOR}.${Qt6WebEngineQuick_VERSION_MINOR}")
else()
  message(FATAL_ERROR "Qt WebEngine's version is unknown: the package cannot name the engine it needs")
endif()
set(halvorn_runtime_depends
  # the xcb platform plugin (and the other QPA plugins): no plugin, no window
  qt6-qpa-plugins
  # QtQml and its WorkerScript, which `import QtQuick` pulls in
  qml6-module-qtqml
  qml6-module-qtqml-workerscript
  # `import QtQuick`: the app bar, the screen and the engine's view
  qml6-module-qtquick
  # `import QtQuick.Controls.Material`: the Material style and the templates
  # it is built on
  qml6-module-qtquick-controls
  qml6-module-qtquick-templates
  # `import QtWebEngine`: the view itself, and the engine's default dialogs
  # (colour, authentication, JavaScript alerts) it loads when a page asks.
  # At least the engine built against: on Debian 13 that is trixie-backports'
  # 6.10, which apt then takes from there.
  "qml6-module-qtwebengine (>= ${halvorn_engine_version})"
  "qml6-module-qtwebengine-controlsdelegates (>= ${halvorn_engine_version})"
  # `import QtQuick.Dialogs`: the page's file dialogs; Quick Dialogs' own
  # file dialog lays itself out with Layouts, opens a Window and lists
  # folders with the folder list model
  qml6-module-qtquick-dialogs
  qml6-module-qtquick-layouts
  qml6-module-qtquick-window
  qml6-module-qt-labs-folderlistmodel)
list(JOIN halvorn_runtime_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# Halvorn runs through XWayland without it; with it, natively on Wayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

set(CPACK_GENERATOR DEB)

# Windows installer settings, where that build provides them.
include(${CMAKE_CURRENT_LIST_DIR}/Nsis.cmake OPTIONAL)

include(CPack)
