#pragma once
// One patient's rows of one kind (measurements or questionnaires) as the examination window
// edits them: the list, the current row, and the add / delete / edit / save / cancel family
// with its rights and questions. The rows belong to the patient this set was loaded with,
// whatever patient another window hands over meanwhile.
//
// Questions and messages go through clinical::ask / clinical::tell (tests answer them).
#include "core/db/Row.h"
#include "patients/examination/ExaminationColumns.h"

#include <QHash>
#include <QVariant>
#include <functional>

class QWidget;

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::patients {

namespace examination {

enum class RowKind { Measurement, Questionnaire };

// The box text of a stored value and the value of a typed text (empty: NULL).
QString boxText(ColumnKind kind, const QVariant& value);
QVariant boxValue(ColumnKind kind, const QString& text);

// The refusal every operation gives without its right.
QString noPermissionMessage();

class ExaminationRows {
public:
    enum class Mode { Browse, Adding, Editing };
    enum class Result {
        Done,        // the operation ran
        Declined,    // the user answered No
        NoPatient,   // add without a patient: told, the caller points at the patient picker
        NoRight,     // told " no permission "
        Nothing,     // nothing to act on (no current row, no row being edited)
        Refused,     // the database refused it (another workstation changed the row): told, reloaded
    };

    ExaminationRows(Database& db, AppState& state, RowKind kind, QWidget* promptParent = nullptr);

    RowKind kind() const { return m_kind; }
    QString table() const;
    const std::vector<Column>& columns() const { return m_columns; }

    // Reads the patient's rows by date ascending, newest first within a date; 0 closes the
    // list. Rows still being added or edited are dropped.
    void load(qint64 code_bimar);
    qint64 patient() const { return m_patient; }
    bool isOpen() const { return m_patient != 0; }

    const Rows& rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    int current() const { return m_current; }
    void setCurrent(int index);   // ignored while a row is being added or edited
    Mode mode() const { return m_mode; }
    bool isEditing() const { return m_mode != Mode::Browse; }

    // The value shown: the row being added or edited, else the current row (NULL: none).
    QVariant value(const QString& column) const;
    // Changes the row being added or edited; false (nothing changed) while browsing.
    bool setValue(const QString& column, const QVariant& value);

    Result add();
    Result remove();
    Result edit();
    Result save();
    void cancel();   // without a question
    // Measurements: the index computed when the height box is left while adding or editing.
    Result heightLeft();

private:
    QString right(const char* what) const;
    Result post();
    // Runs a write of the row `id` under its version check and shows the list anew.
    Result written(qint64 id, const std::function<void()>& write);
    void reloadAt(qint64 id);

    Database& m_db;
    AppState& m_state;
    RowKind m_kind;
    QWidget* m_parent;
    std::vector<Column> m_columns;
    qint64 m_patient = 0;
    Rows m_rows;
    int m_current = -1;
    Mode m_mode = Mode::Browse;
    QHash<QString, QVariant> m_buffer;   // by lower-case column name
};

}  // namespace examination

}  // namespace clinic::patients
