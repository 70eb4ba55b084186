#include "warehouse/doc_search/DocumentSearch.h"
#include "core/db/Dialect.h"
#include "core/text/LikePattern.h"
#include "core/text/NumberInput.h"

namespace clinic::warehouse {

QString documentNumberCaption() { return QStringLiteral("شماره فاکتور"); }

BoundWhere Make_Sql_Where_Anbar(const DocumentFilter& f) {
    BoundWhere w;
    auto add = [&w](const QString& condition, const QVariant& value) {
        w.where += condition;
        w.params << value;
    };
    const QString from = f.fromDate.trimmed(), to = f.toDate.trimmed();
    if (!from.isEmpty() && !to.isEmpty()) {
        w.where += " and h.Tarikh between ? and ?";
        w.params << from << to;
    } else if (!from.isEmpty()) {
        add(" and h.Tarikh = ?", from);
    } else if (!to.isEmpty()) {
        add(" and h.Tarikh = ?", to);
    }
    const QString sharh = f.sharh.trimmed();
    if (!sharh.isEmpty()) add(" and h.Sharh like ? escape '\\'", text::likeContains(sharh));
    if (f.codePa > 0) add(" and h.code_pa = ?", f.codePa);
    if (f.codePb > 0) add(" and h.code_pb = ?", f.codePb);
    if (f.codeAnbar > 0) add(" and h.Code_Anbar = ?", f.codeAnbar);
    const QString tafzil = f.codeTafzil.trimmed();
    if (!tafzil.isEmpty()) add(" and h.Code_Tafzil = ?", tafzil);
    if (const auto number = text::readInteger(f.number.trimmed(), documentNumberCaption()))
        add(" and h.Num_Anbar_Hdr = ?", *number);
    const QString note = f.transferNote.trimmed();
    if (!note.isEmpty()) add(" and h.sh_h = ?", note);
    return w;
}

DocumentList Search_Anbar_Hdr(Database& db, int kind, const DocumentFilter& f) {
    const BoundWhere w = Make_Sql_Where_Anbar(f);
    // Code_User_Edit is kept as text; the user key is compared in the same type on both engines.
    const QString sql =
        "select h.*, a.Name_Anbar,"
        " (select max(m.name_moshtari) from moshtari m where m.code_tafzil = h.Code_Tafzil) as Name_Moshtari,"
        " ui.name_user as name_user_insert, ue.name_user as name_user_edit"
        " from Anbar_Hdr h"
        " left join anbar a on a.code_anber = h.Code_Anbar"
        " left join users ui on ui.code_user = h.Code_User_Insert"
        " left join users ue on cast(ue.code_user as varchar(10)) = h.Code_User_Edit"
        " where 1>0" + w.where + " and h.Code_Noa_Anbar = ?"
        " order by " + dialect::nullsFirst(db.engine(), "h.Tarikh") + ", h.ID_Anbar_Hdr";
    QVariantList params = w.params;
    params << kind;
    DocumentList list;
    list.rows = db.rows(sql, params);
    for (const Row& r : list.rows) {
        ++list.totals.count;
        list.totals.jam += Money::fromVariant(r.value("Jam"));
        list.totals.ezaf += Money::fromVariant(r.value("Ezaf"));
        list.totals.kasr += Money::fromVariant(r.value("Kasr"));
        list.totals.kol += Money::fromVariant(r.value("Kol"));
    }
    return list;
}

const QList<ListColumn>& documentListColumns() {
    static const QList<ListColumn> cols = {
        {"Num_Anbar_Hdr", QStringLiteral("شماره")},
        {"sh_h", QStringLiteral("حواله")},
        {"Tarikh", QStringLiteral("تاريخ")},
        {"Name_Anbar", QStringLiteral("عنوان انبار")},
        {"Name_Moshtari", QStringLiteral("طرف مقابل")},
        {"Sharh", QStringLiteral("شرح")},
        {"Jam", QStringLiteral("جمع"), true},
        {"Ezaf", QStringLiteral("اضافات"), true},
        {"Kasr", QStringLiteral("كسورات"), true},
        {"Kol", QStringLiteral("جمع كل"), true},
        {"name_user_insert", QStringLiteral("ايجاد كننده")},
        {"name_user_edit", QStringLiteral("ويرايش كننده")},
        {"Insert_Time", QStringLiteral("زمان ايجاد")},
        {"Edit_Time", QStringLiteral("زمان ويرايش")},
    };
    return cols;
}

}  // namespace clinic::warehouse
