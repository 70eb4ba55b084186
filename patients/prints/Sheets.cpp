/*
 * Supplies each editable sheet with its template path, its precondition and the data its template
 * reads. needsPatient, needsList and isDebtorList split the sheets into three groups without
 * overlap, and callers test these before they use the data. sheetData reads the database anew at
 * each call: first the values common to all sheets, then either the debtor section or the current
 * patient with the sections that sheet wants.
 */
#include "patients/prints/Sheets.h"

#include "accounts/balance/PatientBalance.h"
#include "core/db/Database.h"
#include "core/log/Trace.h"
#include "core/settings/SettingsReaders.h"
#include "core/report/FixedLayout.h"
#include "patients/prints/FingerSheet.h"
#include "patients/prints/ListedPatients.h"
#include "patients/registry_ui/RegistryMenu.h"

namespace clinic::patients::prints {

namespace {

// The questionnaire's columns, given to the empty table and to the filled one alike, so the
// template meets the same fields either way.
const QStringList kWebFormFields = {"code_bimar", "isHaveCard", "cardType", "romatism", "fesharekhon", "diabet",
                                    "asm", "yaraghan", "Infarction", "govater", "ghash", "eydz", "hepatit", "sel",
                                    "masraf", "khonrizi", "mokhadder", "moraghebat", "bardar", "hasasiat",
                                    "injaneb", "description"};

// Offers the patient's columns under their own names. Only the three debt columns pass true as the
// last argument, so another amount column that should be treated like them has to join this test.
void setPatient(report::ReportData& d, const PatientRecord& p) {
    for (auto it = p.values().begin(); it != p.values().end(); ++it) {
        if (it.value().typeId() == QMetaType::QByteArray) continue;   // pictures are no text
        d.setValue(it.key(), it.value(), it.key() == "bedehi" || it.key() == "s_r_bed" || it.key() == "s_r_bes");
    }
}

}  // namespace

QString sheetTemplate(Sheet s) {
    // Indexed by the enum's value, so the names must stand in the order of Sheet: Daftarche is 3
    // and takes bimar_daftarche_1_.html. A sheet added to the enum needs its file at the same
    // position.
    static const char* const files[] = {"bimar_1_record_1_.html", "bimar_1_file_1_.html", "bimaran_list_1_.html",
                                        "bimar_daftarche_1_.html", "bimar_fingers_bmp.html", "Medical_records.html",
                                        "List_Bedehkaran1.html", "List_Bedehkaran2.html", "List_Bedehkaran3.html"};
    return QStringLiteral("patients/bimaran/list/") + QLatin1String(files[int(s)]);
}

bool isDebtorList(Sheet s) { return s == Sheet::Debtors1 || s == Sheet::Debtors2 || s == Sheet::Debtors3; }
bool needsList(Sheet s) { return s == Sheet::List; }
bool needsPatient(Sheet s) { return !isDebtorList(s) && !needsList(s); }

DataTable webFormRows(Database& db, qint64 codeBimar) {
    if (!db.tableExists("web_form")) return DataTable(kWebFormFields);
    return DataTable::fromRows(db.rows("SELECT * FROM web_form WHERE code_bimar=?", {codeBimar}), kWebFormFields);
}

DataTable debtorTable(Database& db) {
    DataTable t(QStringList{"code_bimar", "name_bimar", "s_r_bed", "s_r_bes", "mandeh"});
    for (const accounts::PatientDebt& d : accounts::debtors(db))
        t.addRow({d.code, d.name, d.sums.bed.toVariant(), d.sums.bes.toVariant(), d.sums.mandeh().toVariant()});
    for (const char* m : {"s_r_bed", "s_r_bes", "mandeh"}) t.setMoneyField(m);
    return t;
}

report::ReportData sheetData(RegistryView& v, Sheet s) {
    report::ReportData d;
    d.set("onvan", settingText(v.db, "setting", "onvan"));
    d.set("print_time", report::printedAt());
    if (isDebtorList(s)) {
        Add_Debug_Log(v.state, accounts::debtorsStatement(v.db));
        const DataTable t = debtorTable(v.db);
        d.setList("DB_List_Bedehkaran", t);
        // Summed from the very rows put in the section, so the total and the count tedad agree
        // with what is printed.
        Money total;
        for (int r = 0; r < t.rowCount(); ++r) total += Money::fromVariant(t.value(r, "mandeh"));
        d.set("tedad", qint64(t.rowCount()));
        d.set("s_mandeh", total);
        return d;
    }
    const PatientRecord p = currentPatient(v);
    // The list sheet is about many patients, so it gets no single patient's values.
    if (s != Sheet::List) setPatient(d, p);
    if (s == Sheet::Card || s == Sheet::File || s == Sheet::List || s == Sheet::Daftarche)
        d.setList("Bimaran", listedPatients(v));
    if (s == Sheet::File || s == Sheet::Fingers) {
        const FingerSheet f = readFingers(v.db, p.code());
        // Numbered from 1 for the template: pictures[0] becomes Picture1.
        for (int i = 0; i < f.pictures.size(); ++i) d.set(QStringLiteral("Picture%1").arg(i + 1), f.pictures[i]);
        d.setList("BD_Fingers_Bmp", f.rows);
    }
    if (s == Sheet::MedicalRecords) d.setList("DB_web_form", webFormRows(v.db, p.code()));
    return d;
}

}  // namespace clinic::patients::prints
