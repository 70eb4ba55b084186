# The digit reading check on small made-up source trees, one case a tree:
#   cmake -DWORK_DIR=<scratch folder> -P scripts/check_digit_reading_test.cmake
# (run by ctest as DigitReadingCheck). Each case writes a few files, runs
# scripts/check_digit_reading.cmake over them and expects it to pass, or to fail naming what it
# found.
cmake_minimum_required(VERSION 3.25)
if(NOT WORK_DIR)
  message(FATAL_ERROR "give -DWORK_DIR=<scratch folder>")
endif()
set(check "${CMAKE_CURRENT_LIST_DIR}/check_digit_reading.cmake")
set(failures)

# case(<name> <expect: PASS or text the failure names> <exceptions text> <path> <content> ...)
# (a semicolon in a file's content is written <sc>: CMake's lists split on it)
function(case name expect exceptions)
  set(root "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/desk/desk_ui/TF_Clean.cpp"
       "void TF_Clean::save() { m_code = text::readCode(DBE_code->text(), caption)<sc> }\n")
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

set(w "desk/desk_ui/TF_Form.cpp")
case(clean PASS "")
# A box's text turned into a number, straight or through a QString variable or a grid cell.
case(box_text "TF_Form.cpp reads typed digits" "" ${w} "void f() { n = DBE_code->text().trimmed().toLongLong()<sc> }\n")
case(text_variable "t.toInt(" "" ${w} "void f(const QString& t) { bool ok<sc> n = t.toInt(&ok)<sc> }\n")
case(folded_then_converted "toLatinDigits(box->text()).toLongLong(" ""
     ${w} "void f() { n = toLatinDigits(box->text()).toLongLong()<sc> }\n")
case(grid_cell "cell(row, Radif).toInt(" "" ${w} "void f(int row) { a.radif = m_grid->cell(row, Radif).toInt()<sc> }\n")
case(amount "text().toDouble(" "" ${w} "void f() { p = E_darsad->text().toDouble()<sc> }\n")
# A grid cell's value read as a number: an index's or an item's shown value, a model's data()
# of an index, a function named for a cell or a place in the grid.
case(cell_index_data "index.data().toInt(" "" ${w} "void f(const QModelIndex& index) { n = index.data().toInt()<sc> }\n")
case(cell_item_shown "item(row, C_Nobat)->data(Qt::DisplayRole).toLongLong(" ""
     ${w} "void f(int row) { r.nobat = m_grid->item(row, C_Nobat)->data(Qt::DisplayRole).toLongLong()<sc> }\n")
case(cell_current_edit "currentItem->data(Qt::EditRole).toDouble(" ""
     ${w} "void f() { auto* currentItem = g->currentItem()<sc> p = currentItem->data(Qt::EditRole).toDouble()<sc> }\n")
case(cell_model_data "->data(model()->index(r, 0)).toInt(" "" ${w} "void f(int r) { n = model()->data(model()->index(r, 0)).toInt()<sc> }\n")
case(cell_text_at "textAt(m_heads, row, 0).toLongLong(" ""
     ${w} "void f(int row) { bool ok = false<sc> code = textAt(m_heads, row, 0).toLongLong(&ok)<sc> }\n")
case(cell_value "cellValue(r, Count).toInt(" "" ${w} "void f(int r) { n = cellValue(r, Count).toInt()<sc> }\n")
# What passes: a value the program keeps in a role of its own, an action's data, the cell readers.
case(cells_pass PASS ""
     ${w} "void f(int row) {\n    id = m_grid->item(row, 0)->data(Qt::UserRole).toLongLong()<sc>\n    v = item->data(kVersionRole).toLongLong()<sc>\n    shift = a->data().toLongLong()<sc>\n    n = grid::wholeCell(model()->index(row, 0)).value_or(0)<sc>\n    k = keyAt(m_heads, row)<sc>\n}\n")

