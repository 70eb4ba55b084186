/*
 * Runs an export as a chain in which each step decides whether the next one starts: the sheets are
 * read, turned into bytes and saved, and an early return hands back the result filled only as far
 * as it got.
 */
#include "insurance/claims/ClaimExport.h"

namespace clinic::insurance::claims {

ClaimExport exportClaimFile(Database& db, const ClaimVariant& v, const ClaimHeader& h, const SheetFilter& filter,
                            const QString& insurerName, progress::Progress& progress) {
    ClaimExport out;
    progress.report(0, 0, QStringLiteral("خواندن نسخه ها"));
    const ClaimSheets sheets = readClaimSheets(db, filter);
    qsizetype lines = 0;
    for (const Rows& l : sheets.lines) lines += l.size();
    const qint64 read = qint64(sheets.sheets.size());
    progress.report(read, read, QStringLiteral("%1 نسخه، %2 خدمت").arg(progress::countText(read, 0), progress::countText(lines, 0)));
    if (progress.stopRequested()) {
        out.stopped = true;
        return out;
    }
    const ClaimFile file = buildClaimFile(v, h, sheets, progress);
    out.refusal = file.refusal;
    if (out.refusal) return out;
    out.warning = file.warning;
    out.sheets = file.sheets;
    // A build that was stopped comes back with no refusal and no bytes, so without this second
    // question an empty file would be saved.
    if (progress.stopRequested()) {
        out.stopped = true;
        return out;
    }
    // The four copies go together: no stop between them.
    progress.allowStop(false);
    progress.report(read, read, QStringLiteral("ذخيره فايل"));
    // The builder has already refused malformed header dates, so both turn into eight digits here.
    out.saved = saveClaimFile(file.bytes, v, eightDigitDate(h.fromDate), eightDigitDate(h.toDate), insurerName,
                              secondFolder(db));
    if (out.saved.error.isEmpty()) out.message = doneMessage(out.saved.secondPlain);
    return out;
}

}  // namespace clinic::insurance::claims
