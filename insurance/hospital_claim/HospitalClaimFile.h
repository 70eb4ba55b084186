#pragma once
// The hospital claim file HOSDISK1.TXT: an XML text in UTF-8 (no byte-order mark), CR LF
// after every line, that a hospital hands to an insurer with its inpatient bills. One claim
// header, then one FORM_ADS block per bill with its side rows and its operating-room line.
#include "insurance/hospital_bill/HospitalBills.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::insurance::hospitalclaim {

// One bill with its form header and side rows, as the hospital bill desk reads them.
using HospitalClaimBill = insurance::hospital::ListedBill;

struct HospitalClaimText {
    QStringList lines;     // without line ends; the last one is the empty line
    QByteArray bytes;      // the file: every line followed by CR LF
    QStringList warnings;  // wrong dates and times, each naming the bill and the field
};

// The pure writer: claim header (first row of sorat_hesab_onvan, may be empty) and bills,
// in the order given, to the file's lines and bytes.
HospitalClaimText buildHospitalClaimFile(const Row& header, const std::vector<HospitalClaimBill>& bills);

// "yyyy/mm/dd" to yyyymmdd. A text shorter than ten characters or a result below 13000101
// sets *warning to the date message; the characters there are are used all the same.
QString Tarikh_Be_8_Ragham_Bimarestan(const QString& date, QString* warning = nullptr);
// "HH:MM" to HHMM; a text shorter than five characters or a result above 2359 sets *warning.
QString Saat_Be_4_Ragham(const QString& time, QString* warning = nullptr);
// The trimmed code with zeros in front up to ten characters.
QString Code_Pezeshk_10_Ragham(const QString& code);

struct HospitalClaimWrite {
    QString refusal;       // set: nothing was built or written (an empty list)
    QStringList lines;     // the file's lines, for the window's export list box
    QStringList written;   // full paths of the copies, in writing order
    QString error;         // a copy could not be written (those before it stay)
    QString message;       // the done message, when every copy was written
};

// Reads the listed bills (in the order given), their side rows and the claim header, builds
// the file and saves it in the program's _Disket folder and in the second claim-file folder,
// each under HOSDISK1.TXT and under a name stamped with the date and time. The warnings of
// the conversions are appended to *warnings (when given), to be shown once.
HospitalClaimWrite writeHospitalClaimFiles(Database& db, AppState& state, const QList<qint64>& listedBillIds,
                                           QStringList* warnings);

QString emptyListMessage();                        // the refusal of an empty list
QString hospitalDoneMessage(const QString& path);  // the path, then "   . فايل ديسكت آماده شد   "

}  // namespace clinic::insurance::hospitalclaim
