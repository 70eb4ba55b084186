/*
 * Stores doctors' pictures and the insurers' print texts and logos. Writes that take several
 * statements run in a transaction, so a failure before the commit leaves the old rows in place. An
 * insurer has one print row, keyed by its code, and saving refuses a code that another row holds.
 */
#include "core/settings_window/PictureStore.h"
#include "core/db/Dialect.h"

namespace clinic::settingswindow {

void replaceDoctorPicture(Database& db, qint64 code, const QByteArray& picture) {
    Transaction tx(db);
    db.exec("DELETE FROM pezeshkan_tasvir WHERE code_pezeshk = ?", {code});
    db.exec("INSERT INTO pezeshkan_tasvir (code_pezeshk, tasvir_pezeshk) VALUES (?, ?)", {code, picture});
    tx.commit();
}

QByteArray doctorPicture(Database& db, qint64 code) {
    return db.scalar("SELECT tasvir_pezeshk FROM pezeshkan_tasvir WHERE code_pezeshk = ?", {code}).toByteArray();
}

std::vector<InsurerPrint> insurerPrints(Database& db) {
    std::vector<InsurerPrint> out;
    for (const Row& r : db.rows("SELECT code_bimeh, matne_bimeh, arme_bimeh FROM bimeh_print ORDER BY code_bimeh"))
        out.push_back({r.integer("code_bimeh"), r.text("matne_bimeh"), r.value("arme_bimeh").toByteArray()});
    return out;
}

QString duplicateInsurerPrintText() { return QStringLiteral(" براي اين بيمه قبلا متن چاپ ثبت شده است "); }

bool saveInsurerPrint(Database& db, std::optional<qint64> previousCode, const InsurerPrint& row) {
    Transaction tx(db);
    // Taken before the count, because the duplicate check and the write must act as one step.
    dialect::lockKey(db, "bimeh_print");
    // With previous code 5, saving 5 skips the count, while saving 7 looks for an existing 7. A
    // new row has no previous code and is checked too.
    const bool sameRow = previousCode && *previousCode == row.code_bimeh;
    if (!sameRow && db.scalar("SELECT count(*) FROM bimeh_print WHERE code_bimeh = ?", {row.code_bimeh}).toLongLong() > 0)
        return false;
    const QString text = row.matne_bimeh.left(kInsurerPrintTextWidth);
    // An empty logo is bound as a typed null, not as zero bytes.
    const QVariant logo = row.arme_bimeh.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(row.arme_bimeh);
    if (!previousCode)
        db.exec("INSERT INTO bimeh_print (code_bimeh, matne_bimeh, arme_bimeh) VALUES (?, ?, ?)",
                {row.code_bimeh, text, logo});
    else
        db.exec("UPDATE bimeh_print SET code_bimeh = ?, matne_bimeh = ?, arme_bimeh = ? WHERE code_bimeh = ?",
                {row.code_bimeh, text, logo, *previousCode});
    tx.commit();
    return true;
}

void deleteInsurerPrint(Database& db, qint64 code) {
    db.exec("DELETE FROM bimeh_print WHERE code_bimeh = ?", {code});
}

}  // namespace clinic::settingswindow
