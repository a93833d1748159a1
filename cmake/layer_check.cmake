# The floors of the source tree, checked: a file of one layer may include the
# headers of its own layer and of the layers beneath it, never of one above it,
# and a screen never includes another screen's files; below the layer QT_FROM
# names, no file includes a header of Qt.
#
#   cmake -DSOURCE_DIR=<src> -DLAYERS=<list> -DSCREENS=<layer> [-DQT_FROM=<layer>]
#         -P layer_check.cmake
#
# LAYERS lists "name:folder" from the lowest layer up (a CMake list, or words
# separated by commas, which survive a test's command line); a file belongs to the
# layer of the longest folder that holds it (domain/genetics before domain).
# Files in no layer's folder (the program's main) may include anything. SCREENS
# names the layer whose sub-folders are the screens; a file directly in its
# folder (the catalogue) is no screen's. Includes are read as the code writes
# them, from the source root ("store/database.h"); one that names no file of the
# tree (a generated header) is not checked. Every finding is listed, then the
# script fails.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT LAYERS)
  message(FATAL_ERROR "layer_check: SOURCE_DIR and LAYERS are required")
endif()

string(REPLACE "," ";" _entries "${LAYERS}")
set(_names "")
set(_folders "")
foreach(_entry IN LISTS _entries)
  string(REPLACE ":" ";" _parts "${_entry}")
  list(GET _parts 0 _name)
  list(GET _parts 1 _folder)
  list(APPEND _names "${_name}")
  list(APPEND _folders "${_folder}")
endforeach()
list(LENGTH _names _layer_count)
math(EXPR _last "${_layer_count} - 1")
set(_qt_rank -1)
if(QT_FROM)
  list(FIND _names "${QT_FROM}" _qt_rank)
endif()

# Sets <out_rank> to the layer's place (0 = lowest; -1 outside every layer) and
# <out_screen> to the screen's folder, for a path relative to the source root.
function(_layer_of path out_rank out_screen)
  set(_rank -1)
  set(_length 0)
  foreach(_i RANGE ${_last})
    list(GET _folders ${_i} _folder)
    string(LENGTH "${_folder}/" _folder_length)
    string(SUBSTRING "${path}" 0 ${_folder_length} _head)
    if(_head STREQUAL "${_folder}/" AND _folder_length GREATER _length)
      set(_rank ${_i})
      set(_length ${_folder_length})
    endif()
  endforeach()
  set(_screen "")
  if(_rank GREATER -1)
    list(GET _names ${_rank} _name)
    if(_name STREQUAL "${SCREENS}")
      string(SUBSTRING "${path}" ${_length} -1 _inside)
      if(_inside MATCHES "^([^/]+)/")
        set(_screen "${CMAKE_MATCH_1}")
      endif()
    endif()
  endif()
  set(${out_rank} ${_rank} PARENT_SCOPE)
  set(${out_screen} "${_screen}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE _sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT _sources)
set(_findings "")
foreach(_source IN LISTS _sources)
  _layer_of("${_source}" _rank _screen)
  if(_rank EQUAL -1)
    continue()
  endif()
  list(GET _names ${_rank} _name)
  # Qt's headers (<QString>, <QtCore/QString>) are found by their names: a file
  # below the kit that includes one would build only beside Qt.
  if(_rank LESS _qt_rank)
    file(STRINGS "${SOURCE_DIR}/${_source}" _qt_lines
         REGEX "^[ \t]*#[ \t]*include[ \t]*<(Q[A-Z]|Qt[A-Za-z]*[/>])")
    foreach(_line IN LISTS _qt_lines)
      string(REGEX MATCH "<[^>]+>" _qt_header "${_line}")
      list(APPEND _findings "${_source} (${_name}) includes ${_qt_header} (Qt, below ${QT_FROM})")
    endforeach()
  endif()
  file(STRINGS "${SOURCE_DIR}/${_source}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(_line IN LISTS _lines)
    if(NOT _line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(_included "${CMAKE_MATCH_1}")
    if(NOT EXISTS "${SOURCE_DIR}/${_included}")
      continue()
    endif()
    _layer_of("${_included}" _included_rank _included_screen)
    if(_included_rank GREATER _rank)
      list(GET _names ${_included_rank} _included_name)
      list(APPEND _findings
           "${_source} (${_name}) includes ${_included} (${_included_name}, a layer above it)")
    elseif(_screen AND _included_screen AND NOT _screen STREQUAL _included_screen)
      list(APPEND _findings
           "${_source} (screen ${_screen}) includes ${_included} (screen ${_included_screen})")
    endif()
  endforeach()
endforeach()

if(_findings)
  list(JOIN _findings "\n  " _text)
  message(FATAL_ERROR "Includes that break the floors of the source tree:\n  ${_text}\n"
                      "Move the code to the layer it belongs to (see README, Development).")
endif()
