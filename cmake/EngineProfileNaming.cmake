# SPDX-FileCopyrightText: 2026 Halvorn contributors
# SPDX-License-Identifier: Apache-2.0

# Sets `variable` to whether the Qt WebEngine being built against names a
# profile's storage when the profile is made (from 6.9). The version headers
# cannot say it: Debian 13's backports build Qt WebEngine 6.10 against Qt 6.8
# and stamp it 6.8.2, so the constructor itself is looked for. Used by
# Halvorn's adapter and by the start-up benchmark's floor, which makes its
# profile the same way.
include(CheckCXXSourceCompiles)

function(halvorn_check_engine_names_profiles variable)
  set(CMAKE_REQUIRED_LIBRARIES Qt6::WebEngineQuick)
  set(CMAKE_REQUIRED_FLAGS -fPIC)
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles([[
#include <QQuickWebEngineProfile>
int main() { QQuickWebEngineProfile profile(QStringLiteral("a")); return 0; }
]] ${variable})
  set(${variable} ${${variable}} PARENT_SCOPE)
endfunction()
