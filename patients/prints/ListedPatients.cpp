/*
 * Builds the patient data that the prints read, adding the insurer's name to columns taken from
 * the database. listedPatients makes a table of the whole list, looking the names up in a map read
 * once, while currentPatient makes a single record with its own lookup. Both take their scope from
 * the registry view.
 */
#include "patients/prints/ListedPatients.h"

#include "core/db/Database.h"
#include "patients/exports/ListedPatients.h"
#include "patients/registry_ui/RegistryMenu.h"

#include <QHash>

namespace clinic::patients::prints {

namespace {

// Insurer names by code; the insurer table may not exist in a new database.
QHash<qint64, QString> insurerNames(Database& db) {
    QHash<qint64, QString> names;
    for (const Row& r : db.rows("SELECT code_bimeh, name_bimeh FROM bimeha"))
        names.insert(r.integer("code_bimeh"), r.text("name_bimeh"));
    return names;
}

}  // namespace

DataTable listedPatients(RegistryView& v) {
    // The result has no rows, so callers that test rowCount take it for an empty list.
    if (v.listScope.impossible || !v.listedCodes) return DataTable(QStringList{"code_bimar", "name_bimeh"});
    const Rows rows = patients::listedPatients(v.db, v.listedCodes(), {});
    const QHash<qint64, QString> insurers = insurerNames(v.db);
    QStringList fields;
    if (!rows.empty())
        for (int i = 0; i < rows.front().count(); ++i) fields << rows.front().name(i);
    else
        fields << "code_bimar" << "code_bimeh";
    // Added last, so the row loop below must append the name after the row's own values to stay in
    // step.
    fields << "name_bimeh";
    DataTable out(fields);
    for (const Row& r : rows) {
        QVariantList values;
        for (int i = 0; i < r.count(); ++i) values << r.at(i);
        // A code without an insurer row gives an empty name.
        values << insurers.value(r.integer("code_bimeh"));
        out.addRow(values);
    }
    // Marks only the money columns that are present; the field list for an empty result has none
    // of them.
    for (const char* money : {"s_r_bed", "s_r_bes", "bedehi"})
        if (out.fieldIndex(money) >= 0) out.setMoneyField(money);
    return out;
}

PatientRecord currentPatient(RegistryView& v) {
    PatientRecord p = v.current;
    if (p.code() != 0) {
        const Row r = v.db.first("SELECT * FROM bimaran WHERE code_bimar=?", {p.code()});
        // The stored row replaces the view's record as a whole, so edits not yet saved do not
        // reach the print.
        if (!r.isEmpty()) p = PatientRecord::fromRow(r);
    }
    if (p.code() != 0)
        p.set("name_bimeh", v.db.scalar("SELECT name_bimeh FROM bimeha WHERE code_bimeh=?", {p.integer("code_bimeh")}));
    return p;
}

QString emptyListMessage() { return QStringLiteral(" ليست بيماران خالي مي باشد ، چيزي براي چاپ وجود ندارد "); }
QString noPatientMessage() { return QStringLiteral(" بيماري انتخاب نشده است "); }

}  // namespace clinic::patients::prints
