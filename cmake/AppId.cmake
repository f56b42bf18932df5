# SPDX-FileCopyrightText: 2026 Halvorn contributors
# SPDX-License-Identifier: Apache-2.0

# The application id names the desktop file, the icon and the AppStream
# component, and desktops match windows to launchers by it. The desktop entry
# rules make it a D-Bus well-known name in reverse-DNS form, so only such
# names are accepted.
#
# halvorn_check_app_id(<id> <out-var>) sets <out-var> to a sentence saying
# what is wrong, or to "" when the id is acceptable.
function(halvorn_check_app_id id out_var)
  set(error "")
  string(LENGTH "${id}" length)
  if(id STREQUAL "")
    set(error "it is empty (give a reverse-DNS name such as org.example.App)")
  elseif(length GREATER 255)
    set(error "it is longer than 255 characters")
  elseif(NOT id MATCHES "^[A-Za-z0-9_.-]+$")
    set(error "it may only contain ASCII letters, digits, \"_\", \"-\" and \".\"")
  elseif(id MATCHES "^\\.|\\.$|\\.\\.")
    set(error "its elements must not be empty (no leading, trailing or double dot)")
  elseif(NOT id MATCHES "\\.")
    set(error "it needs at least two elements, as in org.example.App")
  elseif(id MATCHES "(^|\\.)[0-9]")
    set(error "its elements must not begin with a digit")
  elseif(id MATCHES "\\.desktop$")
    set(error "it must not end in .desktop (the suffix is added to name the file)")
  endif()
  string(REPLACE ";" "" error "${error}")
  set(${out_var} "${error}" PARENT_SCOPE)
endfunction()

# Lets `cmake -DHALVORN_APP_ID=... -P AppId.cmake` check one id on its own:
# exit status 0 and no output when it is acceptable.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  halvorn_check_app_id("${HALVORN_APP_ID}" error)
  if(error)
    message(FATAL_ERROR "HALVORN_APP_ID=\"${HALVORN_APP_ID}\": ${error}")
  endif()
endif()
