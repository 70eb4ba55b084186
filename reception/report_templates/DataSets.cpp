#include "reception/report_templates/DataSets.h"
#include "reception/report_templates/Summaries.h"
#include "reception/visit/VisitColumns.h"
#include "reception/visit/VisitListQuery.h"
#include "core/db/Database.h"
#include "core/state/AppState.h"

namespace clinic::reception::reporttemplates {

namespace {

// A one-row table with extra named values after the row's own columns.
DataTable withValues(const DataTable& t, const QList<QPair<QString, QVariant>>& extra) {
    QStringList fields = t.fields();
    for (const auto& e : extra) fields << e.first;
    DataTable out(fields);
    for (const QVariantList& r : t.rows()) {
        QVariantList row = r;
        for (const auto& e : extra) row << e.second;
        out.addRow(row);
    }
    return out;
}

QString lookupName(Database& db, const char* sql, qint64 code) {
    return code == 0 ? QString() : db.scalar(QString::fromLatin1(sql), {code}).toString();
}

}  // namespace

DataTable visitLines(Database& db, const Conditions& filter, const QString& orderBy) {
    DataTable t = DataTable::fromQuery(db.exec(reception::visit::listStatement(db, filter, orderBy), filter.values()));
    for (const QString& f : t.fields())
        if (reception::visit::isMoney(f)) t.setMoneyField(f);
    return t;
}

DataTable settingRow(Database& db, const AppState& state) {
    return withValues(DataTable::fromQuery(db.exec(QStringLiteral("SELECT * FROM setting"))),
                      {{"name_shift", state.Program_Name_Shift}, {"name_user", state.Program_Name_User}});
}

DataTable patientRow(Database& db, qint64 code_bimar) {
    return DataTable::fromQuery(db.exec(QStringLiteral("SELECT * FROM bimaran WHERE code_bimar=?"), {code_bimar}));
}

DataTable doctorRow(Database& db, qint64 code_pezeshk) {
    return DataTable::fromQuery(db.exec(QStringLiteral("SELECT * FROM pezeshkan WHERE code_pezeshk=?"), {code_pezeshk}));
}

DataTable referrerRow(Database& db, qint64 code_moaref) {
    if (code_moaref == 0) return {};
    return DataTable::fromQuery(db.exec(QStringLiteral("SELECT * FROM moaref WHERE code_moaref=?"), {code_moaref}));
}

DataTable assistantRow(Database& db, qint64 code_dastyar) {
    if (code_dastyar == 0) return {};
    const QStringList have = db.columns(QStringLiteral("dastyaran"));
    QStringList fields;
    for (const char* f : {"code_dastyar", "name_dastyar", "darsad", "code_takhasos_dastyar", "selected", "Active"})
        if (have.contains(QString::fromLatin1(f).toLower())) fields << QString::fromLatin1(f);
    const DataTable t = DataTable::fromQuery(
        db.exec(QStringLiteral("SELECT %1 FROM dastyaran WHERE code_dastyar=?").arg(fields.join(',')), {code_dastyar}));
    // The published names, whatever case the engine gave the columns.
    DataTable out(fields);
    for (const QVariantList& r : t.rows()) out.addRow(r);
    return out;
}

DataTable filterSummary(Database& db, const AppState& state, const reception::search::ReportFilter& filter) {
    const Row stored = db.tableExists(QStringLiteral("morajeat_filter"))
                           ? db.first(QStringLiteral("SELECT * FROM morajeat_filter WHERE program_code_user=? AND computer_name=?"),
                                      {state.Program_Code_User, state.Computer_Name})
                           : Row();
    const auto& p = filter.params;
    const QString from = !stored.isEmpty() && !stored.text("tarikh_from").isEmpty() ? stored.text("tarikh_from") : p.Tarikh_Az_Gozaresh;
    const QString to = !stored.isEmpty() && !stored.text("tarikh_to").isEmpty() ? stored.text("tarikh_to") : p.Tarikh_Ta_Gozaresh;
    const qint64 user = !stored.isEmpty() && stored.integer("code_user") ? stored.integer("code_user") : p.Code_User_Gozaresh;
    const qint64 shift = !stored.isEmpty() && stored.integer("code_shift") ? stored.integer("code_shift") : p.Code_Shift_Gozaresh;
    QStringList fields{"name_user", "name_shift", "tarikh_from", "tarikh_to", "tarikh_emroz", "program_name_user",
                       "program_name_shift", "code_user", "code_shift", "program_code_shift", "program_code_user"};
    QVariantList row{lookupName(db, "SELECT name_user FROM users WHERE code_user=?", user),
                     lookupName(db, "SELECT name_shift FROM shiftha WHERE code_shift=?", shift),
                     from, to, state.Program_Tarikh, state.Program_Name_User, state.Program_Name_Shift,
                     user, shift, state.Program_Code_Shift, state.Program_Code_User};
    // The search's hand-over wrote the day's slots into this desk's row; they are what the
    // templates print. Without a search since the row was emptied the payment kinds of the
    // listed lines stand in.
    const bool handedOver = !stored.isEmpty() && !stored.text("tarikh_from").isEmpty();
    const DataTable kinds = handedOver ? DataTable() : paymentKinds(db, filter.conditions);
    for (int k = 0; k <= 30; ++k) {
        const QString name = QStringLiteral("name_pay_%1").arg(k), amount = QStringLiteral("r_pay_%1").arg(k);
        fields << name << amount;
        if (handedOver) {
            row << stored.value(name) << stored.value(amount);
            continue;
        }
        const bool there = k < kinds.rowCount();
        row << (there ? kinds.value(k, "Name_Pay") : QVariant()) << (there ? kinds.value(k, "s_r_bes") : QVariant());
    }
    DataTable t(fields);
    for (int k = 0; k <= 30; ++k) t.setMoneyField(QStringLiteral("r_pay_%1").arg(k));
    t.addRow(row);
    return t;
}

report::ReportData commonData(Database& db, const AppState& state, const reception::search::ReportFilter& filter,
                              const CurrentRow& row) {
    report::ReportData d;
    d.setList(QStringLiteral("FR_DB_Morajeat"), filter.isEmpty() ? DataTable()
                                                                 : visitLines(db, filter.conditions, reception::visit::orderText(filter.listOrder())));
    d.setList(QStringLiteral("FR_DB_Setting"), settingRow(db, state));
    d.setList(QStringLiteral("DB_1_Bimar"), patientRow(db, row.code_bimar));
    d.setList(QStringLiteral("FR_DB_One_Pezeshk"), doctorRow(db, row.code_pezeshk));
    d.setList(QStringLiteral("Morajeat_Filter"), filterSummary(db, state, filter));
    d.setList(QStringLiteral("DB_1_Moaref"), referrerRow(db, filter.params.Code_Moaref_Gozaresh));
    d.setList(QStringLiteral("DB_1_dastyar"), assistantRow(db, filter.params.Code_Dastyar_Gozaresh));
    return d;
}

}  // namespace clinic::reception::reporttemplates
