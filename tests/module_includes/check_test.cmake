# Runs the module include check over the small tree beside this file, whose
# rules are in tree/module_includes.rules, and expects exactly its three
# wrong includes: the engine including the game, generation/ including
# dressing/ inside their one library, and scenes including play without
# linking it. Correct, local, system and commented-out includes pass.
cmake_minimum_required(VERSION 3.25)
set(_tree "${CMAKE_CURRENT_LIST_DIR}/tree")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${_tree} -DRULES=${_tree}/module_includes.rules -P ${CHECKER}
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
set(_all "${_out}${_err}")
if(_rc EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with wrong includes:\n${_all}")
endif()
set(_expected
    "engine/core/Bad.cpp:3: includes generation/Grid.h, but the library engine_core does not link level"
    "generation/Level.h:4: includes dressing/Theme.h, but generation/ never includes dressing/"
    "scenes/Viewer.cpp:2: includes play/Orbit.h, but the library scenes does not link play")
foreach(_e IN LISTS _expected)
  string(FIND "${_all}" "${_e}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "missing fault \"${_e}\" in:\n${_all}")
  endif()
endforeach()
string(REGEX MATCHALL ": includes " _found "${_all}")
list(LENGTH _found _n)
if(NOT _n EQUAL 3)
  message(FATAL_ERROR "expected 3 faults, found ${_n}:\n${_all}")
endif()
