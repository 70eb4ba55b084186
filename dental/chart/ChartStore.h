#pragma once
// A patient's dental chart for one doctor and one date: its note row and its rows 0 to 6,
// read, created, saved, locked (the permanent record) and deleted. Plain class over the
// database and the login state; the chart window is a view over it.
//
// Tooth cells are tri-state: 0 not in the plan, 1 planned, NULL done. Rows and the note
// carry a row version: a save or a lock over a row another workstation changed since it
// was read is refused with StaleRowError and the caller reloads.
#include "dental/chart/ChartTeeth.h"
#include "core/db/Conditions.h"
#include "core/db/Database.h"
#include "core/db/RowVersion.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::dental::chart {

// The key of a chart: patient, doctor, working date "yyyy/mm/dd".
struct ChartKey {
    qint64 patient = 0;   // code_bimar
    qint64 doctor = 0;    // code_pezeshk
    QString date;         // tarikh
    bool isSet() const { return patient != 0 && doctor != 0 && !date.isEmpty(); }
    bool operator==(const ChartKey&) const = default;
};

enum class Cell { NotPlanned, Planned, Done };
Cell cellFromValue(const QVariant& v);   // NULL done, 0 not planned, anything else planned
QVariant cellValue(Cell c);              // 0, 1 or NULL
// A done tooth reads as "not true" wherever a yes/no test is made (the printout).
inline bool isPlanned(Cell c) { return c == Cell::Planned; }

struct Stamps {
    QDateTime insertTime;
    qint64 insertUser = 0;
    QDateTime editTime;
    qint64 editUser = 0;
};

// One `tarhe_dandan` row: row 0 (scaling in d11, four consultations in d12..d15) or a kind.
struct ChartRow {
    bool exists = false;          // a row that does not exist reads as all done (as shown)
    qint64 id = 0;
    int kind = 0;                 // code_tarhe_dandan
    std::array<Cell, ToothCount> cells{};              // by index of teeth()
    std::array<std::optional<int>, 4> extra{};         // d19, d29, d39, d49; <= 0 or none: no extra tooth
    std::array<bool, PrimaryCount> primary{};          // by index of primaryTeeth()
    bool editable = true;
    Stamps stamps;
    qint64 version = 0;

    Cell cell(int tooth) const;                 // NotPlanned for a number that is no tooth
    void setCell(int tooth, Cell c);            // ignores a number that is no tooth
    bool isPrimary(int tooth) const;            // false for positions 6 to 8
    void setPrimary(int tooth, bool primary);
};

// Whether the marks of two readings of one row differ (cells, extra teeth, primary teeth).
bool marksDiffer(const ChartRow& a, const ChartRow& b);

// The `tarhe_dandan_sharh` row of a chart.
struct ChartNote {
    bool exists = false;
    qint64 id = 0;
    QString sharh;
    bool editable = true;
    bool adult = true;
    Stamps stamps;
    qint64 version = 0;
};

struct Chart {
    ChartKey key;
    ChartNote note;
    std::array<ChartRow, RowCount> rows;   // rows[r] is code_tarhe_dandan r
    bool loaded() const { return note.exists; }
    // The note's flag (kept equal to the rows' by every command that changes it).
    bool editable() const { return note.editable; }
};

// A treatment kind of `tarhe_dandan_itm`.
struct Kind {
    int code = 0;
    QString name;
};

// The list tab's search fields, as typed.
struct ChartSearch {
    QString dateFrom;
    QString dateTo;
    QString doctor;    // doctor code text, empty: any
    QString patient;   // patient code text, empty: any
};

// Thrown for search fields that are not a date or a code: the message to show.
class SearchRefused : public std::runtime_error {
public:
    explicit SearchRefused(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }
private:
    QString m_message;
};

class ChartStore {
public:
    ChartStore(Database& db, AppState& state);

    // The whole kinds table in the order read.
    std::vector<Kind> kinds();

    // Whether any row of the chart exists (today's chart for the add command).
    bool exists(const ChartKey& key);

    // Writes the note row, row 0 and one row per kind, in one transaction, every cell not
    // planned and every primary flag the negation of `adult`. A stray note row without rows
    // is replaced. Returns false, writing nothing, when the chart's rows exist already
    // (also when another workstation wrote them meanwhile: the unique key refuses them).
    bool create(const ChartKey& key, bool adult);

    // Reads the note and rows 0..6. A missing note row is written (insert and edit stamps)
    // with the adult flag `adultIfMissing` gives; nothing else is ever created.
    Chart load(const ChartKey& key, const std::function<bool()>& adultIfMissing);

    // Posts what differs between the row as read and as edited, with the edit stamps, under
    // the row version; `now` gets its new version and stamps. Nothing differs: nothing written.
    // Throws StaleRowError.
    void saveRow(const ChartKey& key, const ChartRow& read, ChartRow& now);
    void saveNote(const ChartNote& read, ChartNote& now);

    // The permanent record and its undo: the note and every row of the chart in one
    // transaction, each under its version. Throws StaleRowError (nothing written).
    void setEditable(Chart& chart, bool editable);

    // Deletes every row and the note of this key; returns the number of note rows deleted.
    int remove(const ChartKey& key);

    // The list tab. Patients having charts, doctors of a patient, dates (newest first) of a
    // patient, of one doctor when doctor is not 0.
    std::vector<qint64> patientsWithCharts(qint64 patient);
    std::vector<qint64> doctorsOf(qint64 patient);
    QStringList datesOf(qint64 patient, qint64 doctor = 0);
    // Patients found by the search fields, descending code. Throws SearchRefused for a
    // date that is no "yyyy/mm/dd" day or a code that is no number.
    std::vector<qint64> search(const ChartSearch& s);
    // The same patients with their names, read in the one statement (a date range can find
    // many patients: the list must not ask for each name apart).
    std::vector<std::pair<qint64, QString>> searchNamed(const ChartSearch& s);

    // Patients' names and doctors' names for the panel and the lists ("" when missing).
    QString patientName(qint64 patient);
    QString doctorName(qint64 doctor);
    // Active doctors (code, name) for the panel's doctor list, by name.
    std::vector<std::pair<qint64, QString>> activeDoctors();
private:
    // The search's statement (patients' codes, grouped) with its bound values.
    QString searchSql(const ChartSearch& s, Conditions& where);
public:
    // The patient's age (`sen`); 0 for a missing patient.
    int patientAge(qint64 patient);
    // `settinga.children_age`.
    int childrenAge();

private:
    // Writes the edit with the edit stamps; a write moves the version and the stamps on.
    void postEdit(rowversion::Edit& e, Stamps& stamps, qint64& version);
    Database& m_db;
    AppState& m_state;
};

// Rights and ownership the window's commands test, as pure functions over the state.
bool canEditChart(const AppState& state, qint64 insertUser);   // own with edit right, or edit-any
// Row r is open for editing after a load exactly when this holds.
bool openAfterLoad(const AppState& state, const ChartRow& row);

// The adult test: age at or above the children's age is an adult; below it the question
// (asked only then) decides: yes means a child.
bool isAdult(int age, int childrenAge, const std::function<bool()>& askIsChild);

// The captions of one row's marks for a chart's adult flag: digits, or letters for
// positions 1 to 5 of a child's chart.
std::array<QString, ToothCount> chartCaptions(bool adult);

}  // namespace clinic::dental::chart
