# Checks that every file of a module includes headers of its own module and
# of the modules it links only. Run as a script:
#   cmake -DROOT=<source tree> -DRULES=<rules file> -P CheckModuleIncludes.cmake
# The rules file has one line per module folder, "folder|module|allowed,...",
# written by dg_check_module_graph. An include is read as belonging to the
# module folder that is the longest prefix of its directory; includes outside
# every module folder (system headers, tests, benchmarks) are not checked.
# Every wrong include is listed, each with its file and line, and the script
# fails when there is one.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT RULES)
  message(FATAL_ERROR "usage: cmake -DROOT=<tree> -DRULES=<rules file> -P CheckModuleIncludes.cmake")
endif()

file(STRINGS "${RULES}" _lines)
set(_dirs "")
foreach(_line IN LISTS _lines)
  string(REPLACE "|" ";" _parts "${_line}")
  list(GET _parts 0 _dir)
  list(GET _parts 1 _module)
  list(LENGTH _parts _n)
  set(_allowed "")
  if(_n GREATER 2)
    list(GET _parts 2 _allowed)
    string(REPLACE "," ";" _allowed "${_allowed}")
  endif()
  list(APPEND _dirs "${_dir}")
  set(_module_of_${_dir} "${_module}")
  set(_allowed_of_${_dir} "${_allowed}")
endforeach()

# The module folder an included path belongs to, or "" for none.
function(_owner path out)
  get_filename_component(_d "${path}" DIRECTORY)
  set(_best "")
  string(LENGTH "" _best_len)
  foreach(_m IN LISTS _dirs)
    if(_d STREQUAL _m OR _d MATCHES "^${_m}/")
      string(LENGTH "${_m}" _len)
      if(_len GREATER _best_len)
        set(_best "${_m}")
        set(_best_len ${_len})
      endif()
    endif()
  endforeach()
  set(${out} "${_best}" PARENT_SCOPE)
endfunction()

set(_faults "")
foreach(_dir IN LISTS _dirs)
  file(GLOB _files "${ROOT}/${_dir}/*.h" "${ROOT}/${_dir}/*.cpp")
  list(SORT _files)
  foreach(_file IN LISTS _files)
    # Only the include lines are read as a list; a line number is worked out
    # for a wrong include alone.
    file(STRINGS "${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(_l IN LISTS _includes)
      if(NOT _l MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        continue()
      endif()
      set(_inc "${CMAKE_MATCH_1}")
      _owner("${_inc}" _target_dir)
      if(NOT _target_dir OR _target_dir STREQUAL _dir)
        continue()
      endif()
      list(FIND _allowed_of_${_dir} "${_target_dir}" _ok)
      if(_ok EQUAL -1)
        file(RELATIVE_PATH _rel "${ROOT}" "${_file}")
        file(READ "${_file}" _content)
        string(FIND "${_content}" "\"${_inc}\"" _at)
        string(SUBSTRING "${_content}" 0 ${_at} _before)
        string(REGEX MATCHALL "\n" _breaks "${_before}")
        list(LENGTH _breaks _lineno)
        math(EXPR _lineno "${_lineno} + 1")
        set(_why "the library ${_module_of_${_dir}} does not link ${_module_of_${_target_dir}}")
        if(_module_of_${_dir} STREQUAL _module_of_${_target_dir})
          set(_why "${_dir}/ never includes ${_target_dir}/")
        endif()
        string(APPEND _faults "  ${_rel}:${_lineno}: includes ${_inc}, but ${_why}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_faults)
  message(FATAL_ERROR "Includes across module boundaries:\n${_faults}"
                      "Link the library in the folder's CMakeLists.txt (dg_link), or move the code; "
                      "the engine never includes the game.")
endif()