# Validators and masks that take a digit toInt drops.
case(int_validator "QIntValidator" "" ${w} "void f() { e->setValidator(new QIntValidator(0, 9, e))<sc> }\n")
case(digit_pattern "[0-9]{0,9}" ""
     ${w} "void f() { e->setValidator(new QRegularExpressionValidator(QRegularExpression(\"[0-9]{0,9}\"), e))<sc> }\n")
case(date_mask "9999/99/99" "" ${w} "const char* kMask = \"9999/99/99<sc>_\"<sc>\n")
case(time_mask "setInputMask(\"90:00" "" ${w} "void f() { DBE_saat->setInputMask(\"90:00\")<sc> }\n")
# A date box read as text, declared in the window's header or made in the file<sc> a tarikh
# field written from a box's text.
case(date_box_in_header "DBE_tarikh->text()" ""
     desk/desk_ui/TF_Form.h "class TF_Form { display::DateBox* E_from = nullptr, *DBE_tarikh = nullptr<sc> }<sc>\n"
     ${w} "void TF_Form::save() { s.day = DBE_tarikh->text()<sc> }\n")
case(date_box_made "d->text()" "" ${w} "void f() { auto* d = new display::DateBox(caption, this)<sc> use(d->text())<sc> }\n")
case(tarikh_written "tarikh = E_Az_Tarikh->text()" "" ${w} "void f() { filter.tarikh = E_Az_Tarikh->text()<sc> }\n")
case(date_named_box "E_Ta_Tarikh->text()" "" ${w} "void f() { search(db, E_Ta_Tarikh->text())<sc> }\n")
case(date_object_name "m_from->text()" ""
     ${w} "void f() { m_from = new QLineEdit(this)<sc> m_from->setObjectName(\"E_Az_Tarikh\")<sc> search(DateFilter{m_from->text()})<sc> }\n")
# A date box's text goes to a shared date reader whole: another box read beside it, or a part
# of the text, is still text.
case(date_reader_beside "E_Ta_Tarikh->text()" ""
     ${w} "void f() { find(date::partial(E_Az_Tarikh->text()), E_Ta_Tarikh->text())<sc> }\n")
case(date_reader_part "E_Az_Tarikh->text()" "" ${w} "void f() { find(date::partial(E_Az_Tarikh->text().left(7)))<sc> }\n")
# What passes: a QVariant's number, the readers, a date box's date() or emptiness, a box's text
# handed to a shared date reader, a comment, a file that is no window, a test.
case(passes PASS ""
     desk/desk_ui/TF_Form.h "class TF_Form { display::DateBox* DBE_tarikh = nullptr<sc> }<sc>\n"
     ${w} "// DBE_code->text().toInt() once stored 0\nvoid TF_Form::save() {\n    code = DBLCB_name->currentData().toLongLong()<sc>\n    id = row.value(\"id\").toLongLong()<sc>\n    s.tarikh = DBE_tarikh->date()<sc>\n    if (DBE_tarikh->text().trimmed().isEmpty()) return<sc>\n    DBE_tarikh->setText(s.tarikh)<sc>\n    if (E_Az_Tarikh->text().isEmpty()) E_Az_Tarikh->setText(today)<sc>\n    locate(date::partial(E_Search_Tarikh->text()))<sc>\n    s.from = date::stored( DBE_tarikh->text() )<sc>\n    n = text::readInteger(E_count->text(), caption, 1, \"tedad\")<sc>\n}\n"
     desk/domain/Store.cpp "qint64 f(const QString& t) { return t.toLongLong()<sc> }\n"
     desk/tests/FormTest.cpp "TEST(F, G) { EXPECT_EQ(box->text().toInt(), 3)<sc> }\n")
# Reads hidden from the rules above: a box's text held in an `auto`, a helper that gives back
# a box's text (a number made of it, a date box handed to it), a \d pattern, a date box named
# in lower case, a spin box that reads digits in the machine's regional format.
case(auto_variable "t.toInt(" "" ${w} "void f() { auto t = DBE_code->text().trimmed()<sc> n = t.toInt()<sc> }\n")
case(auto_reference "typed.toLongLong(" "" ${w} "void f() { const auto& typed = box->currentText()<sc> n = typed.toLongLong()<sc> }\n")
case(helper_lambda_date "typed(E_Tarikh_From)" ""
     ${w} "void f() { const auto typed = [](const QLineEdit* box) { return box->text()<sc> }<sc> find(typed(E_Tarikh_From), 1)<sc> }\n")
