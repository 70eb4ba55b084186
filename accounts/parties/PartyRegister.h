#pragma once
// The parties register's work on the table: rights, the row a new party starts as, storing
// an addition (its code from the allocator) or an edit (under its row version), deleting a
// party nothing refers to, and the searches of the register. No widget here: the window
// TF_Moshtari is a view over these.
#include "core/auth/NoRight.h"
#include "accounts/parties/PartyRow.h"
#include "accounts/registers/RegisterSearch.h"
#include "core/db/Database.h"
#include <optional>

namespace clinic {
struct AppState;
}

namespace clinic::accounts::parties {

// The register's refusals, questions and captions, as the user reads them.
namespace texts {
inline const QString NoAddRight = QStringLiteral(" شما مجوز اضافه كردن نداريد ");
inline const QString NoEditRight = QStringLiteral("  شما مجوز ويرايش نداريد ");
inline const QString NoDeleteRight = QStringLiteral("  شما مجوز حذف نداريد  ");
inline const QString NoRight = clinic::noRightText();
inline const QString EmptyName = QStringLiteral(" نام طرف حساب را وارد نماييد ");
inline const QString AddQuestion = QStringLiteral("آيا مورد جديد اضافه شود ؟");
inline const QString EditQuestion = QStringLiteral(" آيا مورد ويرايش  شود ؟ ");
inline const QString DeleteQuestion = QStringLiteral(" آيا مورد حذف شود ؟ ");
inline const QString NotInTransactionsQuestion = QStringLiteral(" آيا مطمئن هستيد نام مورد نظر در جداول تراكنش ندارد ؟ ");
inline const QString ShowAllQuestion = QStringLiteral("  آيا همه موارد نمايش داده شود ؟   ");
inline const QString FoundCaption = QStringLiteral("  تعداد موارد پيدا شده :  ");
inline const QString AllCaption = QStringLiteral(" تعداد همه موارد : ");
inline const QString RowsCaption = QStringLiteral(" تعداد  موارد : ");
}  // namespace texts

enum class Action { Add, Edit, Delete };
// The refusal of the action, empty when the user may; requireRight throws it as InputError.
QString refusal(const AppState& state, Action action);
void requireRight(const AppState& state, Action action);

// The code a new party is offered (largest plus one, 1 for an empty table). The code stored
// is allocated again when the row is saved, so two workstations adding at once get two codes.
qint64 proposedCode(Database& db);

// A new party as Add starts it: the addition defaults, the working date, the user, now;
// `code_moshtari` the proposed code.
PartyRow newParty(Database& db, const AppState& state);
// An existing party put in edit: every column read, edit_time now, its version kept.
PartyRow editedParty(const AppState& state, const Row& r);

// The code a row in edit was stored under; 0 for an addition not stored yet.
qint64 storedCode(const PartyRow& row);

// The detail-account box entered empty while a row is being added or edited takes the
// party code; a filled box keeps what it holds.
QString tafzilOnEntry(const QString& boxText, qint64 code_moshtari);

// Stores a pending addition (no stored code yet) or edit; returns the party's code.
// An addition whose code box still holds the proposed code (or nothing) gets the next free
// code from the allocator, its detail code following when it was the proposed code; a code
// typed by hand is kept and a duplicate refused by the table. An edit is written only over
// the version read (StaleRowError otherwise). Rights are checked here, and an empty name is
// refused with InputError (field name_moshtari).
qint64 store(Database& db, const AppState& state, PartyRow& row);

// The typed texts of the row against their columns, alike on both engines (SQLite would keep
// a text longer than the column; PostgreSQL refuses it in its own words): InputError naming
// the box. Every writer of a party's texts (the register, the picker's quick add) checks here.
void requireFits(Database& db, const PartyRow& row);

enum class DeleteOutcome { Deleted, InUse, Missing };
// Deletes the party unless the ledger, a warehouse document, attendance or a pay row refers
// to it; checked and deleted in one transaction. Needs the delete right.
DeleteOutcome remove(Database& db, AppState& state, qint64 code_moshtari,
                     std::optional<qint64> version = std::nullopt);
// Rows of other tables that refer to the party: the ledger's and the cheques', and the
// warehouse's and the staff desk's as their hooks count them (none while a desk is not built).
qint64 referenceCount(Database& db, AppState& state, qint64 code_moshtari);

// The register's search boxes, as typed.
struct RegisterSearch {
    QString name, tel, fax, mobil, email, web, address1, address2, codeMeli, sharh;
    QString daraje;
    QString birthFrom, birthTo, tarikhFrom, tarikhTo;
    QString code;
    qint64 codeJob = 0, codeTabagheh = 0;   // look-up choices, 0 = any
};
// One bound condition per filled box, in the boxes' order; a kind or code that is not a
// whole number is refused with InputError naming its box.
accounts::registers::Clause registerClause(const RegisterSearch& s);
// The parties matching the clause, by name.
Rows search(Database& db, const accounts::registers::Clause& where);
// Every party by code (the opening list and "show all").
Rows everyParty(Database& db);
Rows oneParty(Database& db, qint64 code_moshtari);

// " تعداد  موارد : " + count + "  " + name + " " + mobile + " " + telephone.
QString rowCaption(int count, const Row& current);

}  // namespace clinic::accounts::parties
