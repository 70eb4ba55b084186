# Checks that every desk keeps its code in its own namespace:
#   cmake -DSOURCE_DIR=<checkout> -P scripts/check_namespaces.cmake
# (run by ctest as SubsystemNamespaces). In a library file of subsystem X, a namespace opened
# at the start of a line is clinic::X or one below it; a block of plain `clinic` or of another
# subsystem's or core's namespace holds forward declarations only ("class Name;", nested
# namespaces of them, comments). Anything else there is a definition in a namespace the
# desk does not own, and fails the check with its file and line. Tests are not checked.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

file(GLOB lists RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*/CMakeLists.txt")
set(subsystems)
foreach(list ${lists})
  file(READ "${SOURCE_DIR}/${list}" text)
  # Core's pieces are the shared vocabulary (clinic::Money, clinic::display …) and keep their names.
  if(text MATCHES "clinic_subsystem\\(([a-z_]+)" AND NOT CMAKE_MATCH_1 STREQUAL "core")
    list(APPEND subsystems ${CMAKE_MATCH_1})
  endif()
endforeach()
if(NOT subsystems)
  string(REPLACE "<semicolon>" ";" shown "${shown}")
  string(REPLACE "<open>" "[" shown "${shown}")
  string(REPLACE "<close>" "]" shown "${shown}")
  message(FATAL_ERROR "no clinic_subsystem() call found under ${SOURCE_DIR}")
endif()

set(failures)
set(checked 0)
set(decl "(class|struct) +[A-Za-z_0-9]+ *<semicolon>")
foreach(sub ${subsystems})
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${sub}/*.h" "${SOURCE_DIR}/${sub}/*.cpp")
  foreach(file ${files})
    if(file MATCHES "/tests/")
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    file(READ "${SOURCE_DIR}/${file}" text)
    # Blocks of someone else's namespace are only of interest when the file opens one.
    if(NOT text MATCHES "(^|\n)namespace clinic(::[a-z_]+)?[A-Za-z_:]* *{")
      continue()
    endif()
    # Empty out what such a block may hold: forward declarations, comments, blank lines and
    # nested namespaces left empty by that; a foreign block that is not empty afterwards
    # holds a definition.
    # List elements below are lines of code: keep their semicolons and brackets out of list syntax.
    string(REPLACE ";" "<semicolon>" text "\n${text}")
    string(REPLACE "[" "<open>" text "${text}")
    string(REPLACE "]" "<close>" text "${text}")
    string(REGEX REPLACE "\n[ \t]*(${decl}[ \t]*)+(//[^\n]*)?" "" text "${text}")
    string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "${text}")
    string(REGEX REPLACE "\n[ \t]*(\n)" "\\1" text "${text}")
    foreach(round 1 2 3)
      string(REGEX REPLACE "\n[ \t]*namespace [A-Za-z_:]+ *{[ \t]*(${decl}[ \t]*)*}[ \t]*(//[^\n]*)?" "" text "${text}")
      string(REGEX REPLACE "\n[ \t]*namespace [A-Za-z_:]+ *{[ \t]*\n[ \t]*}[ \t]*(//[^\n]*)?" "" text "${text}")
    endforeach()
    string(REGEX MATCHALL "\nnamespace clinic(::[a-z_]+)?[A-Za-z_:]* *{[^\n]*\n[^\n]*" opened "${text}")
    foreach(block IN LISTS opened)
      if(block MATCHES "^\nnamespace clinic::([a-z_]+)" AND CMAKE_MATCH_1 STREQUAL sub)
        continue()
      endif()
      string(REPLACE "\n" " | " shown "${block}")
      list(APPEND failures "${file}:${shown}")
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(LENGTH failures n)
  string(REPLACE ";" "\n  " shown "${failures}")
  string(REPLACE "<semicolon>" ";" shown "${shown}")
  string(REPLACE "<open>" "[" shown "${shown}")
  string(REPLACE "<close>" "]" shown "${shown}")
  message(FATAL_ERROR "${n} line(s) define code outside the desk's own namespace clinic::<subsystem>:\n  ${shown}")
endif()
message(STATUS "namespaces: ${checked} library files of ${subsystems} keep their code in clinic::<subsystem>")
