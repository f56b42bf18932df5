# SPDX-FileCopyrightText: 2026 Halvorn contributors
# SPDX-License-Identifier: Apache-2.0

# The Windows installer, built by CPack's NSIS generator: included by the
# packaging set-up before include(CPack). It installs for all users under
# Program Files, registers its uninstaller and puts a Start-menu shortcut
# that carries the application id.

if(NOT DEFINED HALVORN_APP_ID)
  set(HALVORN_APP_ID "org.halvorn.Halvorn" CACHE STRING
      "The application's id: its AppUserModelID on Windows")
endif()

# The NSIS snippets below hold backslashes, quotes and $ for NSIS, not CMake.
set(CPACK_VERBATIM_VARIABLES TRUE)

set(CPACK_PACKAGE_INSTALL_DIRECTORY "Halvorn")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Halvorn")
set(CPACK_PACKAGE_EXECUTABLES "halvorn;Halvorn")
set(CPACK_NSIS_PACKAGE_NAME "Halvorn")
set(CPACK_NSIS_DISPLAY_NAME "Halvorn")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\halvorn.exe")
set(CPACK_NSIS_MUI_ICON "${CMAKE_CURRENT_LIST_DIR}/../data/icons/halvorn.ico")
set(CPACK_NSIS_MUI_UNIICON "${CPACK_NSIS_MUI_ICON}")
# An update replaces the installed version instead of installing beside it.
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)

# NSIS's default stub is 32-bit, which a 64-bit-only Wine cannot run and
# which would see the 32-bit registry view.
set(CPACK_NSIS_DEFINES [=[
Target amd64-unicode
!include "LogicLib.nsh"
!include "@HALVORN_NSIS_DIR@/appusermodelid.nsh"
]=])
string(REPLACE "@HALVORN_NSIS_DIR@" "${CMAKE_CURRENT_LIST_DIR}/nsis" CPACK_NSIS_DEFINES "${CPACK_NSIS_DEFINES}")

# CPACK_PACKAGE_EXECUTABLES made the shortcut just before this runs.
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "  !insertmacro HalvornSetShortcutAppId \"$SMPROGRAMS\\$STARTMENU_FOLDER\\Halvorn.lnk\" \"${HALVORN_APP_ID}\"")
