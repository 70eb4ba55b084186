/*
 * Describes what a chosen list generator needs before it runs: the notice, the question, a
 * possible refusal, and the hook's name with its arguments. generatorStep only reads the state and
 * the typed inputs and returns this as data; it calls no hook itself. Question, hook and arguments
 * are filled in even when a refusal is set, so the caller has to look at the refusal first.
 */
#include "messaging/queue_list/ListGenerators.h"
#include "core/date/StoredDate.h"
#include "core/money/Money.h"
#include "core/state/AppState.h"

namespace clinic::messaging::queuelist {

namespace {
// Shared by Reminder and Unfinished; the debtors' text below also names the amount.
const QString RangeMissing = QStringLiteral(".  لطفا") + '"' + QStringLiteral(" محدوده آخرين تاريخ مراجعه را صحيح وارد نمائيد ");
const QString DebtMissing =
    QStringLiteral(" لطفا") + '"' + QStringLiteral(" مبلغ پايه بدهي و آخرين تاريخ مراجعه را صحيح وارد نمائيد ");
}  // namespace

GeneratorStep generatorStep(const AppState& state, Generator g, const GeneratorInputs& in) {
    GeneratorStep s;
    const QString from = date::stored(in.from), to = date::stored(in.to);
    // Both ends are required; one empty date makes the range missing. Birthdays, Today and
    // Tomorrow never look at it, so blank date boxes do not hold them up.
    const bool range = !from.isEmpty() && !to.isEmpty();
    switch (g) {
    case Generator::Birthdays:
        s.notice = QStringLiteral(" جهت اجراي صحيح اين قسمت تاريخ تولد در قسمت بيماران بايد بصورت 10 كاركتري وارد شود مثال 1355/06/30  ");
        s.question = QStringLiteral(" آيا ليست  تاريخ تولد بيماران امروز اماده شود ؟ ");
        s.hook = QStringLiteral("list_bimaran_send_tarikh_tavalod");
        // Takes Program_Tarikh_Shift, while the two appointment lists take Program_Tarikh;
        // swapping them could pick another day.
        s.args = {state.Program_Tarikh_Shift};
        break;
    case Generator::Today:
        s.question = QStringLiteral(" آيا ليست وقتهاي امروز آماده شود ؟ ");
        s.hook = QStringLiteral("list_bimaran_send_vaght_dehi_Emoz");
        s.args = {state.Program_Tarikh};
        break;
    case Generator::Tomorrow:
        s.question = QStringLiteral(" آيا ليست وقتهاي فردا اماده شود ؟  ");
        // Gets the same working date as Today, not the following one; only the hook's name tells
        // the two requests apart.
        s.hook = QStringLiteral("list_bimaran_send_vaght_dehi_Farda");
        s.args = {state.Program_Tarikh};
        break;
    case Generator::Reminder:
    case Generator::Unfinished: {
        // The two cases share the date range, the refusal and the argument order, and differ only
        // in their texts and hook.
        const bool reminder = g == Generator::Reminder;
        s.notice = reminder ? QStringLiteral(". جهت اجراي صحيح اين قسمت بايد بروز رساني آخرين تاريخ مراجعه در قسمت فرم بيماران انجام شود ")
                            : QStringLiteral(".  جهت اجراي صحيح اين قسمت بايد به روز رساني آخرين تاريخ مراجعه و بروز رساني درمانهاي نا تمام در قسمت فرم بيماران انجام شود  ");
        if (!range) s.refusal = RangeMissing;
        s.question = reminder ? QStringLiteral(" آيا ليست يادآوري آماده شود ؟ ")
                              : QStringLiteral(" آيا ليست بيماران داراي درمانهاي نا تمام آماده شود ؟ ");
        s.hook = reminder ? QStringLiteral("list_bimaran_send_Moayeneh_Dorei") : QStringLiteral("list_bimaran_send_Darman_Not_Finished");
        s.args = {from, to};
        break;
    }
    case Generator::Debtors: {
        s.notice = QStringLiteral("  جهت اجراي صحيح اين قسمت بايد محاسبه بدهي و بروز رساني آخرين تاريخ مراجعه در قسمت فرم بيماران انجام شود   ");
        // An amount typed with letters is no amount: refused like a missing one, never read as 0.
        Money least;
        // `least` holds a usable value only when this is true, so the lines below test `amount`
        // before reading it.
        const bool amount = !in.leastDebt.trimmed().isEmpty() && Money::tryParse(in.leastDebt.trimmed(), least);
        // A bad range and a bad amount give the same refusal, as its text asks for both.
        if (!range || !amount) s.refusal = DebtMissing;
        s.question = QStringLiteral(" ايا ليست بيماران بدهكار آماده شود ؟ ");
        s.hook = QStringLiteral("list_bimaran_send_Bedehi_Chand_Mahe");
        // The hook's arguments are positional: from, to, then the amount as a whole number.
        // Without a valid amount the third is an empty QVariant and not 0, so a missing limit
        // cannot pass for a limit of zero; the refusal is set in that case too.
        s.args = {from, to, amount ? QVariant(qint64(least.toWhole())) : QVariant()};
        break;
    }
    }
    return s;
}

}  // namespace clinic::messaging::queuelist
