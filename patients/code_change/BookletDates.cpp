/*
 * Loads a patient's two booklet dates for editing, checks them and writes them back. Each date is
 * held twice, as read from the row and as edited, and the write is built from both.
 */
#include "patients/code_change/BookletDates.h"
#include "core/date/StoredDate.h"
#include "core/date/DateText.h"
#include "core/db/Database.h"
#include "core/db/RowVersion.h"
#include "core/state/AppState.h"

namespace clinic::patients::booklet {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

BookletDates load(Database& db, const AppState& state, qint64 code, bool* found) {
    BookletDates d;
    d.code = code;
    const Rows rows = db.rows("SELECT name, famil, tarikh_paziresh, tarikh_etebar_daftar FROM bimaran WHERE code_bimar=?",
                              {code});
    if (found) *found = !rows.empty();
    // For an unknown code only the code is filled in.
    if (rows.empty()) return d;
    const Row& r = rows.front();
    d.caption = r.text("name") + " " + r.text("famil") + " " + QString::number(code);
    d.readPaziresh = r.text("tarikh_paziresh");
    d.readEtebar = r.text("tarikh_etebar_daftar");
    // A blank date is offered as the shift date while the read copy stays blank, so the two
    // already differ before any editing.
    d.tarikh_paziresh = d.readPaziresh.trimmed().isEmpty() ? state.Program_Tarikh_Shift : d.readPaziresh;
    d.tarikh_etebar_daftar = d.readEtebar.trimmed().isEmpty() ? state.Program_Tarikh_Shift : d.readEtebar;
    return d;
}

// Returns the message for the first invalid date, or an empty string when both pass. Blank dates
// are accepted.
QString dateRefusal(const BookletDates& d) {
    const std::pair<QString, const char*> boxes[] = {{date::stored(d.tarikh_paziresh), " پذیرش"},
                                                     {date::stored(d.tarikh_etebar_daftar), "اعتبار دفترچه "}};
    for (const auto& [text, label] : boxes)
        if (!text.trimmed().isEmpty() && !date::isValid(text.trimmed()))
            return u(" تاریخ ") + u(label).trimmed() + u(" اشتباه است ");
    return {};
}

// Does not validate, so call dateRefusal first; both put the edited dates through date::stored.
void post(Database& db, AppState& state, const BookletDates& d) {
    rowversion::Edit e;
    e.row = {"bimaran", "code_bimar", d.code, std::nullopt};
    // The first function gives the value as read, the second the value to store.
    e.changes = rowversion::changed(
        {"tarikh_paziresh", "tarikh_etebar_daftar"},
        [&](const QString& c) { return QVariant(c == "tarikh_paziresh" ? d.readPaziresh : d.readEtebar); },
        [&](const QString& c) {
            return QVariant(date::stored(c == "tarikh_paziresh" ? d.tarikh_paziresh : d.tarikh_etebar_daftar));
        });
    rowversion::update(db, e);
    state.Taghir_Bimaran = true;
}

}  // namespace clinic::patients::booklet
