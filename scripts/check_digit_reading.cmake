# Checks that no window reads a typed number or date past the shared readers:
#   cmake -DSOURCE_DIR=<checkout> -P scripts/check_digit_reading.cmake
# (run by ctest as DigitReading). A receptionist types Persian, Arabic-Indic or Latin digits
# alike; Qt's own conversions read only Latin ones (QString::toInt gives 0 for "۱۲", a "9" input
# mask and QIntValidator take Persian digits that toInt then drops), so a window that converts
# a box's text itself stores 0, an empty value or a Persian date without a word. In the window
# files (under a folder named *_ui, or named TF_*; not tests/, testing/, bench/) it fails on:
#   - a QString turned into a number with toInt / toLongLong / toDouble / toUInt / toULongLong /
#     toFloat / toShort / toLong: one read off a box (text(), trimmed(), simplified(),
#     toPlainText(), currentText(), displayText(), a grid's cell(), toLatinDigits()), or a
#     variable the file declares as a QString. (A QVariant's toLongLong, from currentData() or
#     a row, is no typed text and passes.) Read through text::readCode / readInteger /
#     readMoney / readDecimal (core/text/NumberInput.h) instead;
#   - a grid cell's value turned into a number with those conversions: a model index's or an
#     item's data() or data(Qt::DisplayRole / Qt::EditRole) (index.data().toInt(),
#     item(r, c)->data(Qt::DisplayRole).toLongLong(), model->data(index).toDouble()), or the
#     value of a function named for a cell or a place in the grid (cellValue(r, c).toInt(),
#     textAt(grid, row, 0).toLongLong(&ok)). A cell holds what the user
#     typed or pasted, "۷" or "1.5" among it, which the conversion turns into 0 or cuts. Read
#     through grid::wholeCell / codeCell / amountCell (core/grid/NumberCell.h) instead; a value
#     the program keeps in a role of its own (data(Qt::UserRole), data(kCodeRole)) passes;
#   - QIntValidator or QDoubleValidator (display::takeDigitsOnly / takeDecimalOnly instead);
#   - a string literal with a "[0-9" pattern, or an input mask of digits ("9999/99/99", "99:99",
#     setInputMask with a 9 or 0 in it): the shared date box and digit box instead;
#   - a date box's text() (a box the file declares or makes as a display::DateBox, or one named
#     for a date: *Tarikh*, *Date*, in its variable or its object name), other than asking whether it is empty or handing it
#     straight to a shared date reader (date::fromTyped, date::stored, date::partial), and a
#     tarikh column or field set from a box's text(): date() reads the day typed, in any
#     digits, as "yyyy/mm/dd"; a box that takes a date in part reads through date::partial.
#   and the same reads hidden from those rules:
#   - a box's text held in an `auto` variable and turned into a number;
#   - a helper (a function returning QString, or a lambda) that takes a QLineEdit and gives back
#     its text: a number made of what it gives, or a date box (or a box named for a date)
#     handed to it;
#   - a \d pattern in a string literal (display::takeDigitsOnly for a box instead);
#   - a box named for a date in lower case (m_dateFrom, tarikh) read as text;
#   - a QSpinBox made in the window (display::DigitSpinBox instead).
# Files still being converted are listed in scripts/digit_reading_exceptions.txt, one path a
# line (relative to the checkout). A line that excuses nothing fails too: mend a file, delete
# its line.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()
if(NOT EXCEPTIONS)
  set(EXCEPTIONS "${SOURCE_DIR}/scripts/digit_reading_exceptions.txt")
endif()

set(problems)
set(excused)
set(excuses_used)
if(EXISTS "${EXCEPTIONS}")
  file(STRINGS "${EXCEPTIONS}" lines)
  foreach(line ${lines})
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(NOT line MATCHES "^[^ \t]+$")
      list(APPEND problems "${EXCEPTIONS}: cannot read the line \"${line}\" (one file path)")
      continue()
    endif()
    list(APPEND excused "${line}")
  endforeach()
endif()

set(id "[A-Za-z_][A-Za-z_0-9]*")
set(conv "\\.(toInt|toLongLong|toDouble|toUInt|toULongLong|toFloat|toShort|toLong)\\(")
# A call's argument list, with one level of calls inside it.
set(args "\\([^()\n]*(\\([^()\n]*\\)[^()\n]*)*\\)")

