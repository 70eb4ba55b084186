#include "insurance/hospital_bill/BillCommands.h"
#include "core/auth/NoRight.h"
#include "core/db/Conditions.h"
#include "core/errors/InputError.h"
#include "core/text/Digits.h"

#include "core/db/RowVersion.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "insurance/hospital_bill/CostGrid.h"
#include "insurance/hospital_bill/HospitalBillSchema.h"
#include "insurance/hospital_bill/HospitalBills.h"

namespace clinic::insurance::hospital {

QString noRightMessage() { return clinic::noRightText(); }
QString noAddRightMessage() { return QStringLiteral(" شما مجوز  اضافه كرد نداريد "); }
QString addQuestion() { return QStringLiteral("  آيا صورت حساب جديد ايجاد شود ؟ "); }
QString deleteQuestion() { return QStringLiteral(" آيا صورت حساب حذف شود ؟ "); }
QString editQuestion() { return QStringLiteral("   آيا مورد ويرايش شود ؟  "); }
QString saveQuestion() { return QStringLiteral("   آيا مورد ذخيره شود ؟  "); }
QString cancelQuestion() { return QStringLiteral(" آيا تغييرات لغو شود ؟ "); }
QString billTotalQuestion() { return QStringLiteral(" آيا در فيلد سرجمع كل وارد شود ؟ "); }
QString correctionsTotalQuestion() { return QStringLiteral(" آيا در فيلد سرجمع اصلاحات وارد شود ؟ "); }
QString copyQuestion() { return QStringLiteral("  آيا كپي ستون صورتحساب به اصلاحات انجام شود ؟  "); }
QString nationalCodeLengthMessage() { return QStringLiteral(" .  كد ملي بايد 10 كاركتر باشد "); }
QString dateLengthMessage() { return QStringLiteral(" .  تاريخ بايد 10 كاراكتر باشد "); }

bool mayAdd(const AppState& state) { return state.right("ab_insert_sorat_hesabe_bi"); }
bool mayEdit(const AppState& state) { return state.right("ab_edit_sorat_hesabe_bi"); }
bool mayDelete(const AppState& state) { return state.right("ab_del_sorat_hesabe_bi"); }

BillRecord newBill(const AppState& state) {
    BillRecord b;
    b.set("id", 0);
    b.set("tarikh", state.Program_Tarikh);
    b.set("code_user_insert", state.Program_Code_User);
    b.set("insert_time", Clock::now());
    b.set("printable", 1);
    for (const QString& f : billFlagColumns()) b.set(f, 0);
    return b;
}

namespace {

// The amounts a posted bill never leaves empty.
QStringList zeroWhenEmpty() {
    QStringList out;
    for (int n = 1; n <= 38; ++n)
        if (costRow(n).columns.contains(5)) out << costColumn(n, 5);
    out << "F_38_4" << "F_39_4" << "F_40_4";
    return out;
}

// An amount as the column stores it: a typed text read exactly, a number read from the
// database taken as the number it is (never through its text: PostgreSQL's 10000000 reads
// "1e+07"). Typed amounts are whole, as the bill's money is: a fraction is refused.
QVariant amount(const QString& column, const QVariant& v, bool typed) {
    Money m;
    if (v.typeId() == QMetaType::QString) {
        if (!Money::tryParse(v.toString(), m)) throw InputError(QStringLiteral(" مبلغ نادرست است : ") + v.toString().trimmed(), column);
    } else {
        m = Money::fromVariant(v);
    }
    if (typed && m != m.rounded(Rounding::HalfAwayFromZero))
        throw InputError(QStringLiteral(" مبلغ نادرست است : ") + m.toPlainText(), column);
    return m.toVariant();
}

// The boxes of whole numbers the bill's own columns hold.
const QStringList& wholeNumberColumns() {
    static const QStringList columns = {"shomareh_nezampezeshki", "code_pezeshk_1_1", "code_pezeshk_2_1",
                                        "code_pezeshk_2_2",       "code_pezeshk_2_3", "code_pezeshk_3_1",
                                        "code_pezeshk_4_1"};
    return columns;
}

const QStringList& digitTextColumns() {
    static const QStringList columns = {"code_meli", "shomare_parvandeh", "shomare_morefi", "shomareh_bimeh",
                                        "shomareh_serial_bimeh", "code_pezeshk_0_0"};
    return columns;
}

// The value as the column stores it: amounts exact, empty texts of numbers as NULL.
// `typed`: the value comes from the window (not as read from the database).
QVariant storable(const QString& column, const QVariant& v, bool typed = true) {
    if (v.isNull()) return v;
    const QString lower = column.toLower();
    const bool isMoney = v.metaType() == QMetaType::fromType<Money>();
    if (lower.startsWith("f_")) {
        const int k = lower.section('_', 2, 2).toInt();
        const CostKind kind = costKind(k);
        if (kind == CostKind::Text) return v.toString();
        if (!isMoney && v.toString().trimmed().isEmpty()) return QVariant();
        if (kind == CostKind::Money) return amount(column, v, typed);
        if (isMoney) return v;
        // A count typed with letters is refused rather than stored as 0.
        bool ok = false;
        const qint64 n = toLatinDigits(v.toString()).trimmed().toLongLong(&ok);   // in any digits
        if (!ok) throw InputError(QStringLiteral(" عدد صحيح نيست : ") + v.toString().trimmed(), column);
        return n;
    }
    // A box left empty stores NULL, whatever the column's type; amounts are read exactly.
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) return QVariant();
    if (lower.startsWith("r_") || lower == "takhfif") return amount(column, v, typed);
    // Numbers, dates and times kept as text are stored in Latin digits however they were typed:
    // the bill is found by its national, file and referral numbers, and its days compare as text.
    if (v.typeId() == QMetaType::QString && (digitTextColumns().contains(lower) || lower.startsWith("tarikh") ||
                                             lower.startsWith("saat")))
        return toLatinDigits(v.toString()).trimmed();   // kept as they are searched
    // The doctors' codes and the medical council number are typed as numbers: letters stop the
    // save with a word of their own (SQLite kept them as text, PostgreSQL refused the row with
    // its own error).
    if (typed && v.typeId() == QMetaType::QString && wholeNumberColumns().contains(lower)) {
        bool ok = false;
        const qint64 n = toLatinDigits(v.toString().trimmed()).toLongLong(&ok);
        if (!ok) throw InputError(QStringLiteral(" عدد صحيح نيست : ") + v.toString().trimmed(), column);
        return n;
    }
    return v;
}

}  // namespace

