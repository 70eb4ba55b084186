#pragma once
// Builds an insurer's claim file: header, one block per sheet, one service line per
// claimable line; Windows-1256 bytes, CR LF after every line, the last one empty.
#include "core/concurrent/Progress.h"
#include "insurance/claims/ClaimSheets.h"
#include "insurance/claims/ClaimVariants.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace clinic::insurance::claims {

// The header boxes of the registry, taken as typed (no trimming).
struct ClaimHeader {
    QString centreCode;            // DC
    QString centreName;            // DN
    QString packetSerial = "00";   // CR
    QString fromDate;              // FD, "yyyy/mm/dd"
    QString toDate;                // TD
};

// When both admission dates are given and both sheet dates are blank, the sheet dates take
// the trimmed admission dates.
void applyAdmissionDates(ClaimHeader& header, const QString& admittedFrom, const QString& admittedTo);

// Why a file was not written: the sheet (0 for the header or the whole list) and the tag.
struct ClaimRefusal {
    qint64 sheet = 0;
    QString tag;
    QString message;
};

struct ClaimFile {
    QByteArray bytes;
    int sheets = 0;                          // sheet blocks written, also the RC value
    QString warning;                         // once per file: dates before 1390/01/01, empty
                                             // insurance numbers, free sheets left out (a line each)
    std::optional<ClaimRefusal> refusal;     // set: no bytes
};

QString incompleteHeaderMessage();   // "  اطلاعات هد ر فايل كامل نيست "
QString oldDateMessage();            // ". تاريخ نسخه اشتباه است  "
// Warnings after a file was written: the sheets written with an empty insurance number (the
// patient has none either), and how many free-tariff sheets were left out.
QString noInsuranceNumberMessage(const QStringList& sheets);
QString freeSheetsLeftOutMessage(int count);

// "yyyy/mm/dd" to its eight digits; empty for an empty or malformed date.
QString eightDigitDate(const QString& date);

// Counts the sheets to `progress` as they are built; a stop ends the building and the file
// comes back without its bytes (the caller that stopped it writes nothing).
ClaimFile buildClaimFile(const ClaimVariant& variant, const ClaimHeader& header, const ClaimSheets& data,
                         progress::Progress& progress = progress::none());

}  // namespace clinic::insurance::claims
