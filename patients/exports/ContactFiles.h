#pragma once
// Contact lists of the listed patients' mobile numbers for phones and bulk-messaging tools:
// a plain list of numbers, a comma-separated file and vCard 3.0 cards. The tools that read
// them expect the Windows Arabic code page, CR LF after every line and no byte-order mark or
// header line, so the bytes are fixed here.
#include "core/db/Row.h"
#include <QString>
#include <QStringList>

namespace clinic::patients::contacts {

inline const QString TextFile = QStringLiteral("_Contacts_Mobile_txt.txt");
inline const QString CsvFile = QStringLiteral("_Contacts_CSV_ANSI.csv");
inline const QString VcfFile = QStringLiteral("_Contacts_VCF_ANSI.vcf");

// A mobile number the phones can dial: eleven characters once the blanks around it are gone.
bool isUsableMobile(const QString& mobile);

// One comma-separated value: quoted (quotes doubled) only when it holds a comma, a quote or
// a line break, as RFC 4180 reads it.
QString csvField(const QString& value);

// The lines of the three files for rows with code_bimar, name, famil, Mobil and tel, in
// the rows' order; patients without a usable mobile are left out of all three.
struct ContactLines {
    QStringList numbers, csv, vcards;
};
ContactLines contactLines(const Rows& patients);

// The columns contactLines reads.
const QStringList& contactColumns();

// Writes the three files into the folder (made when missing), all three rewritten. Empty on
// success, else the reason; files written before a failure stay.
QString writeContactFiles(const QString& folder, const Rows& patients);

}  // namespace clinic::patients::contacts
