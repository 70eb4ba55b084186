#include "core/settings/PictureStore.h"
#include "core/db/Dialect.h"
#include "core/db/RowVersion.h"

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
    for (const Row& r :
         db.rows("SELECT code_bimeh, matne_bimeh, arme_bimeh, row_version FROM bimeh_print ORDER BY code_bimeh"))
        out.push_back({r.integer("code_bimeh"), r.text("matne_bimeh"), r.value("arme_bimeh").toByteArray(),
                       r.integer(rowversion::Column)});
    return out;
}

QString duplicateInsurerPrintText() { return QStringLiteral(" براي اين بيمه قبلا متن چاپ ثبت شده است "); }

bool saveInsurerPrint(Database& db, std::optional<qint64> previousCode, const InsurerPrint& row) {
    Transaction tx(db);
    dialect::lockKey(db, "bimeh_print");
    const bool sameRow = previousCode && *previousCode == row.code_bimeh;
    if (!sameRow && db.scalar("SELECT count(*) FROM bimeh_print WHERE code_bimeh = ?", {row.code_bimeh}).toLongLong() > 0)
        return false;
    const QString text = row.matne_bimeh.left(kInsurerPrintTextWidth);
    const QVariant logo = row.arme_bimeh.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(row.arme_bimeh);
    if (!previousCode)
        db.exec("INSERT INTO bimeh_print (code_bimeh, matne_bimeh, arme_bimeh) VALUES (?, ?, ?)",
                {row.code_bimeh, text, logo});
    else
        rowversion::update(db, {{"bimeh_print", "code_bimeh", *previousCode, row.row_version},
                                {{"code_bimeh", row.code_bimeh}, {"matne_bimeh", text}, {"arme_bimeh", logo}},
                                {},
                                {}});
    tx.commit();
    return true;
}

void deleteInsurerPrint(Database& db, qint64 code, std::optional<qint64> version) {
    if (rowversion::remove(db, {"bimeh_print", "code_bimeh", code, version}) == rowversion::DeleteResult::Missing)
        throw StaleRowError(rowversion::staleMessage());
}

}  // namespace clinic::settingswindow