case(helper_function_date "dayIn(m_search->E_Tarikh_To)" ""
     ${w} "QString dayIn(const QLineEdit* box) { return toLatinDigits(box->text()).trimmed()<sc> }\nvoid g() { f.to = dayIn(m_search->E_Tarikh_To)<sc> }\n")
case(helper_member_lower_case_date "dayOf(m_dateTo)" ""
     ${w} "QString Form::dayOf(const QLineEdit* box) const { return box->text()<sc> }\nvoid Form::g() { r.to = dayOf(m_dateTo)<sc> }\n")
case(helper_date_box_in_header "typedText(DBE_roz)" ""
     desk/desk_ui/TF_Form.h "class TF_Form { display::DateBox* DBE_roz = nullptr<sc> }<sc>\n"
     ${w} "QString typedText(const QLineEdit* box) { return box->text().trimmed()<sc> }\nvoid TF_Form::save() { d.roz = typedText(DBE_roz)<sc> }\n")
case(helper_converted "typedText(E_count).toInt(" ""
     ${w} "QString typedText(const QLineEdit* b) { return b->text().trimmed()<sc> }\nvoid g() { n = typedText(E_count).toInt()<sc> }\n")
case(digit_class_validator "\\\\d*" ""
     ${w} "void f() { e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(\"\\\\s*-?\\\\d*\\\\s*\")), e))<sc> }\n")
case(digit_class_raw "\\d+" "" ${w} "void f() { static const QRegularExpression n(R\"(\\d+)\")<sc> }\n")
case(lower_case_date "m_dateFrom->text()" "" ${w} "void f() { r.from = m_dateFrom->text()<sc> }\n")
case(lower_case_tarikh "tarikh->text()" "" ${w} "void f() { v.day = w->tarikh->text().trimmed()<sc> }\n")
case(spin_box "new QSpinBox(" "" ${w} "void f() { m_width = new QSpinBox(box)<sc> }\n")
# What passes: helpers that hand a box's text to a shared date reader or only ask whether it is
# empty, a helper that gives no text, boxes merely handed to a helper of another kind, names
# that only contain "date", a lower-case date box's emptiness or its text handed to a date
# reader, an escaped backslash before a d, the shared spin box.
case(hidden_passes PASS ""
     ${w} "QString dayOf(const QLineEdit* box) { return date::stored(box->text())<sc> }\nbool blank(const QLineEdit* b) { return b->text().trimmed().isEmpty()<sc> }\nvoid runSearch(QLineEdit* box) { const QString t = box->text()<sc> use(t)<sc> }\nvoid g() {\n    f.from = dayOf(E_Tarikh_From)<sc>\n    if (blank(E_Tarikh_To)) return<sc>\n    runSearch(E_Search_Tarikh)<sc>\n    s = update->text()<sc>\n    if (m_dateFrom->text().isEmpty()) return<sc>\n    r.from = date::stored(m_dateFrom->text())<sc>\n    v.tarikh = date::stored(w->tarikh->text())<sc>\n    auto name = E_Name->text()<sc> use(name)<sc>\n    path = QStringLiteral(\"C:\\\\\\\\data\")<sc>\n    m_width = new display::DigitSpinBox(box)<sc>\n}\n")

# A file in the exceptions list is excused<sc> a line that excuses nothing fails.
case(excused PASS "# still converting\n${w}\n" ${w} "void f() { n = DBE_code->text().toInt()<sc> }\n")
case(stale_line "\"desk/desk_ui/TF_Gone.cpp\" excuses nothing" "desk/desk_ui/TF_Gone.cpp\n")

if(failures)
  message(FATAL_ERROR "the digit reading check went wrong:${failures}")
endif()
message(STATUS "the digit reading check passes and fails where it should")
