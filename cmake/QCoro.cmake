# SPDX-FileCopyrightText: 2026 Halvorn contributors
# SPDX-License-Identifier: Apache-2.0

# QCoro's Core module: the installed package when there is one, otherwise
# built here from a pinned release, without its D-Bus module (no D-Bus off
# Linux), examples or tests. Its vcpkg port would build a second Qt.
find_package(QCoro6 0.8 QUIET COMPONENTS Core)
if(NOT QCoro6_FOUND)
  include(FetchContent)
  FetchContent_Declare(qcoro
    GIT_REPOSITORY https://github.com/qcoro/qcoro.git
    GIT_TAG v0.8.0
    GIT_SHALLOW TRUE)
  set(QCORO_WITH_QTDBUS OFF)
  set(QCORO_WITH_QTNETWORK OFF)
  set(QCORO_WITH_QTWEBSOCKETS OFF)
  set(QCORO_WITH_QML OFF)
  set(QCORO_WITH_QUICK OFF)
  set(QCORO_BUILD_EXAMPLES OFF)
  set(USE_QT_VERSION 6)
  # Normal variables, so that only QCoro sees them: no tests of its own, and
  # linked into Halvorn, so that no DLL of its own has to be deployed.
  set(BUILD_TESTING OFF)
  set(BUILD_SHARED_LIBS OFF)
  FetchContent_MakeAvailable(qcoro)
  unset(BUILD_TESTING)
  unset(BUILD_SHARED_LIBS)
endif()
