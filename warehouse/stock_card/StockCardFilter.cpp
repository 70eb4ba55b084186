#include "warehouse/stock_card/StockCardFilter.h"
#include "core/errors/InputError.h"
#include "core/text/LikePattern.h"

namespace clinic::warehouse {

namespace {
// One bound, the other, or both: equality on the one filled, an inclusive range on both.
void datePair(SqlCondition& c, const QString& column, const QString& from, const QString& to) {
    const QString a = from.trimmed(), b = to.trimmed();
    if (!a.isEmpty() && !b.isEmpty()) {
        c.clause += " and " + column + " between ? and ?";
        c.params << a << b;
    } else if (!a.isEmpty() || !b.isEmpty()) {
        c.clause += " and " + column + "=?";
        c.params << (a.isEmpty() ? b : a);
    }
}

void number(SqlCondition& c, const QString& column, qint64 value) {
    if (value <= 0) return;
    c.clause += " and " + column + "=?";
    c.params << value;
}
}  // namespace

QString badGoodsKindText() { return QStringLiteral(" نوع كالا بايد عدد باشد "); }

SqlCondition buildCondition(const StockCardFilter& f, const QString& alias) {
    SqlCondition c;
    const QString& a = alias;
    datePair(c, a + "Tarikh", f.fromTarikh, f.toTarikh);
    datePair(c, a + "Exp_Tarikh", f.fromExpTarikh, f.toExpTarikh);
    const QString sharh = f.sharh.trimmed();
    if (!sharh.isEmpty()) {
        c.clause += " and " + a + "Sharh like ? escape '\\'";
        c.params << text::likeContains(sharh);
    }
    number(c, a + "code_pa", f.codePa);
    number(c, a + "Code_Kala", f.codeKala);
    const QString kind = f.codeNoaKala.trimmed();
    if (!kind.isEmpty()) {
        bool ok = false;
        const qint64 k = kind.toLongLong(&ok);
        if (!ok) throw InputError(badGoodsKindText(), "E_Code_Noa_Kala");
        c.clause += " and " + a + "code_noa_kala=?";
        c.params << k;
    }
    number(c, a + "code_pb", f.codePb);
    number(c, a + "code_goroh_kala", f.codeGoroh);
    number(c, a + "code_tabagheh_kala", f.codeTabagheh);
    number(c, a + "Code_Anbar", f.codeAnbar);
    const QString tafzil = f.codeTafzil.trimmed();
    if (!tafzil.isEmpty()) {
        c.clause += " and " + a + "Code_Tafzil=?";
        c.params << tafzil;
    }
    if (f.kind != TransactionKind::All) {
        c.clause += " and " + a + "Code_Noa_Anbar=?";
        c.params << int(f.kind);
    }
    return c;
}

}  // namespace clinic::warehouse
