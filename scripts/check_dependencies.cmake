# Checks that the subsystems' include graph obeys the libraries' declarations:
#   cmake -DSOURCE_DIR=<checkout> -P scripts/check_dependencies.cmake
# (run by ctest as SubsystemDependencies). It reads each <subsystem>/CMakeLists.txt's
# clinic_subsystem(<name> DEPENDS ... TEST_DEPENDS ...) and fails when
#   - a library file of X includes "Y/..." of a subsystem Y that X does not declare in DEPENDS
#     (directly: a library declares every desk it includes, not only through another one),
#   - X declares a subsystem in DEPENDS that none of its library files include,
#   - a test file of X includes a subsystem outside what its test program links (X's layers and
#     its TEST_DEPENDS with their layers),
#   - the DEPENDS declarations form a cycle (two libraries declaring each other among them).
# The program (app/) and the benchmark (bench/) stand above every desk and are not checked.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

# The desks: every folder with a clinic_subsystem() call.
include(${CMAKE_CURRENT_LIST_DIR}/SubsystemDeclarations.cmake)
clinic_read_subsystems("${SOURCE_DIR}")

set(problems)
macro(problem text)
  list(APPEND problems "${text}")
endmacro()

foreach(s ${subsystems})
  foreach(d ${DEPENDS_${s}} ${TEST_DEPENDS_${s}})
    if(NOT d IN_LIST subsystems)
      problem("${s}/CMakeLists.txt declares clinic_${d}, which is no subsystem")
    endif()
  endforeach()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/SubsystemClosure.cmake)

# Includes, file by file.
foreach(s ${subsystems})
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${s}/*.h" "${SOURCE_DIR}/${s}/*.cpp")
  clinic_closure(test_allowed ${s} ${TEST_DEPENDS_${s}})
  set(used)
  foreach(f ${files})
    if(f MATCHES "/(tests|testing|bench)/")
      set(is_test TRUE)
    else()
      set(is_test FALSE)
    endif()
    file(STRINGS "${SOURCE_DIR}/${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([a-z_]+)/.*$" "\\1" target "${line}")
      if(target STREQUAL s OR NOT target IN_LIST subsystems)
        continue()
      endif()
      if(is_test)
        if(NOT target IN_LIST test_allowed)
          problem("${f} includes ${target}/, which the test program of ${s} does not link (add it to TEST_DEPENDS in ${s}/CMakeLists.txt)")
        endif()
      else()
        list(APPEND used ${target})
        if(NOT target IN_LIST DEPENDS_${s})
          problem("${f} includes ${target}/, which the library ${s} does not declare in DEPENDS")
        endif()
      endif()
    endforeach()
  endforeach()
  foreach(d ${DEPENDS_${s}})
    if(NOT d IN_LIST used AND NOT d STREQUAL "core")
      problem("${s}/CMakeLists.txt declares clinic_${d}, which no library file of ${s} includes")
    endif()
  endforeach()
endforeach()

# Cycles among the declarations: a depth-first walk from every desk.
function(walk node path)
  if(node IN_LIST path)
    list(APPEND path ${node})
    list(JOIN path " -> " shown)
    set(cycle_found "${shown}" PARENT_SCOPE)
    return()
  endif()
  list(APPEND path ${node})
  foreach(d ${DEPENDS_${node}})
    walk(${d} "${path}")
    if(cycle_found)
      set(cycle_found "${cycle_found}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()
foreach(s ${subsystems})
  set(cycle_found "")
  walk(${s} "")
  if(cycle_found)
    problem("the libraries' DEPENDS form a cycle: ${cycle_found}")
    break()
  endif()
endforeach()

if(problems)
  list(REMOVE_DUPLICATES problems)
  list(LENGTH problems n)
  list(JOIN problems "\n  " shown)
  message(FATAL_ERROR "${n} dependency problem(s):\n  ${shown}")
endif()
message(STATUS "subsystem dependencies run one way: ${subsystems}")
