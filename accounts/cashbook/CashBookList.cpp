#include "accounts/cashbook/CashBookList.h"
#include "accounts/cashbook/CashBook.h"
#include "accounts/cashbook/LookupColumn.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"

namespace clinic::accounts::cashbook {

Filter openingFilter(const AppState& state) {
    Filter f;
    f.codeUser = state.Program_Code_User;
    f.codeShift = state.Program_Code_Shift;
    f.fromDate = state.Program_Tarikh;
    f.exactUserAndShift = true;
    return f;
}

namespace {
QString selectList() {
    return QStringLiteral("SELECT h.*") +
           lookupColumn("users", "x.name_user", "x.code_user=h.code_user AND x.active<>0", "Name_User") +
           lookupColumn("babat", "x.name_babat", "x.code_babat=h.code_babat", "Name_Babat") +
           lookupColumn("shiftha", "x.name_shift", "x.code_shift=h.code_shift", "name_shift") +
           " FROM hesab_sandogh h WHERE 1>0";
}
}  // namespace

Rows list(Database& db, const Filter& f) {
    QString where;
    QVariantList values;
    auto code = [&](const char* column, qint64 v, bool exact = false) {
        if (v <= 0 && !exact) return;
        where += QStringLiteral(" AND h.") + QLatin1String(column) + "=?";
        values << v;
    };
    code("code_user", f.codeUser, f.exactUserAndShift);
    code("code_shift", f.codeShift, f.exactUserAndShift);
    code("code_babat", f.codeBabat);
    if (!f.sharh.trimmed().isEmpty()) {
        where += " AND h.sharh LIKE ?";
        values << QStringLiteral("%") + f.sharh.trimmed() + QStringLiteral("%");
    }
    const QString from = f.fromDate.trimmed(), to = f.toDate.trimmed();
    if (!from.isEmpty() && !to.isEmpty()) {
        where += " AND h.tarikh BETWEEN ? AND ?";
        values << from << to;
    } else if (!from.isEmpty() || !to.isEmpty()) {
        where += " AND h.tarikh=?";
        values << (from.isEmpty() ? to : from);
    }
    return db.rows(selectList() + where + " ORDER BY h.tarikh, h.id", values);
}

Row listRow(Database& db, qint64 id) { return db.first(selectList() + " AND h.id=?", {id}); }

QString describe(const Filter& f) {
    return QStringLiteral("code_user=%1 code_shift=%2 code_babat=%3 sharh=[%4] from=[%5] to=[%6]")
        .arg(f.codeUser)
        .arg(f.codeShift)
        .arg(f.codeBabat)
        .arg(f.sharh.trimmed(), f.fromDate.trimmed(), f.toDate.trimmed());
}

Rows search(Database& db, const AppState& state, const Filter& f) {
    if (!maySearch(state)) throw InputError(noRightText());
    return list(db, f);
}

QString openingCaption(int count) {
    return QStringLiteral(" ليست پرداخت و دريافت صندوق    تعداد موارد : ") + QString::number(count);
}
QString searchCaption(int count) {
    return QStringLiteral(" فيلتر ليست دريافت و پرداخت   تعداد موارد : ") + QString::number(count);
}

Totals totalsOf(const Rows& rows) {
    Totals t;
    for (const Row& r : rows) {
        t.bed += Money::fromVariant(r.value("bed"));
        t.bes += Money::fromVariant(r.value("bes"));
    }
    return t;
}

Filter settingsChoices(Database& db) {
    Filter f;
    // A column the table lacks reads as 0: that box then starts on "any".
    const Row r = db.first("SELECT * FROM setting");
    f.codeUser = r.integer("code_user");
    f.codeShift = r.integer("code_shift");
    f.codeBabat = r.integer("code_babat");
    return f;
}

}  // namespace clinic::accounts::cashbook
