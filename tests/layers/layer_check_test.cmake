# Runs the floors check (cmake/layer_check.cmake) over small trees planted for
# each case, and fails when the check passes a tree it must refuse, refuses one
# it must pass, or does not name the include at fault.
#
#   cmake -DCHECK=<layer_check.cmake> -DWORK_DIR=<folder> -P layer_check_test.cmake
cmake_minimum_required(VERSION 3.25)

set(_layers "util:util,genetics:domain/genetics,store:store,domain:domain,app:app,ui:ui,screens:screens")

# A tree every case starts from, within the floors: each layer includes the one
# beneath, a screen the kit and the catalogue, the catalogue every screen, the
# program's main the catalogue, and a header names a generated file.
set(_sound
    "util/text.h="
    "util/version.h=util/version_number.h"
    "domain/genetics/genotype.h=util/text.h"
    "store/database.h=util/text.h"
    "domain/birds/bird_service.h=store/database.h"
    "domain/birds/bird_service.cpp=domain/birds/bird_service.h"
    "app/app_context.cpp=domain/birds/bird_service.h"
    "ui/main_window.h=app/app_context.h"
    "app/app_context.h="
    "screens/catalogue.h="
    "screens/catalogue.cpp=screens/birds/birds_view.h"
    "screens/birds/birds_view.h=ui/main_window.h"
    "screens/birds/birds_view.cpp=screens/catalogue.h"
    "screens/birds/dialogs/bird_form.cpp=screens/birds/birds_view.h"
    "screens/pairs/pairs_view.h=ui/main_window.h"
    "launcher.cpp=screens/catalogue.h"
    "util/text.cpp=<string>"
    "store/database.cpp=<SQLiteCpp/Database.h>"
    "ui/main_window.cpp=<QWidget>"
    "screens/birds/birds_view.cpp=<QtWidgets/QTreeView>")

# Each case: its name, the file it adds or rewrites with the header it includes
# (a second "file=include" after a "+" adds another), and what the check must
# say: "pass", or a finding it must print.
set(_cases
    "sound tree|-|pass"
    "store includes the domain|store/schema.cpp=domain/birds/bird_service.h|store/schema.cpp (store) includes domain/birds/bird_service.h (domain, a layer above it)"
    "util includes the store|util/text.h=store/database.h|util/text.h (util) includes store/database.h (store, a layer above it)"
    "domain includes the wiring|domain/birds/bird_service.h=app/app_context.h|(domain) includes app/app_context.h (app, a layer above it)"
    "app includes the kit|app/app_context.cpp=ui/main_window.h|(app) includes ui/main_window.h (ui, a layer above it)"
    "kit includes a screen|ui/main_window.h=screens/birds/birds_view.h|(ui) includes screens/birds/birds_view.h (screens, a layer above it)"
    "kit includes the catalogue|ui/main_window.cpp=screens/catalogue.h|(ui) includes screens/catalogue.h (screens, a layer above it)"
    "genetics includes the rest of the domain|domain/genetics/genotype.h=domain/birds/bird_service.h|domain/genetics/genotype.h (genetics) includes domain/birds/bird_service.h (domain, a layer above it)"
    "screen includes another screen|screens/pairs/pairs_view.cpp=screens/birds/birds_view.h|screens/pairs/pairs_view.cpp (screen pairs) includes screens/birds/birds_view.h (screen birds)"
    "dialog includes another screen's dialog|screens/pairs/dialogs/pair_form.cpp=screens/birds/dialogs/bird_form.cpp|(screen pairs) includes screens/birds/dialogs/bird_form.cpp (screen birds)"
    "the domain includes a Qt class|domain/birds/bird_service.cpp=<QString>|domain/birds/bird_service.cpp (domain) includes <QString> (Qt, below ui)"
    "the store includes a Qt module's header|store/database.h=<QtCore/QString>|store/database.h (store) includes <QtCore/QString> (Qt, below ui)"
    "the wiring includes a whole Qt module|app/app_context.cpp=<QtCore>|app/app_context.cpp (app) includes <QtCore> (Qt, below ui)"
    "every finding is named|store/schema.cpp=domain/birds/bird_service.h+screens/pairs/pairs_view.cpp=screens/birds/birds_view.h|store/schema.cpp (store) includes domain/birds/bird_service.h")

function(_plant root entry)
  string(FIND "${entry}" "=" _at)
  string(SUBSTRING "${entry}" 0 ${_at} _file)
  math(EXPR _after "${_at} + 1")
  string(SUBSTRING "${entry}" ${_after} -1 _include)
  set(_text "#pragma once\n")
  if(_include MATCHES "^<")
    string(APPEND _text "#include ${_include}\n")
  elseif(_include)
    string(APPEND _text "#include \"${_include}\"\n")
  endif()
  file(WRITE "${root}/${_file}" "${_text}")
endfunction()

set(_failures "")
set(_index 0)
foreach(_case IN LISTS _cases)
  string(REPLACE "|" ";" _fields "${_case}")
  list(GET _fields 0 _name)
  list(GET _fields 1 _planted)
  list(GET _fields 2 _expected)
  math(EXPR _index "${_index} + 1")
  set(_root "${WORK_DIR}/case_${_index}")
  file(REMOVE_RECURSE "${_root}")
  foreach(_entry IN LISTS _sound)
    _plant("${_root}" "${_entry}")
  endforeach()
  if(NOT _planted STREQUAL "-")
    string(REPLACE "+" ";" _planted_entries "${_planted}")
    foreach(_entry IN LISTS _planted_entries)
      _plant("${_root}" "${_entry}")
    endforeach()
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${_root} "-DLAYERS=${_layers}" -DSCREENS=screens
            -DQT_FROM=ui -P "${CHECK}"
    RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
  # CMake wraps long messages; the finding is looked for on one line.
  string(REGEX REPLACE "[ \t\r\n]+" " " _output "${_output}")
  if(_expected STREQUAL "pass")
    if(NOT _result EQUAL 0)
      list(APPEND _failures "${_name}: refused a sound tree: ${_output}")
    endif()
  elseif(_result EQUAL 0)
    list(APPEND _failures "${_name}: passed")
  else()
    string(FIND "${_output}" "${_expected}" _found)
    if(_found EQUAL -1)
      list(APPEND _failures "${_name}: did not say \"${_expected}\": ${_output}")
    endif()
    if(_name STREQUAL "every finding is named")
      string(FIND "${_output}" "screens/pairs/pairs_view.cpp (screen pairs)" _second)
      if(_second EQUAL -1)
        list(APPEND _failures "${_name}: the second finding is missing: ${_output}")
      endif()
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")

if(_failures)
  list(JOIN _failures "\n  " _text)
  message(FATAL_ERROR "The floors check is wrong:\n  ${_text}")
endif()
message(STATUS "The floors check refused every planted include and passed the sound tree.")
