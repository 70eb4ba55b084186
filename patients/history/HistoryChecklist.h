#pragma once
// Medical history: each department keeps its own list of questions (tarikhche); a patient's
// checklist for a department (tarikhcheha) is made from that list once, one answer per
// question in the list's order, and then lives on its own: questions added to the list later
// do not reach a checklist that exists.
#include "core/db/Database.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::patients::history {

struct Department {
    qint64 code = 0;
    QString name;
};

struct Question {
    qint64 code = 0;        // code_tarikhche, 0 for a question not yet stored
    int radif = 0;
    QString name;
    qint64 department = 0;  // code_bakhsh
};

struct Answer {
    qint64 id = 0;          // 0 for a row not yet stored
    qint64 patient = 0;
    qint64 department = 0;
    int radif = 0;
    qint64 question = 0;    // code_tarikhche
    bool yes = false;       // active
    QString note;           // sharh
    qint64 user = 0;
    qint64 shift = 0;
    QDateTime inserted, edited;
};

// Messages and the question of the two windows, as the user sees them.
QString noDepartmentText();            // " بخش انتخاب نشده "
QString noPatientOrDepartmentText();   // " نام بيمار يا بخش انتخاب نشده است "
QString noRightText();                 // " عدم مجوز "
QString createQuestion(const QString& departmentName, const QString& patientName);

// Rights: who may write the questions from the checklist window, and who may create and tick
// checklists (also the grid's editing).
bool mayEditQuestions(const AppState& state);   // ab_tanzimat
bool mayEditChecklist(const AppState& state);   // ab_edit_tarikhche
bool mayViewChecklist(const AppState& state);   // ab_view_tarikhche

// Tables tarikhche and tarikhcheha, the unique key of an answer and the default department
// setting (a migration step).
void createTables(Database& db);

// Departments by name (none when the department table is not in this installation).
std::vector<Department> departments(Database& db);
qint64 defaultDepartment(Database& db);        // setting.code_bakhsh_def, 0 when unset
// Display names by code for the grid's lookups.
QHash<qint64, QString> userNames(Database& db);
QHash<qint64, QString> shiftNames(Database& db);
QHash<qint64, QString> questionTexts(Database& db);

// A department's questions by radif.
std::vector<Question> questions(Database& db, qint64 department);
// Stores a new or changed question of the department; returns its code.
qint64 saveQuestion(Database& db, qint64 department, const Question& q);

// A patient's answers for a department by radif.
std::vector<Answer> answers(Database& db, qint64 patient, qint64 department);

// Makes the checklist from the department's questions in one transaction. A checklist that
// exists already (another workstation made it a moment ago) is left as it is: answers are
// unique on patient, department and question. Without the edit right nothing is written.
// Returns the rows added.
int createChecklist(Database& db, const AppState& state, qint64 department, qint64 patient);

// Adds one answer by hand (the grid's new row) with the creation stamps; returns its id.
qint64 addAnswer(Database& db, const AppState& state, qint64 department, qint64 patient, const Answer& a);
// Writes the editable values of a stored answer (yes mark, note, radif, question).
void saveAnswer(Database& db, const Answer& a);
// Flips the yes mark of an answer and stores it at once; without the edit right nothing
// happens (false).
bool flipYes(Database& db, const AppState& state, qint64 answerId);

// Loading a checklist as the window does: no department or patient gives the message; an
// empty checklist is offered for creation (the patient named as handed over), created with
// the right and refused without it.
enum class LoadResult { NotChosen, Loaded, Created, Declined, Refused };
struct ChecklistLoad {
    LoadResult result = LoadResult::NotChosen;
    std::vector<Answer> rows;
};
ChecklistLoad loadChecklist(Database& db, const AppState& state, qint64 department, qint64 patient,
                            const std::function<bool(const QString&)>& ask,
                            const std::function<void(const QString&)>& tell);

}  // namespace clinic::patients::history
