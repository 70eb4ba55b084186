/*
 * Reads active goods from kala for other desks and copies drug rows into that table. The two
 * readers are published as named hooks that take the database from the state passed at each call,
 * while the copy is called directly with its rows and goods class.
 */
#include "warehouse/goods/GoodsForDesksBelow.h"
#include "core/db/CodeAllocator.h"
#include "core/db/CodeSlices.h"
#include "core/log/Trace.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"

namespace clinic::warehouse {

using reception::goodsissue::DrugRow;
using reception::goodsissue::GoodsClass;

// The column mapping told here mirrors the INSERT in copyDrugsToGoods, so change both together.
QString drugcopy::information() {
    return QStringList{
        QStringLiteral(". اين كار فقط يك بار و فقط روي يك بيمه توسط مديريت بايد انجام شود  "),
        QStringLiteral("فقط درمانهاي ليست شده با code_daro=2 ارسال مي شوند كه با شماره فني (كد ارتباط) و باركد در جدول كالا موجود نباشند"),
        QStringLiteral("گروه و طبقه كالا در صفحه [ ايجاد فايل ] انتخاب مي شود"),
        QStringLiteral("name_darman -> name_kala ,  code_ertebat -> shomareh_fani ,  barcode -> barcode ,  r_azad -> fi , fi_Forosh ,  code_unit = 1 ,  mojodi = 0"),
        QStringLiteral("پيشنهاد قبل از ارسال :  update darmanha set barcode=code_ertebat where code_daro=2"),
        QStringLiteral("پيشنهاد بعد از ارسال :  update kala set code_kala=barcode"),
        QStringLiteral("اين دو دستور توسط سيستم اجرا نمي شوند"),
    }.join("\n");
}

patients::medication::Drugs activeDrugs(Database& db) {
    patients::medication::Drugs out;
    for (const Row& r : db.rows("SELECT code_kala, name_kala FROM kala WHERE active <> 0 AND masraf_daro <> 0 "
                                "ORDER BY name_kala"))
        out.push_back({r.integer("code_kala"), r.text("name_kala")});
    return out;
}

// Codes are queried slice by slice into one hash. An inactive or unknown code is simply absent
// from the result, and a repeated code still gives one entry.
QHash<qint64, QString> activeGoodsNames(Database& db, const QList<qint64>& codes) {
    QHash<qint64, QString> out;
    forEachCodeSlice(codes, [&](const QString& marks, const QVariantList& values) {
        for (const Row& r : db.rows("SELECT code_kala, name_kala FROM kala WHERE active <> 0 AND code_kala IN (" + marks + ")",
                                    values))
            out.insert(r.integer("code_kala"), r.text("name_kala"));
    });
    return out;
}

int copyDrugsToGoods(Database& db, const AppState& state, const std::vector<DrugRow>& rows, const GoodsClass& goodsClass) {
    int added = 0;
    // One commit after the loop covers the whole run, so the copied goods are stored together.
    Transaction tx(db);
    for (const DrugRow& r : rows) {
        if (r.code_daro != 2) continue;
        Add_Debug_Log(state, "Is_Kala_with_Code_Ertebat_and_Barcode(" + r.code_ertebat + "," + r.barcode + ")");
        const QString lookUp = QStringLiteral("SELECT COUNT(*) FROM kala WHERE shomareh_fani = ? AND barcode = ?");
        Add_Debug_Log(state, lookUp);
        // Both values must match for a row to be skipped. The check also sees rows inserted
        // earlier in this run: of two rows with 15 and 77 the second is skipped, while 15 with 78
        // is still added.
        if (db.scalar(lookUp, {r.code_ertebat, r.barcode}).toLongLong() > 0) continue;
        const qint64 code = allocateCode(db, {"kala", "code_kala"});
        db.exec("INSERT INTO kala (code_kala, name_kala, shomareh_fani, barcode, code_unit, mojodi, fi, fi_forosh,"
                " code_goroh_kala, code_tabagheh_kala) VALUES (?, ?, ?, ?, 1, 0, ?, ?, ?, ?)",
                {code, r.name_darman.left(50), r.code_ertebat, r.barcode, r.r_azad.toVariant(), r.r_azad.toVariant(),
                 goodsClass.group, goodsClass.klass});
        ++added;
    }
    tx.commit();
    return added;
}

// Without a database each hook returns an invalid QVariant, which a caller can tell from an empty
// result.
void registerGoodsReaders() {
    modules::setHook(modules::hooknames::ActiveDrugs, [](AppState& s, const QVariantList&) -> QVariant {
        if (!s.db) return {};
        return QVariant::fromValue(activeDrugs(*s.db));
    });
    modules::setHook(modules::hooknames::ActiveGoodsNames, [](AppState& s, const QVariantList& a) -> QVariant {
        if (!s.db) return {};
        // value(0) yields an invalid QVariant when no argument was passed, where at(0) would be
        // out of range.
        return QVariant::fromValue(activeGoodsNames(*s.db, codesFrom(a.value(0))));
    });
}

}  // namespace clinic::warehouse
