/*
 * Posts drug lines to a pharmacy sheet and reads them back. A post checks the mode's right, then
 * inside one withRetry body locks and loads the sheet, builds or reloads each line, prices it from
 * the catalogue of the sheet's insurer and hands it to reception's visit store. Totals and the
 * payment follow once the lines are written, since both depend on them. Basket rows become inputs
 * for the same path, as new lines.
 */
#include "warehouse/pharmacy/PharmacyLines.h"
#include "records/lookup/RecordLookups.h"
#include "warehouse/pharmacy/LinePricing.h"
#include "warehouse/pharmacy/PharmacyTexts.h"
#include "warehouse/pharmacy/SheetPayment.h"
#include "core/db/CodeAllocator.h"
#include "core/db/RowVersion.h"
#include "core/lookup/Lookups.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "reception/admission/Basket.h"
#include "reception/visit/VisitStore.h"

namespace clinic::warehouse::pharmacy {

namespace {

// The order here must match the values array in setAmounts, which pairs names and amounts by
// position.
const char* const kAmountColumns[] = {"r_azad", "r_bimar", "r_bimeh", "r_takhfif",
                                      "r_mabeh", "r_yaraneh", "r_mokammel", "r_pezeshk"};

// Reads the unit amounts by column name; the braces fill Amounts by position, so this order must
// follow the struct's field order.
Amounts unitAmounts(const Row& service) {
    auto m = [&](const char* c) { return Money::fromVariant(service.value(QString::fromLatin1(c))); };
    return {m("r_azad"), m("r_bimar"), m("r_bimeh"), m("r_takhfif"),
            m("r_mabeh"), m("r_yaraneh"), m("r_mokammel"), m("r_pezeshk")};
}

// Copies the priced amounts onto the line, then r_bed, which stands apart because it is computed
// for the line and isn't a catalogue column.
void setAmounts(reception::visit::VisitLine& line, const PricedLine& p) {
    const Amounts& a = p.amounts;
    const Money values[] = {a.r_azad, a.r_bimar, a.r_bimeh, a.r_takhfif, a.r_mabeh, a.r_yaraneh, a.r_mokammel, a.r_pezeshk};
    for (int i = 0; i < 8; ++i) line.setMoney(QString::fromLatin1(kAmountColumns[i]), values[i]);
    line.setMoney("r_bed", p.r_bed);
}

// The line's values from the sheet, the settings and the catalogue (before every post).
void price(Database& db, const AppState& state, const Sheet& sheet, const Settings& settings, reception::visit::VisitLine& line) {
    // These stamps are set on edits as well as on new lines, so an edited line takes the sheet's
    // present insurer, doctor and date, and the user and shift of whoever posts it.
    line.set("code_noskheh", sheet.code_noskheh);
    line.set("code_bimar", sheet.code_bimar);
    line.set("code_bimeh", sheet.code_bimeh);
    line.set("code_pezeshk", sheet.code_pezeshk);
    line.set("tarikh", sheet.tarikh);
    line.set("insert_time", Clock::now());
    line.set("code_user_insert", state.Program_Code_User);
    line.set("code_shift", state.Program_Code_Shift);
    line.set("code_bakhsh", settings.lineDepartment());
    for (const char* c : {"code_yaraneh", "code_mokammel", "code_dastyar", "ID_Anbar_Hdr"}) line.set(c, 0);
    line.setMoney("r_bes", Money());
    // A service is priced per insurer, so the key is drug plus the sheet's insurer: the same drug
    // on a sheet of another insurer finds another row, or none.
    const Row service = db.first("SELECT * FROM darmanha WHERE code_darman = ? AND code_bimeh = ?",
                                 {line.integer("code_darman"), sheet.code_bimeh});
    if (service.isEmpty()) return;   // not in this insurer's catalogue: stored without amounts
    // With a unit r_azad of 12,000, a unit r_bimeh of 8,000, the other amounts zero and a count of
    // 3, the line gets 36,000 and 24,000, and r_bed is 12,000. With not_bimeh set, r_bimeh becomes
    // 0 and r_bed 36,000.
    setAmounts(line, priceLine(unitAmounts(service), line.integer("tedad_darman"), line.flag("not_bimeh")));
    line.set("code_ertebat", service.value("code_ertebat"));
    line.set("barcode", service.value("barcode"));
    line.set("code_daro", service.value("code_daro"));
}

// Highest radif on the sheet plus one; COALESCE makes the first line of an empty sheet 1. Lines
// posted together are inserted one by one, so each sees the one before: after 4 come 5, 6 and 7.
qint64 nextRadif(Database& db, qint64 code_noskheh) {
    return db.scalar("SELECT COALESCE(MAX(radif), 0) FROM morajeat WHERE code_noskheh = ?", {code_noskheh}, 0)
               .toLongLong() + 1;
}

// Prepares a line with a fresh code and row number. The setting auto_code_morajeh chooses which of
// the two code series is used, the Max one when it is not set.
reception::visit::VisitLine newLine(Database& db, qint64 code_noskheh) {
    reception::visit::VisitLine line;
    const bool up = settingFlag(db, "settinga", "auto_code_morajeh", true);
    line.set("code_morajeh", up ? records::New_Code_Morajeh_Max(db) : records::New_Code_Morajeh_Min(db));
    line.set("radif", nextRadif(db, code_noskheh));
    for (const char* c : {"code_pay", "code_labratvar", "code_sabt_daem_darman", "code_moaref", "Not_Finished",
                          "Kar_Bargashti", "Kar_Erjaei", "Kar_khob", "Kar_Bad"})
        line.set(c, 0);
    // Zeroed up front because price returns before setting amounts when the catalogue has no row
    // for the drug.
    for (const char* c : {"r_azad", "r_bimar", "r_bimeh", "r_takhfif", "r_mabeh", "r_yaraneh", "r_mokammel",
                          "r_pezeshk", "r_bed", "r_mandeh"})
        line.setMoney(c, Money());
    return line;
}

// One line inside the posting transaction; returns its code.
qint64 writeLine(Database& db, const AppState& state, const Sheet& sheet, const Settings& settings,
                 const LineInput& in) {
    reception::visit::VisitLine line;
    // Code 0 marks a new line, which alone takes its code_takhasos from the input; an edited line
    // keeps the stored one.
    const bool isNew = in.code_morajeh == 0;
    if (isNew) {
        line = newLine(db, sheet.code_noskheh);
        line.set("code_takhasos", in.code_takhasos);
    } else {
        std::optional<reception::visit::VisitLine> stored = reception::visit::load(db, in.code_morajeh);
        // An edit is refused when the line is gone, belongs to another sheet, or has a version
        // other than the one the caller read. The exception leaves the posting body before totals
        // and payment are touched.
        if (!stored || stored->integer("code_noskheh") != sheet.code_noskheh ||
            (in.rowVersion && *in.rowVersion != stored->rowVersion()))
            throw StaleRowError(reception::visit::staleRowMessage());
        line = *stored;   // the row number stays the line's own
    }
    // Drug, count and the free mark must be on the line before price runs, which reads all three
    // from it.
    line.set("code_darman", in.code_darman);
    line.set("tedad_darman", in.tedad);
    line.set("not_bimeh", in.not_bimeh ? 1 : 0);
    price(db, state, sheet, settings, line);
    if (isNew) reception::visit::insert(db, line);
    else reception::visit::update(db, line);
    return line.code();
}

}  // namespace

LinePost postLines(Database& db, const AppState& state, Mode mode, qint64 code_noskheh,
                   const std::vector<LineInput>& lines) {
    LinePost out;
    // Checked before any database work, so a refused post opens no transaction.
    if (!mayWrite(state, mode)) {
        out.refusal = texts::NoRight;
        return out;
    }
    const Settings settings = loadSettings(db);
    bool missing = false;
    withRetry(db, [&] {
        // The body may run again on a retry, so the codes of an earlier attempt are dropped;
        // otherwise they would be returned twice.
        out.codes.clear();
        // Locked before it is read, so the sheet's fields and the next row number are both taken
        // under the lock.
        lockSheet(db, code_noskheh);
        const std::optional<Sheet> sheet = loadSheet(db, code_noskheh);
        missing = !sheet;
        if (missing) return;
        for (const LineInput& in : lines) out.codes.push_back(writeLine(db, state, *sheet, settings, in));
        computeTotals(db, code_noskheh);
        // The paid amount the totals call for is money taken, like the lines' debt.
        syncPayment(db, state, code_noskheh);
    });
    // A sheet that isn't found leaves the body early with nothing written, and is reported as a
    // refusal, not as an exception.
    if (missing) {
        out.codes.clear();
        out.refusal = texts::SheetMissing;
    }
    return out;
}

LinePost postLine(Database& db, const AppState& state, Mode mode, qint64 code_noskheh, const LineInput& line) {
    return postLines(db, state, mode, code_noskheh, {line});
}

// The inputs keep code_morajeh 0 and no row version, so postLines inserts each as a new line
// without a version check.
std::vector<LineInput> basketLines(Database& db, const AppState& state, qint64 code_takhasos) {
    std::vector<LineInput> out;
    for (const Row& r : reception::admission::basketRows(db, state)) {
        LineInput in;
        in.code_darman = r.integer("code_darman");
        in.tedad = r.integer("tedad");
        in.code_takhasos = code_takhasos;
        out.push_back(in);
    }
    return out;
}

Row lineServiceCodes(Database& db, qint64 code_morajeh) {
    return db.first("SELECT code_bimeh, code_bakhsh, code_tabagheh_darman, code_darman FROM morajeat"
                    " WHERE code_morajeh = ?",
                    {code_morajeh});
}

// The left join keeps a line whose drug has no catalogue row, with an empty name; code_morajeh
// settles the order where two lines share a radif.
Rows sheetLines(Database& db, qint64 code_noskheh) {
    return db.rows("SELECT m.*, d.name_darman FROM morajeat m LEFT JOIN darmanha d ON d.code_darman = m.code_darman"
                   " WHERE m.code_noskheh = ? ORDER BY m.radif, m.code_morajeh",
                   {code_noskheh});
}

}  // namespace clinic::warehouse::pharmacy
