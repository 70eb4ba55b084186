#pragma once
// Lines booked in one step at the admission desk: the preset behind a shortcut key for a
// walk-in patient, and a doctor's visit service for a patient chosen in the quick search
// with the doctor's row number. Each books a whole line (Tag 33: the prompts of a typed
// line are skipped) and prints its receipt.
#include "reception/admission/DeskContext.h"
#include "reception/presets/Presets.h"
#include "reception/walkin_ui/TF_bimar_sarpaei.h"
#include <QStringList>
#include <functional>

namespace clinic::reception::shortcuts {

struct Booking {
    qint64 code_morajeh = 0;   // 0: nothing booked
    QStringList messages;      // to show, in order
    bool booked() const { return code_morajeh != 0; }
};

// Shows the walk-in dialog with the preset's description; the dialog's answer.
using WalkInAsk = std::function<walkin::WalkInAnswer(const QString& description)>;

// Shortcut_Key_Paziresh: the dialog shows even for a key without a preset; a line is booked
// only for a preset and a confirmed dialog.
Booking Shortcut_Key_Paziresh(admission::DeskContext& ctx, int codeKey, const WalkInAsk& ask);

// Add_Quick_Visit: one visit of the service for the patient, with the doctor, count 1 and
// the description ".".
Booking Add_Quick_Visit(admission::DeskContext& ctx, qint64 codeBimar, const presets::QuickVisit& visit);

// Visit_By_Radif_Pezeshk: the doctor of the row number and his one visit service for the
// patient's insurer; otherwise the message and nothing booked.
Booking Visit_By_Radif_Pezeshk(admission::DeskContext& ctx, qint64 radifPezeshk, qint64 codeBimar, qint64 codeBimeh);

}  // namespace clinic::reception::shortcuts
