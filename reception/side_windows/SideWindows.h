#pragma once
// The admission window's side-window buttons: each opens a window of another desk on the
// current visit line (prescription sheets, laboratory order, referral letters, digital record
// sheets, description files) after its guards, in the order the desk checks them. The windows
// belong to other desks and are reached by name; what they need is handed over in AppState.
#include "reception/admission/DeskMenu.h"
#include "reception/visit/VisitLine.h"
#include "core/auth/NoRight.h"

#include <QString>
#include <QStringList>

namespace clinic::reception::sidewindows {

// One guarded side window: any one of the rights, the line saved, and a field of the line at
// least a value (a line that falls short opens nothing, silently).
struct SideWindow {
    QString window;         // the window's name
    QStringList rights;     // any one of them
    QString noRight;        // shown without any of them
    QString field;          // the line's field that must reach atLeast
    qint64 atLeast = 0;
    bool patientOnFile = false;   // the line's patient must be on file (else nothing opens)
};

const SideWindow& prescriptionSheets();   // BB_Noskheh, N115: TForm_Noskhehha
const SideWindow& labOrder();             // BB_labratvar: TF_labratvar_paziresh
const SideWindow& referralLetters();      // BB_MoarefiName: TF_moarefiha

namespace msg {
inline const QString NoSheetRight = QStringLiteral("  عدم مجوز ثبت و ويرايش نسخه ");
inline const QString NoRight = clinic::noRightText();
inline const QString SaveFirst = QStringLiteral(". ابتدا ركورد مورد نظر بايد ذخيره شود ");
inline const QString NoLineForDescriptions = QStringLiteral(" . هيچ ركوردي جهت اضافه كردن توضيحات وجود ندارد ");
}  // namespace msg

enum class Gate { Open, Refused, Quiet };
struct GateResult {
    Gate gate = Gate::Open;
    QString message;   // the refusal shown (Refused only)
};
// The guards of a side window for the line, in order: the rights, the line saved, the field.
GateResult check(const AppState& state, const reception::visit::VisitLine& line, bool editing, const SideWindow& w);

// The button: its guards (a refusal is shown), the hand-over (Code_Bimar_Entekhabi and the
// line's codes as the window's arguments) and the window. True when the window was asked for.
bool openFor(reception::admission::DeskView& v, const SideWindow& w);

// BB_Tozihat: the digital record sheets of the line's patient; the window keeps itself single.
void openRecordSheets(reception::admission::DeskView& v);

// BB_Show_Tozih: the description files of the line, searched by its link code, which is
// handed over in File_Tozihat_Jostejo only while the window is open.
bool openDescriptionFiles(reception::admission::DeskView& v);

// BB_Tasvieh: the settlement window opens on the line's patient when the line has one (a
// walk-in line leaves the patient chosen before).
void handOverSettlementPatient(AppState& state, const reception::visit::VisitLine& line);

// The desk's items of this folder (N115 in the special operations).
void registerSideWindows();

}  // namespace clinic::reception::sidewindows
