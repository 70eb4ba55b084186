#pragma once
// The columns of the two row kinds of the examination window, declared once: the schema,
// the window's boxes and captions, the saving statements and the prints are all built from
// these tables, so a column added here appears everywhere at once.
#include <QString>
#include <QStringList>
#include <vector>

namespace clinic::patients::examination {

// How a column is stored and typed in.
enum class ColumnKind {
    Float,   // a measurement (kilograms, centimetres, the index, blood pressure)
    Count,   // a whole number (pulse, glasses of water)
    Flag,    // a ticked box, 0/1
    Text,    // a wide text ("other", a description)
};

struct Column {
    const char* name;      // the column of the table
    QString caption;       // the caption of its box (empty: none)
    ColumnKind kind;
    QString label = {};    // the box's label where it differs from the grid's title
    QString boxLabel() const { return label.isEmpty() ? caption : label; }
};

// One question of the questionnaire: its number, its caption and the boxes under it.
struct Question {
    int number;
    QString caption;
    std::vector<Column> columns;
};

// The measurement columns in the order of the upper panel's Enter chain (the date first is
// not among them: it is stamped, see stampColumns). Captions are the grid's titles; the
// index has none because the grid does not show it.
const std::vector<Column>& measurementColumns();
// The vital signs heading the questionnaire: upper and lower pressure, pulse.
const std::vector<Column>& vitalColumns();
// The nineteen questions, in order.
const std::vector<Question>& questions();

// Every column a questionnaire row holds besides its key and stamps: vitals, then answers.
std::vector<Column> questionnaireColumns();

// The columns every row of both kinds carries besides its own.
inline const QStringList& stampColumns() {
    static const QStringList c{"code_bimar", "tarikh", "code_user_insert", "insert_time", "code_user_edit",
                               "edit_time", "code_shift", "code_shobeh"};
    return c;
}

// The portable column definition of a column, for the schema.
QString columnDdl(const Column& c);

}  // namespace clinic::patients::examination
