#pragma once
// The columns of the patient table bimaran: name, portable type, width of text columns and
// the caption the record page shows. One list serves the table's creation, the record
// form and the cut of over-long texts on save.
#include <QString>
#include <vector>

namespace clinic::records::patient {

// OptionalInteger: a number whose empty value means "not set" and is stored empty (the
// patient percentage: empty lets the tariff's shares stand, 0 is a typed percentage).
enum class Kind { Integer, OptionalInteger, Text, Memo, Flag, Money, Date, Stamp };

struct Column {
    const char* name;
    Kind kind;
    int width;              // characters, for text and date columns
    const char* caption;    // empty: not on the record page
    char page;              // 'A' identity/insurance/contact/care, 'B' history, 0 not on the form
};

const std::vector<Column>& columns();
const Column* column(const QString& name);   // case-insensitive; nullptr when unknown
// "name TYPE DEFAULT x" for ensureTable.
QString ddl(const Column& c);

// The folded search keys kept beside the names (never shown, never typed).
inline constexpr const char* NameKey = "name_key";
inline constexpr const char* FamilKey = "famil_key";
inline constexpr const char* PedarKey = "pedar_key";

// The month and day of birth as the birthday selection compares them; its index is written
// with the same text, so both engines use it.
inline constexpr const char* BirthdayMonthDay = "substr(tavalod, 6, 5)";

// The digits keys of the three phone numbers (tel, Tel2, Mobil), each indexed: caller
// identification finds a patient by the digits of a number however it was typed.
inline constexpr const char* PhoneKeyColumns[] = {"tel_key", "tel2_key", "mobil_key"};

}  // namespace clinic::records::patient
