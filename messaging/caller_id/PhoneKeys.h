#pragma once
// The key by which a caller's number finds a patient: the digits of each of the patient's
// phone columns (tel, Tel2, Mobil), Persian and Arabic digits folded, written last digit
// first. "Ends with these digits" then becomes "the key starts with them", a range that a
// plain index answers on both engines. The patients desk writes the keys with the phones;
// the migration fills them for rows written before.
#include <QString>
#include <QStringList>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::messaging {

namespace callerid {

inline constexpr int PhoneKeyWidth = 20;

// The key columns, in the order of phoneColumns().
const QStringList& phoneKeyColumns();
// The phone columns they are kept from: tel, Tel2, Mobil.
const QStringList& phoneColumns();

// The key of one phone text: its digits reversed, at most PhoneKeyWidth of them (the end
// of the number is what a caller's number is compared with); empty when it has none.
QString phoneKey(const QString& phone);

// Writes the keys of one patient from the phones stored in his row, in the caller's
// transaction: for rows stored other than by the registry's save (walk-ins, imports), so a
// call from them is matched at once.
void writePatientPhoneKeys(Database& db, qint64 code_bimar);

// Migration: the key columns on bimaran (the shared records make them) filled for every row.
void addPatientPhoneKeys(Database& db);
// Writes the keys of every patient row from its phone columns (a repair after rows were
// written around the desk); returns the rows written.
int rebuildPatientPhoneKeys(Database& db);

}  // namespace callerid

}  // namespace clinic::messaging
