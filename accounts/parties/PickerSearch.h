#pragma once
// The party picker's work on the table: what it opens with, its search, its quick add and
// what it hands back when it closes. The window TF_Moshtari_Kholase is a view over these.
#include "accounts/parties/PartyPicker.h"
#include "accounts/registers/RegisterSearch.h"
#include "core/db/Database.h"

namespace clinic::accounts::parties {

namespace texts {
inline const QString PickerCaption = QStringLiteral("ليست خلاصه مشتريان");
}  // namespace texts

// What the picker opens with: the rows of its inputs (Moshtari_Jostejo, else
// Code_Moshtari_Entekhabi), or a closed list when neither asks for one. A search text
// matching nobody goes into the bar-code box.
struct PickerOpening {
    bool open = false;
    Rows rows;
    QString barcodeBox;
};
PickerOpening pickerOpening(Database& db, const AppState& state);

// The picker's boxes, as typed.
struct PickerSearch {
    QString name, tel, mobil, code, barcode;
};
// One bound condition per filled box; a code that is not a whole number is refused with
// InputError naming the code box.
accounts::registers::Clause pickerClause(const PickerSearch& s);
Rows pickerSearch(Database& db, const accounts::registers::Clause& where);

// The quick add offered when a search by mobile number found nobody: only with a name and
// a telephone; its question names the three trimmed boxes.
bool quickAddOffered(const PickerSearch& s);
QString quickAddQuestion(const PickerSearch& s);
// Adds the party (code from the allocator, detail code the same number) and returns its
// code. The picker's quick add is guarded by the right to add lines (AB_Insert_Darman), not
// by the parties register's own add right. Without it throws InputError(" عدم مجوز ").
qint64 quickAdd(Database& db, const AppState& state, const PickerSearch& s);

// Closing the picker or the register, whichever way: the row under the cursor is handed
// back when the list is open and has rows (current non-null), otherwise nothing (code 0).
void handBackRow(AppState& state, const Row* current);

}  // namespace clinic::accounts::parties
