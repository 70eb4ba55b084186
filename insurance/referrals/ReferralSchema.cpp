#include "insurance/referrals/ReferralSchema.h"
#include "core/date/DateText.h"
#include "core/db/Schema.h"
#include "insurance/referrals/ReferralDates.h"

namespace clinic::insurance::referrals {

namespace {

// Letters written with "yy/mm/dd" dates take their century from today's year, as a letter
// typed today would; a text that names no day is left for the user to correct.
void fullDates(Database& db) {
    const int year = yearOf(date::today());
    const Rows old = db.rows(
        "SELECT code_moarefi, tarikh_moarefi, tarikh_etebar_moarefi FROM moarefiha"
        " WHERE LENGTH(tarikh_moarefi) = 8 OR LENGTH(tarikh_etebar_moarefi) = 8");
    for (const Row& r : old) {
        const LetterDates d = letterDates(r.text("tarikh_moarefi"), r.text("tarikh_etebar_moarefi"), year);
        db.exec("UPDATE moarefiha SET tarikh_moarefi = ?, tarikh_etebar_moarefi = ? WHERE code_moarefi = ?",
                {d.issued.isEmpty() ? r.value("tarikh_moarefi") : QVariant(d.issued),
                 d.validUntil.isEmpty() ? r.value("tarikh_etebar_moarefi") : QVariant(d.validUntil),
                 r.value("code_moarefi")});
    }
}

}  // namespace

void referralTables(Database& db) {
    schema::ensureTable(db, "moarefiha", {
        "code_moarefi {ID}", "code_bimar INTEGER", "code_mokammel INTEGER", "shomare_moarefi INTEGER",
        "tarikh_moarefi VARCHAR(10)", "tarikh_etebar_moarefi VARCHAR(10)", "radif INTEGER", "mablagh {MONEY}",
        "sharh VARCHAR(250)", "darsad INTEGER",
    });
    // The register opens a patient's letters; the list selects by issue date and insurer. (The
    // visit lines' link to a letter, and its index, are the shared records'.)
    schema::ensureIndex(db, "ix_moarefiha_bimar", "moarefiha", "code_bimar, tarikh_moarefi");
    schema::ensureIndex(db, "ix_moarefiha_tarikh", "moarefiha", "tarikh_moarefi, code_mokammel");
    fullDates(db);
}

}  // namespace clinic::insurance::referrals
