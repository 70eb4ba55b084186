/*
 * Maps the column under a double click, compared in lower case, to its effect. A flag column is
 * recognised by isFlagColumn, checked by flagRefusal and written by flipFlag, while an amount
 * column only yields new text for the terminal box. The remaining routines caption a day's total
 * and turn the seconds box into a timer interval for a restricted doctor's list.
 */
#include "reception/admission/GridActions.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/visit/VisitStore.h"
#include "core/lookup/Lookups.h"
#include "core/text/NumberInput.h"

namespace clinic::reception::admission::grid {

bool isFlagColumn(const QString& c) {
    const QString l = c.toLower();
    return l == "select_print" || l == "not_finished" || l == "r_bed_tas" || l == "r_bimeh_tas";
}

// A column that is no flag also comes back as allowed, so isFlagColumn has to be asked first.
std::optional<QString> flagRefusal(const DeskContext& ctx, const QString& column) {
    const QString l = column.toLower();
    if (l == "not_finished") return ctx.right("ab_Not_Finished") ? QString() : QStringLiteral(" no permission ");
    if (l == "r_bed_tas" && !ctx.right("ab_r_bed_tas")) return std::nullopt;
    if (l == "r_bimeh_tas" && !ctx.right("ab_r_bimeh_tas")) return std::nullopt;
    return QString();
}

// The change is made on a copy, so the caller's line still shows the old flag afterwards and must
// be read again before another flip.
void flipFlag(DeskContext& ctx, const visit::VisitLine& read, const QString& column) {
    visit::VisitLine l = read;
    l.set(column, read.flag(column) ? 0 : 1);
    Transaction tx(ctx.db);
    visit::update(ctx.db, l);
    tx.commit();
}

// The box is parsed before the column is looked at, so letters in it throw whatever column was
// clicked. With 1500 in the box and r_bes 2000 the result is 3500, and a second click adds 2000
// again.
QString terminalAmount(const QString& box, const QString& column, const visit::VisitLine& line) {
    const QString l = column.toLower();
    // An empty box counts 0; letters are refused (InputError), never added as 0.
    const Money current = text::readMoney(box, QStringLiteral("مبلغ كارتخوان"), Money(), "E_Mablagh_Pos");
    if (l == "r_bes") return (current + line.money("r_bes")).toPlainText();
    if (l == "r_bed") return (current + line.money("r_bed")).toPlainText();
    if (l == "r_mandeh") return line.money("r_mandeh").toPlainText();
    return box;
}

QString lineTerminalAmount(const visit::VisitLine& line) {
    const Money paid = line.money("r_bes");
    return line.integer("code_pay") == 3 && paid > Money() ? paid.toPlainText() : QString();
}

QString dayTotalCaption(Database& db, const visit::VisitLine& line) {
    const Money day = balance::Ghabel_Pardakht_Bimar_Roz(db, line.integer("code_bimar"), line.text("tarikh"));
    return QStringLiteral(" جمع قابل پرداخت  :  ") + line.text("tarikh") + QStringLiteral(" :  ") + day.toDisplayText() +
           "   ";
}

std::optional<int> autoRefreshInterval(const QString& seconds, qint64 restrictedDoctor) {
    // A single character is a number on its way to two: the timer stays as it was.
    if (restrictedDoctor <= 0 || seconds.trimmed().size() < 2) return std::nullopt;
    // Persian digits count as digits; a text that is no whole number, or 0 seconds, gives the
    // timer no interval, which stops it.
    std::optional<qint64> s;
    // Unreadable text stops the timer here instead of reaching the user as an error while typing.
    try {
        s = text::readInteger(seconds.trimmed(), QString());
    } catch (const InputError&) {
        return 0;
    }
    if (!s || *s <= 0) return 0;
    // The limit of one day also keeps the product within an int: 86400 seconds give 86,400,000 ms.
    // "30" gives 30000, and 86401 leaves the timer alone.
    return *s <= 86400 ? std::optional<int>(int(*s) * 1000) : std::nullopt;
}

QString autoRefreshHint(const QString& seconds) {
    return QStringLiteral("بروز رساني ثبت انجام شده جهت پزشك هر ") + seconds + QStringLiteral(" ثانيه يك بار ");
}

// Both columns carry the prefix m, so the filter fits only a query that uses that alias.
Conditions doctorDayFilter(qint64 restrictedDoctor, const QString& tarikh) {
    Conditions f;
    f.add("m.code_pezeshk=?", {restrictedDoctor});
    f.add("m.tarikh=?", {tarikh});
    return f;
}

}  // namespace clinic::reception::admission::grid