void saveBill(Database& db, const AppState& state, BillRecord& bill, const BillRecord* before) {
    (void)state;
    for (const QString& c : zeroWhenEmpty())
        if (bill.isEmpty(c)) bill.set(c, Money().toVariant());
    const QStringList stored = db.columns(kBillTable);
    QStringList writable;
    for (const QString& c : bill.values().keys())
        if (c != "id" && c != rowversion::Column && stored.contains(c)) writable << c;
    writable.sort();
    Transaction tx(db);
    if (bill.id() == 0 || !before) {
        QVariantList values;
        for (const QString& c : writable) values << storable(c, bill.value(c));
        writable << rowversion::Column;
        values << 1;
        const qint64 id = db.insertReturningId(
            QStringLiteral("INSERT INTO sorat_hesabe_bimarestan (%1) VALUES (%2)")
                .arg(writable.join(", "), placeholders(int(writable.size()))),
            values, "id");
        bill.set("id", id);
        bill.set(rowversion::Column, 1);
    } else {
        rowversion::Edit e;
        e.row = {kBillTable, "id", bill.id(), before->integer(rowversion::Column)};
        e.changes = rowversion::changed(
            writable, [&](const QString& c) { return storable(c, before->value(c), false); },
            [&](const QString& c) { return storable(c, bill.value(c)); });
        if (const auto v = rowversion::update(db, e)) bill.set(rowversion::Column, *v);
    }
    tx.commit();
}

QString deleteBill(Database& db, const AppState& state, qint64 billId, std::optional<qint64> asRead,
                   const std::optional<ShownSideRows>& sidesAsShown) {
    if (!mayDelete(state)) return noRightMessage();
    Transaction tx(db);
    // The bill row is locked and its version checked before its side rows go with it. A side
    // row being added holds the bill until written (see saveSideRow), so it is either among
    // the rows compared here or waits and then finds the bill gone.
    const auto result = rowversion::remove(db, {kBillTable, "id", billId, asRead}, {}, [&] {
        if (sidesAsShown && readShownSideRows(db, billId) != *sidesAsShown) throw StaleRowError(rowversion::staleMessage());
        for (const SideTable& t : sideTables())
            db.exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(t.table), {billId});
    });
    if (result == rowversion::DeleteResult::Missing && asRead) throw StaleRowError(rowversion::staleMessage());
    tx.commit();
    return {};
}

Money costLinesTotal(const BillRecord& bill, int column) {
    Money sum;
    for (int n = 1; n <= kCostLines; ++n)
        if (costRow(n).columns.contains(column)) sum += bill.money(costColumn(n, column));
    return sum.rounded(Rounding::HalfAwayFromZero);
}

QString copyBillToCorrections(Database& db, const AppState& state, BillRecord& bill, const BillRecord* before) {
    if (!mayEdit(state)) return noRightMessage();
    for (int n = 1; n <= kCostLines; ++n)
        bill.set(costColumn(n, 2), bill.money(costColumn(n, 5)).rounded(Rounding::HalfAwayFromZero).toVariant());
    saveBill(db, state, bill, before);
    return {};
}

}  // namespace clinic::insurance::hospital
