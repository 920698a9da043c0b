# The module graph: every folder library records the folders its files live
# in, and at the end of the configure step the graph of those libraries is
# checked (no cycle; an engine library links engine libraries only). During
# the build every file of a module is checked to include only headers of its
# own module and of the modules it links (cmake/CheckModuleIncludes.cmake), so
# the include graph and the library graph cannot drift apart.

# Records `dir` (relative to this CMakeLists.txt folder) as a folder of the
# module `target`.
function(dg_module target dir)
  get_filename_component(_abs "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  file(RELATIVE_PATH _rel "${PROJECT_SOURCE_DIR}" "${_abs}")
  set_property(GLOBAL APPEND PROPERTY DG_MODULES "${target}")
  set_property(GLOBAL APPEND PROPERTY DG_MODULE_DIRS_${target} "${_rel}")
  set_property(GLOBAL PROPERTY DG_DIR_MODULE_${_rel} "${target}")
  set_property(GLOBAL APPEND PROPERTY DG_ALL_MODULE_DIRS "${_rel}")
endfunction()

# Files of folder `dir` never include headers of folder `forbidden`, although
# both belong to modules that may see each other.
function(dg_forbid_includes dir forbidden)
  set_property(GLOBAL APPEND PROPERTY DG_FORBIDDEN_${dir} "${forbidden}")
endfunction()

# The targets `target` links directly (aliases resolved, generator
# expressions such as $<LINK_ONLY:x> unwrapped, non-targets dropped).
function(_dg_direct_links target out)
  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(_links ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(_links ${target} LINK_LIBRARIES)
  endif()
  set(_result "")
  if(_links)
    foreach(_l IN LISTS _links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _l "${_l}")
      if(NOT TARGET "${_l}")
        continue()
      endif()
      get_target_property(_aliased "${_l}" ALIASED_TARGET)
      if(_aliased)
        set(_l "${_aliased}")
      endif()
      list(APPEND _result "${_l}")
    endforeach()
  endif()
  list(REMOVE_DUPLICATES _result)
  set(${out} "${_result}" PARENT_SCOPE)
endfunction()

# Depth-first walk of the link graph from `target`: every module reached is
# appended to DG_REACHED_${root}; a target met again on the current path is
# a cycle, which stops the configure step.
function(_dg_walk root target path)
  list(FIND path "${target}" _at)
  if(NOT _at EQUAL -1)
    list(SUBLIST path ${_at} -1 _loop)
    list(APPEND _loop "${target}")
    list(JOIN _loop " -> " _text)
    message(FATAL_ERROR "The libraries link each other in a cycle: ${_text}")
  endif()
  list(APPEND path "${target}")
  _dg_direct_links(${target} _deps)
  foreach(_d IN LISTS _deps)
    get_property(_seen GLOBAL PROPERTY DG_REACHED_${root})
    list(FIND _seen "${_d}" _known)
    if(_known EQUAL -1)
      set_property(GLOBAL APPEND PROPERTY DG_REACHED_${root} "${_d}")
      _dg_walk(${root} ${_d} "${path}")
    else()
      # Already reached: only a path back to a target on this path loops.
      list(FIND path "${_d}" _back)
      if(NOT _back EQUAL -1)
        _dg_walk(${root} ${_d} "${path}")
      endif()
    endif()
  endforeach()
endfunction()

# Checks the graph and adds the build step that checks every module's includes.
function(dg_check_module_graph)
  get_property(_modules GLOBAL PROPERTY DG_MODULES)
  list(REMOVE_DUPLICATES _modules)
  get_property(_all_dirs GLOBAL PROPERTY DG_ALL_MODULE_DIRS)
  set(_rules "")
  set(_sources "")
  foreach(_m IN LISTS _modules)
    set_property(GLOBAL PROPERTY DG_REACHED_${_m} "")
    _dg_walk(${_m} ${_m} "")
    get_property(_reached GLOBAL PROPERTY DG_REACHED_${_m})
    get_property(_own_dirs GLOBAL PROPERTY DG_MODULE_DIRS_${_m})
    set(_allowed ${_own_dirs})
    foreach(_r IN LISTS _reached)
      get_property(_dirs GLOBAL PROPERTY DG_MODULE_DIRS_${_r})
      list(APPEND _allowed ${_dirs})
      # The engine is the platform layer: it never depends on the game.
      if(_m MATCHES "^engine_" AND _dirs AND NOT _dirs MATCHES "^engine/")
        message(FATAL_ERROR "The engine library ${_m} links the game library ${_r}; the engine never depends on the game")
      endif()
    endforeach()
    foreach(_d IN LISTS _own_dirs)
      set(_mine ${_allowed})
      get_property(_forbidden GLOBAL PROPERTY DG_FORBIDDEN_${_d})
      if(_forbidden)
        list(REMOVE_ITEM _mine ${_forbidden})
      endif()
      list(JOIN _mine "," _text)
      string(APPEND _rules "${_d}|${_m}|${_text}\n")
      file(GLOB _files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${_d}/*.h ${PROJECT_SOURCE_DIR}/${_d}/*.cpp)
      list(APPEND _sources ${_files})
    endforeach()
  endforeach()
  set(_rules_file "${CMAKE_BINARY_DIR}/module_includes.rules")
  file(CONFIGURE OUTPUT "${_rules_file}" CONTENT "${_rules}")
  set(_stamp "${CMAKE_BINARY_DIR}/module_includes.checked")
  add_custom_command(
    OUTPUT "${_stamp}"
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DRULES=${_rules_file}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckModuleIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch "${_stamp}"
    DEPENDS ${_sources} "${_rules_file}" ${PROJECT_SOURCE_DIR}/cmake/CheckModuleIncludes.cmake
    COMMENT "Checking that every module includes only the modules it links"
    VERBATIM)
  add_custom_target(module_includes ALL DEPENDS "${_stamp}")
  # Nothing of the tree is built past a wrong include.
  foreach(_m IN LISTS _modules)
    get_target_property(_type ${_m} TYPE)
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
      add_dependencies(${_m} module_includes)
    endif()
  endforeach()
endfunction()
