#include "insurance/claims/ClaimExport.h"

namespace clinic::insurance::claims {

ClaimExport exportClaimFile(Database& db, const ClaimVariant& v, const ClaimHeader& h, const SheetFilter& filter,
                            const QString& insurerName) {
    ClaimExport out;
    const ClaimFile file = buildClaimFile(v, h, readClaimSheets(db, filter));
    out.refusal = file.refusal;
    if (out.refusal) return out;
    out.warning = file.warning;
    out.sheets = file.sheets;
    out.saved = saveClaimFile(file.bytes, v, eightDigitDate(h.fromDate), eightDigitDate(h.toDate), insurerName,
                              secondFolder(db));
    if (out.saved.error.isEmpty()) out.message = doneMessage(out.saved.secondPlain);
    return out;
}

}  // namespace clinic::insurance::claims
