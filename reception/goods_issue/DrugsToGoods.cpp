#include "reception/goods_issue/DrugsToGoods.h"
#include "core/db/CodeAllocator.h"
#include "core/log/Trace.h"

namespace clinic::reception::goodsissue {

QString msg::drugCopyInformation() {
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

int copyDrugsToGoods(Database& db, const AppState& state, const std::vector<DrugRow>& rows, const GoodsClass& goodsClass) {
    int added = 0;
    Transaction tx(db);
    for (const DrugRow& r : rows) {
        if (r.code_daro != 2) continue;
        Add_Debug_Log(state, "Is_Kala_with_Code_Ertebat_and_Barcode(" + r.code_ertebat + "," + r.barcode + ")");
        const QString lookUp = QStringLiteral("SELECT COUNT(*) FROM kala WHERE shomareh_fani = ? AND barcode = ?");
        Add_Debug_Log(state, lookUp);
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

}  // namespace clinic::reception::goodsissue
