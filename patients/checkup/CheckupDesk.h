#pragma once
// The doctor's examination desk without its window: the day's waiting and seen patients,
// the visit rows of the patient on the desk, the rules for editing and saving them and
// the notes' font size. Nothing here touches a widget.
#include "core/db/Database.h"
#include "core/auth/NoRight.h"

#include <optional>
#include <vector>

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::patients {

namespace checkup {

// Visit rows are the admissions of this kind of service (doctors' outpatient services,
// kind 22, never reach the desk).
inline constexpr int VisitKind = 21;

inline const QString NoRight = clinic::noRightText();
inline const QString AdmitFirst = QStringLiteral("  .ابتدا باید بیمار پذیرش شود  ");
inline const QString NotInPatientList = QStringLiteral("  عدم وجود کد  در لیست بیماران ");
inline const QString ChoosePatient = QStringLiteral(" لطفا یه بیمار انتخاب نمایید  ");

struct DayPatient {
    qint64 code_bimar = 0;
    QString name;
};

// The two day lists and the three counters of one working date.
struct DayLists {
    std::vector<DayPatient> waiting;   // latest admission last
    std::vector<DayPatient> seen;      // latest admission first
    int all = 0;                       // patients with any visit row that day
};

// Nothing (nullopt) unless the date, trimmed, is exactly ten characters. A doctor above 0
// keeps only that doctor's visit rows in the three lists.
std::optional<DayLists> dayLists(Database& db, const QString& date, qint64 restrictedDoctor);

// One visit row of the patient on the desk, with the names the grid shows.
struct VisitRow {
    qint64 code_morajeh = 0;
    qint64 code_bimar = 0;
    QString tarikh;
    qint64 code_hadese = 0;
    qint64 code_natije_morajeh = 0;
    qint64 code_darman = 0;
    bool seen = false;                 // the completion mark (not_finished <> 0)
    QString sharh_darman, tozihat;
    QString name_hadese, name_natije_morajeh, name_darman;
    qint64 row_version = 0;
};
// The patient's visit rows of every date and doctor, oldest first; the last is the one
// the doctor edits.
std::vector<VisitRow> visitRows(Database& db, qint64 code_bimar);

// The desk's header.
struct PatientHeader {
    qint64 code_bimar = 0;
    QString name, insurer, marital, tavalod, tarikh_tahol, sen;
    QString note;                      // tozihat_checkup, the patient's general note
    qint64 row_version = 0;
};
std::optional<PatientHeader> patientHeader(Database& db, qint64 code_bimar);

// Why the current visit row cannot enter edit; an empty text when it can.
QString editRefusal(const AppState& state, const VisitRow* current);

// What the doctor changes on a visit row.
struct VisitEdit {
    qint64 code_hadese = 0;
    qint64 code_natije_morajeh = 0;
    bool seen = false;
    QString sharh_darman, tozihat;
};
// Writes the visit row and the patient's general note in one transaction, each under the
// version it was read at. Throws StaleRowError (nothing written) when either changed since.
void saveDesk(Database& db, const AppState& state, const VisitRow& read, const VisitEdit& edit,
              const PatientHeader& patient, const QString& note);

// The notes take a size only above 10; 10 or less leaves them as they are.
inline bool fontSizeApplies(int size) { return size > 10; }
int checkupFontSize(Database& db);
void setCheckupFontSize(Database& db, int size);

}  // namespace checkup

}  // namespace clinic::patients
