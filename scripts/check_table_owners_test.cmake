# The table owners check on small made-up source trees, one case a tree:
#   cmake -DWORK_DIR=<scratch folder> -P scripts/check_table_owners_test.cmake
# (run by ctest as TableOwnersCheck). Two libraries: `low` on core, `high` on low. Each case
# writes their files, runs scripts/check_table_owners.cmake over them and expects it to pass,
# or to fail naming what it found.
cmake_minimum_required(VERSION 3.25)
if(NOT WORK_DIR)
  message(FATAL_ERROR "give -DWORK_DIR=<scratch folder>")
endif()
set(check "${CMAKE_CURRENT_LIST_DIR}/check_table_owners.cmake")
set(failures)

# case(<name> <expect: PASS or text the failure names> <exceptions text> <path> <content> ...)
# (a semicolon in a file's content is written <sc>: CMake's lists split on it)
function(case name expect exceptions)
  set(root "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/core/CMakeLists.txt" "clinic_subsystem(core DEPENDS Qt6::Core)\n")
  file(WRITE "${root}/low/CMakeLists.txt" "clinic_subsystem(low DEPENDS clinic_core)\n")
  file(WRITE "${root}/high/CMakeLists.txt" "clinic_subsystem(high DEPENDS clinic_core clinic_low)\n")
  file(WRITE "${root}/core/Schema.cpp" "void f(Database& db) { schema::ensureTable(db, \"t_core\", {}); }\n")
  file(WRITE "${root}/low/Schema.cpp" "void f(Database& db) { schema::ensureTable(db, \"t_low\", {}); }\n")
  file(WRITE "${root}/high/Schema.cpp" "void f(Database& db) { schema::ensureTable(db, \"t_high\", {}); }\n")
  file(WRITE "${root}/exceptions.txt" "${exceptions}")
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args path content)
    string(REPLACE "<sc>" ";" content "${content}")
    file(WRITE "${root}/${path}" "${content}")
  endwhile()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -DEXCEPTIONS=${root}/exceptions.txt -P ${check}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \t\r\n]+" " " out "${out}")
  if(expect STREQUAL "PASS")
    if(NOT rc EQUAL 0)
      set(failures "${failures}\n  ${name}: expected to pass, failed: ${out}" PARENT_SCOPE)
    endif()
  elseif(rc EQUAL 0)
    set(failures "${failures}\n  ${name}: expected a failure naming \"${expect}\", passed" PARENT_SCOPE)
  else()
    string(FIND "${out}" "${expect}" at)
    if(at LESS 0)
      set(failures "${failures}\n  ${name}: expected \"${expect}\" in: ${out}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

# Reads down the layers pass, in one literal or split over lines; a read up fails.
case(read_down PASS ""
     high/Read.cpp "Rows f(Database& db) { return db.rows(\"SELECT a FROM t_low l JOIN t_core c ON c.a = l.a\")<sc> }\n")
case(read_up "low/Read.cpp names the table t_high" ""
     low/Read.cpp "Rows f(Database& db) { return db.rows(\"SELECT a FROM T_High WHERE a = ?\", {1})<sc> }\n")
case(read_up_split "low/Read.cpp names the table t_high" ""
     low/Read.cpp "void f(Database& db) {\n    db.exec(\"DELETE FROM \"\n            \"t_high WHERE a = 1\")<sc>\n}\n")
case(written_up "low/Write.cpp names the table t_high" ""
     low/Write.cpp "void f(Database& db) { db.exec(\"UPDATE t_high SET a = 1\")<sc> }\n")
# A comment naming a table is no statement<sc> tests are not read.
case(comment_and_tests PASS ""
     low/Read.cpp "// Rows come FROM t_high, read through a hook.\nint f() { return 0<sc> }\n"
     low/tests/ReadTest.cpp "void t(Database& db) { db.exec(\"SELECT * FROM t_high\")<sc> }\n")
# One table made in two libraries fails, also by an added column or index.
case(made_twice "table t_low is made in more than one library" ""
     high/More.cpp "void g(Database& db) { schema::ensureColumns(db, \"t_low\", {\"b INTEGER\"})<sc> }\n")
case(indexed_twice "table t_low is made in more than one library" ""
     high/More.cpp "void g(Database& db) { db.exec(\"CREATE INDEX IF NOT EXISTS ix_b ON t_low (b)\")<sc> }\n")
# A debt in the exceptions file excuses its file<sc> a line that excuses nothing fails.
case(excused PASS "# debts\nlow t_high low/Read.cpp\n"
     low/Read.cpp "void f(Database& db) { db.exec(\"SELECT a FROM t_high\")<sc> }\n")
case(stale_line "\"low t_high low/Gone.cpp\" excuses nothing" "low t_high low/Gone.cpp\n")
# A table named through a variable: a namespace-level constant is read, a loop needs its list,
# and a local variable that shares a constant's name elsewhere names nothing.
case(constant "low/Read.cpp names the table t_k" ""
     high/Names.h "#pragma once\ninline constexpr const char* kTable = \"t_k\"<sc>\n"
     high/Make.cpp "void g(Database& db) { schema::ensureTable(db, kTable, {})<sc> }\n"
     low/Read.cpp "void f(Database& db) { db.exec(\"SELECT a FROM t_k\")<sc> }\n")
case(unread_variable "high/Make.cpp makes a table named by `def.table`" ""
     high/Make.cpp "void g(Database& db) { for (const Def& def : defs()) schema::ensureTable(db, def.table, {})<sc> }\n")
case(listed_variable "low/Read.cpp names the table t_listed" ""
     high/Make.cpp "// creates tables: t_listed\nvoid g(Database& db) { for (const Def& def : defs()) schema::ensureTable(db, def.table, {})<sc> }\n"
     low/Read.cpp "void f(Database& db) { db.exec(\"SELECT a FROM t_listed\")<sc> }\n")
case(local_variable PASS ""
     high/Other.cpp "void h() {\n    const QString table = \"t_low\"<sc>\n    use(table)<sc>\n}\n"
     high/Make.cpp "// creates tables: t_high\nvoid g(Database& db, const QString& table) { schema::ensureTable(db, table, {})<sc> }\n")

if(failures)
  message(FATAL_ERROR "the table owners check went wrong:${failures}")
endif()
message(STATUS "the table owners check passes and fails where it should")
