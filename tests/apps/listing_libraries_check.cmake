# The dungeon tool's listing commands must not load the physics and
# navigation libraries (only the walk program needs them): checks that the
# tool names none of them as a needed library.
#   cmake -DPROGRAM=<dungeon> -DREADELF=<readelf> -P listing_libraries_check.cmake
execute_process(COMMAND "${READELF}" -d "${PROGRAM}" OUTPUT_VARIABLE _dynamic RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cannot read the dynamic section of ${PROGRAM}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" _needed "${_dynamic}")
if(NOT _needed)
  message(FATAL_ERROR "${PROGRAM} names no needed library; the check reads nothing")
endif()
set(_faults "")
foreach(_line IN LISTS _needed)
  if(_line MATCHES "\\[(lib(Bullet|LinearMath|Recast|Detour|box2d)[^]]*)\\]")
    list(APPEND _faults "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(_faults)
  list(JOIN _faults ", " _text)
  message(FATAL_ERROR "${PROGRAM} loads ${_text} at every start; only the walk program should")
endif()
