#pragma once
// The short lists of the patient form: four pick lists whose texts are copied into a
// patient (addresses, description, reason for the visit) and two code lists whose codes
// patients store (classes and jobs). Reading and writing their rows, and the guard that
// keeps a class or a job in use.
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::patients {

namespace picklists {

enum class ListKind { Address, Address2, Sharh, ElatMorajeh, Tabagheh, Job };

struct ListDef {
    ListKind kind;
    const char* window;     // component name of the window
    const char* caption;    // window caption
    const char* table;
    const char* codeColumn;
    const char* nameColumn;
    const char* nameTitle;  // grid title of the name column
    const char* codeTitle;  // grid title of the code column (code lists only)
    bool ordered;           // listed by code (one list keeps the table's own order)
    const char* patientColumn;   // the patient's column it fills (pick lists) or holds its code (code lists)
};
const ListDef& listDef(ListKind kind);
bool isCodeList(ListKind kind);

// Migration steps: the pick-list tables (typed codes are not needed: an identity key),
// and the class and job tables (codes typed by the user).
void createPickListTables(Database& db);
void createCodeListTables(Database& db);

struct ListRow {
    qint64 code = 0;
    QString name;
};
std::vector<ListRow> readRows(Database& db, ListKind kind);

// Pick lists: a new row gets the next code of the table.
qint64 addPickRow(Database& db, ListKind kind, const QString& name);
// Writes a row's code and name. For a new code-list row (original nullopt) the code is
// inserted. Returns a refusal (empty when written): a code that is no number or already
// taken, or the change of a code patients hold.
QString writeRow(Database& db, ListKind kind, std::optional<qint64> original, const QString& codeText,
                 const QString& name);
// Deletes a row; a class or job that a patient holds is refused with a message.
QString deleteRow(Database& db, ListKind kind, qint64 code);
QString inUseMessage();

}  // namespace picklists

}  // namespace clinic::patients
