# SPDX-FileCopyrightText: 2026 Halvorn contributors
# SPDX-License-Identifier: Apache-2.0

# halvorn_add_windows_resources(<target>)
# Makes the target a windowed program (no console window of its own; see
# parentconsole.h for its start-up lines) with Halvorn's icon, version
# information and application manifest.
function(halvorn_add_windows_resources target)
  set(HALVORN_ICON "${PROJECT_SOURCE_DIR}/data/icons/halvorn.ico")
  configure_file(${PROJECT_SOURCE_DIR}/src/shell/halvorn.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  # CMake merges a .manifest source into the one the linker writes.
  target_sources(${target} PRIVATE
    ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc
    ${PROJECT_SOURCE_DIR}/src/shell/halvorn.manifest)
  set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc APPEND PROPERTY OBJECT_DEPENDS ${HALVORN_ICON})
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE TRUE)
endfunction()

# halvorn_install_windows_program(<target>)
# Installs the program into bin/ with what it needs from Qt beside it:
# libraries, plug-ins, the QML modules it imports and the web engine's
# process and resources, as windeployqt finds them, and the compiler's
# runtime DLLs, which a fresh Windows does not have.
function(halvorn_install_windows_program target)
  install(TARGETS ${target} RUNTIME DESTINATION bin)
  set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION bin)
  include(InstallRequiredSystemLibraries)
  # windeployqt lives in Qt's own bin directory.
  find_program(HALVORN_WINDEPLOYQT windeployqt HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" REQUIRED)
  install(CODE "
    execute_process(
      COMMAND \"${HALVORN_WINDEPLOYQT}\" --no-translations --no-compiler-runtime
              --qmldir \"${PROJECT_SOURCE_DIR}/src\"
              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/$<TARGET_FILE_NAME:${target}>\"
      COMMAND_ERROR_IS_FATAL ANY)")
endfunction()
