#pragma once
// Bulk corrections of the listed sheets and their lines. Each is one transaction: a row that
// fails rolls the whole command back, so a list is never left half corrected. Set-based
// statements wherever the values do not depend on the list's order. Rights and questions are
// the caller's.
#include "insurance/claims/ClaimSheets.h"

#include <QList>
#include <QString>

namespace clinic::insurance::registryops {

// The claim codes the insurer requires on every sheet, set from the red claim-code box.
struct ClaimCodeCommand {
    const char* objectName;
    QString caption;
    QString column;
    QString prefix, suffix;   // the question: prefix + value + suffix + " تغيير يابد "
};
const QList<ClaimCodeCommand>& claimCodeCommands();
QString claimCodeQuestion(const ClaimCodeCommand& command, const QString& value);
// Writes value into the command's column of every listed sheet; returns the sheets changed.
int setClaimCode(Database& db, const insurance::claims::SheetFilter& filter, const ClaimCodeCommand& command, const QString& value);

// `radif` := position in the list (from 1) + start. Returns the sheets numbered.
int numberSheets(Database& db, const insurance::claims::SheetFilter& filter, qint64 start);
// `radif` := 0 on the listed sheets.
int zeroRowNumbers(Database& db, const insurance::claims::SheetFilter& filter);
// NULL `not_bimeh` of the listed sheets' lines becomes 0 (claimed).
int fixNullInsuredFlags(Database& db, const insurance::claims::SheetFilter& filter);
// `sharh` := "-" + service name + line description for each line in line order; a sheet
// without lines gets an empty text. Returns the sheets written.
int describeSheets(Database& db, const insurance::claims::SheetFilter& filter,
                   const insurance::claims::TitleSort& lineSort = {});
// `code_takhasos` from the doctors table where the sheet's doctor is there.
int fixSpecialities(Database& db, const insurance::claims::SheetFilter& filter);

enum class LineFix {
    SheetDate,   // the lines' tarikh_noskheh := the sheet's date
    VisitDate,   // tarikh_noskheh and tarikh := the sheet's date
    Doctor,      // the lines' code_pezeshk := the sheet's doctor
};
// Returns the lines changed.
int fixLinesFromSheet(Database& db, const insurance::claims::SheetFilter& filter, LineFix fix);

// The listed sheets whose shares are not percent / 100 - percent of the total, compared
// exactly (NULL as 0), as "-code-code..." in list order; empty when all match.
QString wrongPercentageSheets(Database& db, const insurance::claims::SheetFilter& filter, qint64 percent);

// A whole number typed in a box; false (and the message) when it is not one.
bool wholeNumber(const QString& text, qint64& out, QString* message = nullptr);

}  // namespace clinic::insurance::registryops
