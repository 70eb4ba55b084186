#include "warehouse/stock_card/StockCardFilter.h"
#include "core/date/StoredDate.h"
#include "core/errors/InputError.h"
#include "core/text/Digits.h"

namespace clinic::warehouse {

namespace {
// One bound, the other, or both: equality on the one filled, an inclusive range on both.
void datePair(Conditions& c, const QString& column, const QString& from, const QString& to) {
    c.exactOrBetween(column, date::stored(from), date::stored(to));   // a bound in any digits is the same day
}

void number(Conditions& c, const QString& column, qint64 value) {
    if (value > 0) c.equal(column, value);
}
}  // namespace

QString badGoodsKindText() { return QStringLiteral(" نوع كالا بايد عدد باشد "); }

Conditions buildCondition(const StockCardFilter& f, const QString& alias) {
    Conditions c;
    const QString& a = alias;
    datePair(c, a + "Tarikh", f.fromTarikh, f.toTarikh);
    datePair(c, a + "Exp_Tarikh", f.fromExpTarikh, f.toExpTarikh);
    c.like(a + "Sharh", f.sharh);
    number(c, a + "code_pa", f.codePa);
    number(c, a + "Code_Kala", f.codeKala);
    // Codes and party codes are kept in Latin digits; the boxes take any.
    const QString kind = toLatinDigits(f.codeNoaKala).trimmed();
    if (!kind.isEmpty()) {
        bool ok = false;
        const qint64 k = kind.toLongLong(&ok);
        if (!ok) throw InputError(badGoodsKindText(), "E_Code_Noa_Kala");
        c.equal(a + "code_noa_kala", k);
    }
    number(c, a + "code_pb", f.codePb);
    number(c, a + "code_goroh_kala", f.codeGoroh);
    number(c, a + "code_tabagheh_kala", f.codeTabagheh);
    number(c, a + "Code_Anbar", f.codeAnbar);
    const QString tafzil = toLatinDigits(f.codeTafzil).trimmed();
    if (!tafzil.isEmpty()) c.equal(a + "Code_Tafzil", tafzil);
    if (f.kind != TransactionKind::All) c.equal(a + "Code_Noa_Anbar", int(f.kind));
    return c;
}

}  // namespace clinic::warehouse