# What a pattern finds after the character that bounds it on the left (a name's start), that
# character left off; a read that only asks whether the box is empty is no reading.
function(found_after_boundary pattern)
  string(REGEX MATCHALL "${pattern}" hits "${text}")
  set(out ${found})
  foreach(h ${hits})
    if(NOT h MATCHES "isEmpty\\(\\)$")
      string(SUBSTRING "${h}" 1 -1 h)
      list(APPEND out "${h}")
    endif()
  endforeach()
  set(found "${out}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE all RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
set(windows)
foreach(f ${all})
  if(f MATCHES "(^|/)(tests|testing|bench|build[^/]*)/" OR f MATCHES "^\\.")
    continue()
  endif()
  if(f MATCHES "_ui/" OR f MATCHES "(^|/)TF_[^/]*$")
    list(APPEND windows "${f}")
  endif()
endforeach()

foreach(f ${windows})
  file(READ "${SOURCE_DIR}/${f}" text)
  # What would mislead the reading: list separators and brackets (CMake's own), full-line comments.
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "‹" text "${text}")
  string(REPLACE "]" "›" text "${text}")
  string(REPLACE "\\\"" "  " text "${text}")
  set(text "\n${text}")
  string(REGEX REPLACE "\n[ \t]*//[^\n]*" "\n" text "${text}")
  # A box's text handed straight to a shared date reader is read through it.
  string(REGEX REPLACE "date::(fromTyped|stored|partial)\\([ \t]*${id}((->|\\.)${id})*(->|\\.)text\\(\\)[ \t]*\\)" "date::\\1(typed)" text "${text}")
  # The window's header beside it declares its boxes.
  set(decl "${text}")
  string(REGEX REPLACE "\\.cpp$" ".h" header "${f}")
  if(NOT header STREQUAL f AND EXISTS "${SOURCE_DIR}/${header}")
    file(READ "${SOURCE_DIR}/${header}" htext)
    string(REPLACE ";" "," htext "${htext}")
    set(decl "${decl}\n${htext}")
  endif()

  set(found)
  # Numbers from typed text.
  string(REGEX MATCHALL "(text|trimmed|simplified|toPlainText|currentText|displayText)\\(\\)${conv}" hits "${text}")
  list(APPEND found ${hits})
  string(REGEX MATCHALL "(cell|toLatinDigits|digitsOnly)${args}${conv}" hits "${text}")
  list(APPEND found ${hits})
  string(REGEX MATCHALL "QString[ \t]*&?[ \t]+${id}" strings "${decl}")
  set(names)
  foreach(s ${strings})
    string(REGEX MATCH "${id}$" n "${s}")
    list(APPEND names "${n}")
  endforeach()
  if(names)
    list(REMOVE_DUPLICATES names)
    list(JOIN names "|" alternatives)
    found_after_boundary("[^A-Za-z_0-9.>›](${alternatives})${conv}")
  endif()
  # Grid cells read as numbers: an index's or item's shown or edited value, a model's data()
  # of an index, a function named for a cell or a place (textAt). A role of the program's own is no typed value.
  set(shown "\\((Qt::(DisplayRole|EditRole))?\\)")
  string(REGEX MATCHALL "(index|item|currentIndex|currentItem|itemAt|indexAt)${args}(\\.|->)data${shown}${conv}" hits "${text}")
  list(APPEND found ${hits})
  found_after_boundary("[^A-Za-z_0-9](it|${id}([Ii]ndex|[Ii]dx|[Ii]tem|[Cc]ell)[A-Za-z_0-9]*|([Ii]ndex|[Ii]dx|[Ii]tem|[Cc]ell)[A-Za-z_0-9]*)(\\.|->)data${shown}${conv}")
  string(REGEX MATCHALL "(->|\\.)data\\(([^()\n,]|${args})+(,[ \t]*Qt::(DisplayRole|EditRole)[ \t]*)?\\)${conv}" hits "${text}")
  foreach(h ${hits})
    string(REGEX REPLACE "(DisplayRole|EditRole)" "" rest "${h}")
    if(NOT rest MATCHES "Role")
      list(APPEND found "${h}")
    endif()
  endforeach()
  found_after_boundary("[^A-Za-z_0-9.>]([A-Za-z_0-9]*[Cc]ell[A-Za-z_0-9]*|[A-Za-z_0-9]+At)${args}${conv}")
  # Validators and patterns that take a digit the conversion then drops.
  string(REGEX MATCHALL "Q(Int|Double)Validator" hits "${text}")
  list(APPEND found ${hits})
  string(REGEX MATCHALL "\"[^\"\n]*‹0-9[^\"\n]*\"" hits "${text}")
  list(APPEND found ${hits})
  string(REGEX MATCHALL "setInputMask\\([^\n]*\"[^\"\n]*[09][^\"\n]*\"" hits "${text}")
  list(APPEND found ${hits})
  string(REGEX MATCHALL "\"[09]+([/:][09]+)+(,.)?\"" hits "${text}")
  list(APPEND found ${hits})
  # Dates read as text.
  string(REGEX MATCHALL "DateBox[ \t]*\\*[ \t]*(const[ \t]+)?${id}([ \t]*=[^,\n]*)?(,[ \t]*\\*[ \t]*${id}([ \t]*=[^,\n]*)?)*" boxdecls "${decl}")
  string(REGEX MATCHALL "${id}[ \t]*=[ \t]*(new[ \t]+)?(display::)?DateBox[ \t]*\\(" made "${decl}")
  set(dateboxes)
  foreach(d ${boxdecls})
    string(REGEX REPLACE "=[^,]*" "" d "${d}")
    string(REGEX REPLACE "^DateBox[ \t]*\\*" "" d "${d}")
    string(REGEX MATCHALL "\\*?[ \t]*${id}" ns "${d}")
    foreach(n ${ns})
      string(REGEX MATCH "${id}$" n "${n}")
      if(NOT n STREQUAL "const")
        list(APPEND dateboxes "${n}")
      endif()
    endforeach()
  endforeach()
  foreach(m ${made})
    string(REGEX MATCH "^${id}" n "${m}")
    list(APPEND dateboxes "${n}")
  endforeach()
  # A plain box given a date's name (E_Az_Tarikh) holds a date whatever its variable is called.
  string(REGEX MATCHALL "${id}(->|\\.)setObjectName\\((QStringLiteral\\()?\"[^\"\n]*([Tt]arikh|Date)[^\"\n]*\"" named "${decl}")
  foreach(m ${named})
    string(REGEX MATCH "^${id}" n "${m}")
    list(APPEND dateboxes "${n}")
  endforeach()
  if(dateboxes)
    list(REMOVE_DUPLICATES dateboxes)
    list(JOIN dateboxes "|" alternatives)
    found_after_boundary("[^A-Za-z_0-9](${alternatives})(->|\\.)text\\(\\)(\\.trimmed\\(\\))?(\\.isEmpty\\(\\))?")
  endif()
  # A tarikh field set from a box's text, and a box named for a date read as text.
  string(REGEX MATCHALL "[Tt]arikh[A-Za-z_0-9]*([ \t]*=|\"[ \t]*,)[ \t]*${id}(->|\\.)text\\(\\)" hits "${text}")
  list(APPEND found ${hits})
  found_after_boundary("[^A-Za-z_0-9]${id}([Tt]arikh|Date)[A-Za-z_0-9]*(->|\\.)text\\(\\)(\\.trimmed\\(\\))?(\\.isEmpty\\(\\))?")

  # ---- Reads hidden from the rules above: a box's text held in an `auto`, handed through a
  # helper, matched with \d, or held by a box named for a date in lower case.
  # A variable made `auto` from a box's text is that text.
  string(REGEX MATCHALL "auto[ \t]*&?[ \t]+${id}[ \t]*=[^,\n]*(text|trimmed|simplified|toPlainText|currentText|displayText)\\(\\)" autos "${text}")
  set(autonames)
  foreach(a ${autos})
    string(REGEX REPLACE "^auto[ \t]*&?[ \t]+(${id}).*" "\\1" n "${a}")
    list(APPEND autonames "${n}")
  endforeach()
  if(autonames)
    list(REMOVE_DUPLICATES autonames)
    list(JOIN autonames "|" alternatives)
    found_after_boundary("[^A-Za-z_0-9.>›](${alternatives})${conv}")
  endif()
  # A helper (a function or a lambda) that takes a box and gives back its text: what it gives
  # is the box's text, and a date box handed to it is a date box read as text.
  set(givesText "{[^}]*return[^,}]*(->|\\.)text\\(\\)(\\.trimmed\\(\\))?(\\.isEmpty\\(\\))?")
  string(REGEX MATCHALL "${id}[ \t]*=[ \t]*‹[^›\n]*›[ \t]*\\([^()]*QLineEdit[^()]*\\)[^{,]*${givesText}" lambdas "${text}")
  string(REGEX MATCHALL "QString[ \t]+(${id}::)?${id}[ \t]*\\([^()]*QLineEdit[^()]*\\)[ \t]*(const[ \t]*)?${givesText}" functions "${text}")
  set(helpers)
  foreach(h ${lambdas} ${functions})
    if(h MATCHES "isEmpty\\(\\)$")
      continue()
    endif()
    string(REGEX REPLACE "^QString[ \t]+(${id}::)?" "" h "${h}")
    string(REGEX MATCH "^${id}" n "${h}")
    list(APPEND helpers "${n}")
  endforeach()
  if(helpers)
    list(REMOVE_DUPLICATES helpers)
    list(JOIN helpers "|" helpernames)
    found_after_boundary("[^A-Za-z_0-9.>](${helpernames})${args}${conv}")
    set(datenames "${id}(Date|Tarikh)[A-Za-z_0-9]*|([A-Za-z_0-9]*_)?(date|tarikh|Date|Tarikh)[A-Za-z_0-9]*")
    if(dateboxes)
      list(JOIN dateboxes "|" boxnames)
      set(datenames "${datenames}|${boxnames}")
    endif()
    found_after_boundary("[^A-Za-z_0-9.>](${helpernames})\\([ \t]*(${id}(->|\\.))*(${datenames})[ \t]*\\)")
  endif()
  # A \d pattern takes only Latin digits: a box behind it refuses Persian ones as they are
  # typed (display::takeDigitsOnly folds them instead), and a match on typed text misses them.
  string(REGEX MATCHALL "\"[^\"\n]*\\\\\\\\?d[^\"\n]*\"" hits "${text}")
  foreach(h ${hits})
    if(h MATCHES "[^\\\\]\\\\\\\\?d" OR h MATCHES "^\"\\\\\\\\?d")
      list(APPEND found "${h}")
    endif()
  endforeach()
  # A box named for a date in lower case (m_dateFrom, tarikh) read as text.
  found_after_boundary("[^A-Za-z_0-9]([A-Za-z_0-9]*_)?(date|tarikh)[A-Za-z_0-9]*(->|\\.)text\\(\\)(\\.trimmed\\(\\))?(\\.isEmpty\\(\\))?")
  # A spin box reads typed digits in the machine's regional format: display::DigitSpinBox
  # takes Persian, Arabic-Indic and Latin ones under any.
  string(REGEX MATCHALL "new[ \t]+QSpinBox[ \t]*\\(" hits "${text}")
  list(APPEND found ${hits})
  # ---- end of the hidden reads.

  if(found)
    if(f IN_LIST excused)
      list(APPEND excuses_used "${f}")
      continue()
    endif()
    list(REMOVE_DUPLICATES found)
    list(JOIN found "  |  " shown)
    list(APPEND problems "${f} reads typed digits past the shared readers: ${shown}")
  endif()
endforeach()

foreach(e ${excused})
  if(NOT e IN_LIST excuses_used)
    list(APPEND problems "${EXCEPTIONS}: \"${e}\" excuses nothing any more: delete the line")
  endif()
endforeach()

if(problems)
  list(LENGTH problems n)
  list(JOIN problems "\n  " shown)
  string(REPLACE "‹" "[" shown "${shown}")
  string(REPLACE "›" "]" shown "${shown}")
  message(FATAL_ERROR "${n} digit reading problem(s):\n  ${shown}")
endif()
list(LENGTH windows n)
message(STATUS "${n} window files, none reading typed digits or dates past the shared readers")
