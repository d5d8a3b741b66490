# Addresses and words the app is built with. Each is a cache variable with a
# default under .example; an environment variable of the same name set at
# configure time replaces the default, and one set at run time wins over both.
set(_vardeno_settings
  VARDENO_DEFAULT_HOST      "portal.vardeno.example"
  VARDENO_TEST_HOST         "test.vardeno.example"
  VARDENO_SERVICE_NAMESPACE "http://platform.vardeno.example/"
  VARDENO_FILE_HOST         "files.vardeno.example"
  VARDENO_ASSISTANT_URL     "https://tavio.vardeno.example/stream"
  VARDENO_FEEDBACK_URL      "https://tavio.vardeno.example/service.asmx"
  VARDENO_WEB_ADDRESS       "www.vardeno.example"
  VARDENO_PRIVACY_BASE      "https://www.vardeno.example/privacy/"
  VARDENO_CONTACT_EMAIL     "apoio@vardeno.example"
  VARDENO_TEST_WORD         "test"
  VARDENO_UPDATE_FEED       "https://updates.vardeno.example/feed.json"
)

list(LENGTH _vardeno_settings _count)
math(EXPR _last "${_count} - 1")
foreach(_i RANGE 0 ${_last} 2)
  math(EXPR _j "${_i} + 1")
  list(GET _vardeno_settings ${_i} _name)
  list(GET _vardeno_settings ${_j} _default)
  if(DEFINED ENV{${_name}} AND NOT "$ENV{${_name}}" STREQUAL "")
    set(_default "$ENV{${_name}}")
  endif()
  set(${_name} "${_default}" CACHE STRING "Build setting ${_name}")
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/build_settings_values.h @ONLY)
