# SPDX-FileCopyrightText: 2026 Halvorn contributors
# SPDX-License-Identifier: Apache-2.0

# The start page must be an https address of a site's root: a host, an
# optional port, nothing else. Everything the web view trusts by origin is
# derived from it, so anything vaguer is refused at configure time.
#
# halvorn_check_start_page_url(<url> <out-var>) sets <out-var> to a sentence
# saying what is wrong, or to "" when the address is acceptable.
function(halvorn_check_start_page_url url out_var)
  set(error "")
  if(url STREQUAL "")
    set(error "it is empty (give an address such as https://example.com)")
  elseif(NOT url MATCHES "^[hH][tT][tT][pP][sS]://")
    set(error "it must start with https://")
  else()
    string(REGEX REPLACE "^[hH][tT][tT][pP][sS]://" "" rest "${url}")
    string(REGEX MATCH "^[^/?#]+" authority "${rest}")
    string(LENGTH "${authority}" authority_length)
    string(SUBSTRING "${rest}" ${authority_length} -1 after_authority)
    if(url MATCHES "[ \t\r\n\\\\]")
      set(error "it contains white space or a backslash")
    elseif(authority MATCHES "@")
      set(error "it must not carry user information (user@ or user:password@)")
    elseif(after_authority MATCHES "#")
      set(error "it must not have a fragment (#...)")
    elseif(after_authority MATCHES "\\?")
      set(error "it must not have a query (?...)")
    elseif(NOT after_authority STREQUAL "" AND NOT after_authority STREQUAL "/")
      set(error "it must be a site's root: no path other than \"/\"")
    elseif(authority STREQUAL "")
      set(error "it has no host")
    else()
      if(authority MATCHES "^\\[([0-9A-Fa-f:.]+)\\](:(.*))?$")
        set(has_port "${CMAKE_MATCH_2}")
        set(port "${CMAKE_MATCH_3}")
      elseif(authority MATCHES "^([A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*)(:(.*))?$")
        set(has_port "${CMAKE_MATCH_3}")
        set(port "${CMAKE_MATCH_4}")
      else()
        set(error "its host \"${authority}\" is not a plain host name or IP address "
                  "(international names must be written in their xn-- form)")
      endif()
      if(NOT error AND has_port)
        if(NOT port MATCHES "^[0-9]+$")
          set(error "its port \"${port}\" is not a number")
        elseif(port MATCHES "^0" OR port GREATER 65535)
          set(error "its port ${port} is out of range (1 to 65535, no leading zeros)")
        endif()
      endif()
    endif()
  endif()
  string(REPLACE ";" "" error "${error}")
  set(${out_var} "${error}" PARENT_SCOPE)
endfunction()

# Lets `cmake -DHALVORN_START_PAGE_URL=... -P StartPageUrl.cmake` check one
# address on its own: exit status 0 and no output when it is acceptable.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  halvorn_check_start_page_url("${HALVORN_START_PAGE_URL}" error)
  if(error)
    message(FATAL_ERROR "HALVORN_START_PAGE_URL=\"${HALVORN_START_PAGE_URL}\": ${error}")
  endif()
endif()
