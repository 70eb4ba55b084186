#pragma once
// The generator buttons of the "special lists" tab: each shows its notice first, checks its
// boxes, asks, then runs the generator routine by name (named hooks) with:
//   list_bimaran_send_tarikh_tavalod        [Program_Tarikh_Shift]
//   list_bimaran_send_vaght_dehi_Emoz       [Program_Tarikh]
//   list_bimaran_send_vaght_dehi_Farda      [Program_Tarikh]
//   list_bimaran_send_Moayeneh_Dorei        [from, to]
//   list_bimaran_send_Darman_Not_Finished   [from, to]
//   list_bimaran_send_Bedehi_Chand_Mahe     [from, to, least debt as a whole amount (qint64)]
// The three lists of a chosen period answer a map whose "countText" the window shows.
#include <QString>
#include <QVariantList>

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::messaging {

namespace queuelist {

enum class Generator { Birthdays, Today, Tomorrow, Reminder, Unfinished, Debtors };

struct GeneratorInputs {
    QString from, to;        // last-visit dates
    QString leastDebt;       // as typed
};

struct GeneratorStep {
    QString notice;          // shown first (may be empty)
    QString refusal;         // a box missing or wrong: shown, and nothing runs
    QString question;
    QString hook;
    QVariantList args;
};

GeneratorStep generatorStep(const AppState& state, Generator g, const GeneratorInputs& in);

}  // namespace queuelist

}  // namespace clinic::messaging
