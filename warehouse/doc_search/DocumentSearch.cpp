/*
 * Reads the parties offered in the choice boxes and searches document headers of one kind.
 * Search_Anbar_Hdr takes its conditions from Make_Sql_Where_Anbar, which keeps clause text and
 * bound values together, then adds the kind, runs the statement and sums the rows. The column list
 * at the end names fields of that same result, so the statement and the list have to change
 * together.
 */
#include "warehouse/doc_search/DocumentSearch.h"
#include "core/date/StoredDate.h"
#include "core/text/Digits.h"
#include "warehouse/documents/IssueDocuments.h"
#include "core/db/Dialect.h"
#include "core/text/NumberInput.h"

namespace clinic::warehouse {

QList<Counterparty> counterparties(Database& db) {
    QList<Counterparty> out;
    for (const Row& r : db.rows("select code_tafzil, name_moshtari from moshtari where code_tafzil is not null"
                                " and code_tafzil <> '' order by name_moshtari"))
        out.append({r.text("code_tafzil"), r.text("name_moshtari")});
    return out;
}

QList<Counterparty> documentParties(Database& db, int direction) {
    // The base condition 1 > 0 holds for every row, so each fragment can start with AND and an
    // empty one still gives valid SQL. LENGTH > 0 drops null codes too, as a comparison with null
    // isn't true.
    QString where;
    if (direction == DirectionIn) where = " AND foroshande_kala <> 0 AND LENGTH(code_tafzil) > 0";
    else if (direction == DirectionOut) where = " AND tahvil_girandeh_kala <> 0 AND LENGTH(code_tafzil) > 0";
    QList<Counterparty> out;
    for (const Row& r : db.rows("SELECT code_moshtari, name_moshtari, code_tafzil FROM moshtari WHERE 1 > 0" + where +
                                " ORDER BY name_moshtari"))
        out.append({r.text("code_tafzil"), r.text("name_moshtari")});
    return out;
}

QList<Counterparty> goodsParties(Database& db) {
    QList<Counterparty> out;
    // A failed query leaves the list empty rather than stopping the caller.
    try {
        for (const Row& r : db.rows("SELECT Code_Tafzil, Name_Moshtari FROM moshtari"
                                    " WHERE foroshande_kala <> 0 OR tahvil_girandeh_kala <> 0 ORDER BY Name_Moshtari"))
            out.append({r.text("Code_Tafzil").trimmed(), r.text("Name_Moshtari")});
    } catch (const DbError&) {
        // an older parties table without the goods flags: codes only
    }
    return out;
}

QString documentNumberCaption() { return QStringLiteral("شماره فاکتور"); }

Conditions Make_Sql_Where_Anbar(const DocumentFilter& f) {
    Conditions w;
    w.exactOrBetween("h.Tarikh", date::stored(f.fromDate), date::stored(f.toDate));
    w.like("h.Sharh", f.sharh);
    // A blank choice arrives as 0, which must add no condition, or the list would show just the
    // documents coded 0.
    if (f.codePa > 0) w.equal("h.code_pa", f.codePa);
    if (f.codePb > 0) w.equal("h.code_pb", f.codePb);
    if (f.codeAnbar > 0) w.equal("h.Code_Anbar", f.codeAnbar);
    const QString tafzil = toLatinDigits(f.codeTafzil).trimmed();
    if (!tafzil.isEmpty()) w.equal("h.Code_Tafzil", tafzil);
    // A refused number leaves through InputError before any query runs; the list tab catches it
    // and puts the focus back in the box.
    if (const auto number = clinic::text::readCode(f.number, documentNumberCaption()))
        w.equal("h.Num_Anbar_Hdr", *number);
    const QString note = toLatinDigits(f.transferNote).trimmed();
    if (!note.isEmpty()) w.equal("h.sh_h", note);
    return w;
}

DocumentList Search_Anbar_Hdr(Database& db, int kind, const DocumentFilter& f) {
    const Conditions w = Make_Sql_Where_Anbar(f);
    // Code_User_Edit is kept as text; the user key is compared in the same type on both engines.
    const QString sql =
        "select h.*, a.Name_Anbar,"
        " (select max(m.name_moshtari) from moshtari m where m.code_tafzil = h.Code_Tafzil) as Name_Moshtari,"
        " ui.name_user as name_user_insert, ue.name_user as name_user_edit"
        " from Anbar_Hdr h"
        " left join anbar a on a.code_anber = h.Code_Anbar"
        " left join users ui on ui.code_user = h.Code_User_Insert"
        " left join users ue on cast(ue.code_user as varchar(10)) = h.Code_User_Edit"
        " where 1>0" + w.andClause() + " and h.Code_Noa_Anbar = ?"
        " order by " + dialect::nullsFirst(db.engine(), "h.Tarikh") + ", h.ID_Anbar_Hdr";
    // Values bind by position: the filter's placeholders come first in the text and the kind's
    // follows, so kind is appended last. With just a store of 3 chosen and kind 2, the values are
    // 3, 2.
    QVariantList params = w.values();
    params << kind;
    DocumentList list;
    list.rows = db.rows(sql, params);
    // Sums run over the rows just read, so they match the list: Kol of 100 and 250 gives a count
    // of 2 and a kol of 350.
    for (const Row& r : list.rows) {
        ++list.totals.count;
        list.totals.jam += Money::fromVariant(r.value("Jam"));
        list.totals.ezaf += Money::fromVariant(r.value("Ezaf"));
        list.totals.kasr += Money::fromVariant(r.value("Kasr"));
        list.totals.kol += Money::fromVariant(r.value("Kol"));
    }
    return list;
}

// Position here is the grid's column number; true marks amounts, shown through Money.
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
