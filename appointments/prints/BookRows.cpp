/*
 * Turns slot ids into the flat table that the print templates read, and copies one row or the
 * centre's values into report data. Slots are fetched in chunks and kept by id, then written out
 * in the order of the ids given, so the SQL needs no ORDER BY. The left joins keep a slot whose
 * patient, doctor or other code has no match. The balance is not part of the query; it is worked
 * out per patient and put into its column afterwards.
 */
#include "appointments/prints/BookRows.h"
#include "appointments/prints/VisitFigures.h"
#include "core/date/DateText.h"
#include "core/settings/SettingsReaders.h"
#include "core/time/Clock.h"
#include "patients/PatientCodes.h"
#include "core/db/Conditions.h"

#include <QHash>

namespace clinic::appointments::prints {

namespace {

// Slots read per statement: far below every engine's limit of bound values.
constexpr size_t kChunk = 400;

// Everything but bedhi, which comes from the one balance rule below.
const QString kSelect = QStringLiteral(
    "SELECT v.id, v.code_bimar, TRIM(COALESCE(b.name,'') || ' ' || COALESCE(b.famil,'')) AS name_bimar,"
    " v.code_pezeshk, p.name_pezeshk, v.code_unit, u.name_unit, v.code_bimeh, bm.name_bimeh,"
    " v.code_bakhsh, bk.name_bakhsh, v.code_darman, d.name_darman, v.tarikh, v.saat, v.meghdar, v.takhir,"
    " v.code_user_insert, ui.name_user AS name_user_insert, v.code_user_edit, ue.name_user AS name_user_edit,"
    " v.insert_time, v.edit_time, v.code_week, v.not_come, w.name_week, b.tel AS tel_bimar, b.mobil AS mobil_bimar,"
    " v.time_come, v.done, v.code_nobat, v.sharh, b.bimari_khas, v.lock, v.time_out, v.insert_time_1,"
    " v.code_user_insert_1, ui1.name_user AS name_user_insert_1, b.code_bimeh AS code_bimeh_bimar,"
    " bb.name_bimeh AS name_bimeh_bimar,"
    " (SELECT COUNT(*) FROM vaght_dehi x WHERE x.code_bimar=v.code_bimar AND x.tarikh>=?) AS tedad_nobat,"
    " (SELECT COUNT(DISTINCT m.tarikh) FROM morajeat m WHERE m.code_bimar=v.code_bimar) AS tedad_morajeat,"
    " v.code_morajeh, v.time_in, b.elat_morajeh, b.tarikh AS tarikh_tashkil_parvandeh, v.code_shobeh,"
    " v.entezar, v.canceli, b.sh_kargozini, b.shsh"
    " FROM vaght_dehi v"
    " LEFT JOIN bimaran b ON b.code_bimar=v.code_bimar"
    " LEFT JOIN pezeshkan p ON p.code_pezeshk=v.code_pezeshk"
    " LEFT JOIN unitha u ON u.code_unit=v.code_unit"
    " LEFT JOIN bimeha bm ON bm.code_bimeh=v.code_bimeh"
    " LEFT JOIN bakhshha bk ON bk.code_bakhsh=v.code_bakhsh"
    " LEFT JOIN darmanha d ON d.code_darman=v.code_darman"
    " LEFT JOIN users ui ON ui.code_user=v.code_user_insert"
    " LEFT JOIN users ue ON ue.code_user=v.code_user_edit"
    " LEFT JOIN users ui1 ON ui1.code_user=v.code_user_insert_1"
    " LEFT JOIN week w ON w.code_week=v.code_week"
    " LEFT JOIN bimeha bb ON bb.code_bimeh=b.code_bimeh"
    " WHERE v.id IN (%1)");

}  // namespace

// These names are both the table's columns and the keys used to pick values from a query row.
// Every one but bedhi is a column or alias of kSelect, so a new field has to be added in both
// places.
const QStringList& bookFields() {
    static const QStringList f = {
        "id", "code_bimar", "name_bimar", "code_pezeshk", "name_pezeshk", "code_unit", "name_unit", "code_bimeh",
        "name_bimeh", "code_bakhsh", "name_bakhsh", "code_darman", "name_darman", "tarikh", "saat", "meghdar",
        "takhir", "code_user_insert", "name_user_insert", "code_user_edit", "name_user_edit", "insert_time",
        "edit_time", "code_week", "not_come", "name_week", "tel_bimar", "mobil_bimar", "time_come", "done",
        "code_nobat", "sharh", "bimari_khas", "lock", "time_out", "insert_time_1", "code_user_insert_1",
        "name_user_insert_1", "code_bimeh_bimar", "name_bimeh_bimar", "tedad_nobat", "tedad_morajeat",
        "code_morajeh", "bedhi", "time_in", "elat_morajeh", "tarikh_tashkil_parvandeh", "code_shobeh", "entezar",
        "canceli", "sh_kargozini", "shsh"};
    return f;
}

// An empty id list runs no statement and gives a table with the fields and no rows. An id given
// twice appears twice, since the output follows the list and not the query.
DataTable bookRows(Database& db, const std::vector<qint64>& ids, const QString& workingDate) {
    QHash<qint64, Row> byId;
    // With 950 ids the chunks start at 0, 400 and 800 and hold 400, 400 and 150 ids.
    for (size_t at = 0; at < ids.size(); at += kChunk) {
        const size_t n = std::min(kChunk, ids.size() - at);
        // The working date goes first because its placeholder, in the tedad_nobat subquery, stands
        // before those of the IN list. Binding is by position, so the order must follow the SQL.
        QVariantList params{workingDate};
        for (size_t i = 0; i < n; ++i) params << ids[at + i];
        for (const Row& r : db.rows(kSelect.arg(placeholders(int(n))), params)) byId.insert(r.integer("id"), r);
    }
    DataTable table(bookFields());
    // The mark travels with the table, and setRowValues passes it on so that the amount is shown
    // as money.
    table.setMoneyField("bedhi");
    // One balance per patient, however many of his slots are listed; none without lines.
    QHash<qint64, std::optional<Money>> debts;
    const int bedhiAt = table.fieldIndex("bedhi");
    for (qint64 id : ids) {
        const auto it = byId.constFind(id);
        // A slot deleted since the list was made is left out, so a row number in the table need
        // not equal the position in ids.
        if (it == byId.constEnd()) continue;
        QVariantList values;
        // The loop also takes a place for bedhi, which the query does not return. That keeps the
        // later columns aligned and gives the balance a cell to overwrite.
        for (const QString& f : bookFields()) values << it->value(f);
        const qint64 patient = it->integer("code_bimar");
        // A slot without a patient has no code above 0 and gets no balance.
        if (patient > 0) {
            if (!debts.contains(patient)) debts.insert(patient, Bedehi_Bimar(db, patient));
            if (const std::optional<Money>& debt = debts[patient]) values[bedhiAt] = QVariant::fromValue(*debt);
        }
        table.addRow(values);
    }
    return table;
}

void setRowValues(report::ReportData& data, const DataTable& table, int row) {
    // The row must exist in the table; callers check rowCount before asking for it.
    for (int c = 0; c < table.fieldCount(); ++c)
        data.setValue(table.fields()[c], table.row(row)[c], table.isMoneyField(c));
}

void setCentreValues(report::ReportData& data, Database& db) {
    data.set("onvan", settingText(db, "setting", "onvan"));
    data.set("address", settingText(db, "setting", "address"));
    data.set("onvan_balay_ghabz", settingText(db, "setting", "onvan_balay_ghabz"));
    data.set("tozihat_vaghtdehi", settingText(db, "settinga", "tozihat_vaghtdehi"));
    // The clock is read once, so date and time belong to the same moment even when a print starts
    // at midnight.
    const QDateTime now = Clock::now();
    data.set("print_tarikh", date::fromGregorian(now.date()));
    data.set("print_saat", now.toString("HH:mm"));
    const QByteArray blob = db.scalar("SELECT ARM_Markaz FROM setting").toByteArray();
    // A negative position means no JPEG start was found, as for an empty blob. Position 0 is a
    // valid start, hence the tests with >= 0.
    const int at = patients::JpegStartsInBlob(blob);
    data.setFlag("show_logo", at >= 0);
    // The picture is embedded as base64, so the page needs no image file beside it. Without a
    // picture the value is set to an empty text and show_logo is off.
    data.set("logo", at >= 0 ? QString::fromLatin1("data:image/jpeg;base64," + blob.mid(at).toBase64()) : QString());
}

}  // namespace clinic::appointments::prints
