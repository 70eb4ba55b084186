/*
 * Reads, prepares, stores and deletes the monthly pay rows and computes their net amount. A row
 * travels as a PayRow: fromRow fills it from the table, and valuesOf turns it back into values in
 * the order of kColumns. The version read with a row goes back with its edit or removal, so a row
 * changed meanwhile is noticed. Creating, saving and deleting each check the right first; reading
 * does not.
 */
#include "staff/pay_sheet/PaySheet.h"
#include "core/date/FaDate.h"
#include "core/db/RowVersion.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "core/db/Conditions.h"
#include "staff/people/StaffPeople.h"

namespace clinic::staff::paysheet {

QString msg::monthTaken(int year, int month) {
    return QStringLiteral(" براي ماه ") + monthName(month) + ' ' + QString::number(year) +
           QStringLiteral(" قبلا رديف ثبت شده است ");
}
QString msg::wrongMonth() { return QStringLiteral(" ماه اشتباه است "); }

// A month outside 1 to 12 gives an empty name before any date is built. The year and day only
// complete the date.
QString monthName(int month) {
    if (month < 1 || month > 12) return {};
    return TFaDate(1400, month, 1).MonthName();
}

// With base pay 1000, bonus 100, insurance 50, overtime pay 200 and a deduction of 80, the result
// is 1270. The pardakhti amount takes no part.
Money payable(const PayRow& r) {
    return r.hoghoghPayeh + r.padash + r.bimeh + r.mablaghEzafehKar + r.taahol + r.karaei + r.sarparasti -
           r.mablaghKasreKar;
}

void requireChangeRight(const AppState& state) {
    if (!state.right("ab_edit_in_out")) throw InputError(msg::noRight());
}

namespace {

// valuesOf must list its values in exactly this order and number, because savePayRow pairs the two
// by position. A new column has to be added to both, and to fromRow.
const QStringList kColumns = {"code_sal", "code_mah", "code_moshtari", "hoghogh_payeh", "karkerd_adi", "ezafeh_kar",
                              "mablagh_ezafeh_kar", "kasre_kar", "mablagh_kasre_kar", "bimeh", "padash", "taahol",
                              "karaei", "sarparasti", "pardakhti"};

QVariantList valuesOf(const PayRow& r) {
    return {r.codeSal, r.codeMah, r.codeMoshtari, r.hoghoghPayeh.toSqlText(), r.karkerdAdi, r.ezafehKar,
            r.mablaghEzafehKar.toSqlText(), r.kasreKar, r.mablaghKasreKar.toSqlText(), r.bimeh.toSqlText(),
            r.padash.toSqlText(), r.taahol.toSqlText(), r.karaei.toSqlText(), r.sarparasti.toSqlText(),
            r.pardakhti.toSqlText()};
}

PayRow fromRow(const Row& r) {
    PayRow p;
    p.id = r.integer("id");
    p.codeSal = int(r.integer("code_sal"));
    p.codeMah = int(r.integer("code_mah"));
    p.codeMoshtari = r.integer("code_moshtari");
    p.hoghoghPayeh = Money::fromVariant(r.value("hoghogh_payeh"));
    p.karkerdAdi = int(r.integer("karkerd_adi"));
    p.ezafehKar = int(r.integer("ezafeh_kar"));
    p.mablaghEzafehKar = Money::fromVariant(r.value("mablagh_ezafeh_kar"));
    p.kasreKar = int(r.integer("kasre_kar"));
    p.mablaghKasreKar = Money::fromVariant(r.value("mablagh_kasre_kar"));
    p.bimeh = Money::fromVariant(r.value("bimeh"));
    p.padash = Money::fromVariant(r.value("padash"));
    p.taahol = Money::fromVariant(r.value("taahol"));
    p.karaei = Money::fromVariant(r.value("karaei"));
    p.sarparasti = Money::fromVariant(r.value("sarparasti"));
    p.pardakhti = Money::fromVariant(r.value("pardakhti"));
    p.version = r.integer(rowversion::Column);
    return p;
}

}  // namespace

std::vector<PayRow> payRows(Database& db, qint64 codeMoshtari) {
    std::vector<PayRow> out;
    for (const Row& r : db.rows("SELECT * FROM Karkerd_Personel WHERE code_moshtari=? ORDER BY code_sal, code_mah, id",
                                {codeMoshtari}))
        out.push_back(fromRow(r));
    return out;
}

PayRow newPayRow(Database& db, const AppState& state, qint64 codeMoshtari) {
    requireChangeRight(state);
    PayRow r;
    r.codeMoshtari = codeMoshtari;
    // For "1403/05/17" the first four characters give 1403 and the two from position 5 give month
    // 5. Text that is no number gives 0, and savePayRow refuses month 0.
    r.codeSal = state.Program_Tarikh_Shift.mid(0, 4).toInt();
    r.codeMah = state.Program_Tarikh_Shift.mid(5, 2).toInt();
    r.hoghoghPayeh = people::partiesOf(db, {codeMoshtari}).value(codeMoshtari).hoghogh_payeh;
    return r;
}

void savePayRow(Database& db, const AppState& state, PayRow& row) {
    requireChangeRight(state);
    if (row.codeMah < 1 || row.codeMah > 12) throw InputError(msg::wrongMonth(), QStringLiteral("code_mah"));
    // Every throw below leaves before the commit. The count skips the row's own id, so an edit may
    // keep its month, while a new row with id 0 is compared with all stored ones.
    Transaction tx(db);
    // The month is checked and written together: the unique key backs it for a second
    // workstation saving the same month at the same moment.
    if (db.scalar("SELECT count(*) FROM Karkerd_Personel WHERE code_moshtari=? AND code_sal=? AND code_mah=? AND id<>?",
                  {row.codeMoshtari, row.codeSal, row.codeMah, row.id}).toInt() > 0)
        throw InputError(msg::monthTaken(row.codeSal, row.codeMah), QStringLiteral("code_mah"));
    const QVariantList values = valuesOf(row);
    const QDateTime now = Clock::now();
    // A positive id means the row is already stored and is edited under its version; otherwise it
    // is inserted.
    if (row.id > 0) {
        rowversion::Edit e;
        e.row = {QStringLiteral("Karkerd_Personel"), QStringLiteral("id"), row.id, row.version};
        for (int i = 0; i < kColumns.size(); ++i) e.changes.push_back({kColumns[i], values[i]});
        e.stamps = {{QStringLiteral("code_user_edit"), state.Program_Code_User}, {QStringLiteral("edit_time"), now}};
        if (const auto v = rowversion::update(db, e)) row.version = *v;
    } else {
        QVariantList all = values;
        // These two follow the 15 column values in the order of the two names added to the INSERT,
        // hence the 2 extra placeholders.
        all << state.Program_Code_User << now;
        row.id = db.insertReturningId(
            "INSERT INTO Karkerd_Personel (" + kColumns.join(',') + ",code_user_insert,insert_time) VALUES (" +
                placeholders(int(kColumns.size()) + 2) + ")",
            all, "id");
        // With its id and version 0 set, the same object can be saved again, then as an edit.
        row.version = 0;
    }
    tx.commit();
}

void deletePayRow(Database& db, const AppState& state, const PayRow& row) {
    requireChangeRight(state);
    // A row that was never stored has nothing to remove, but the right is still required.
    if (row.id <= 0) return;
    rowversion::remove(db, {QStringLiteral("Karkerd_Personel"), QStringLiteral("id"), row.id, row.version});
}

}  // namespace clinic::staff::paysheet
