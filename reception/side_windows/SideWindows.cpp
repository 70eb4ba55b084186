/*
 * Opens windows of other desks on the current visit line. The three SideWindow descriptions are
 * plain data for one shared path: openFor runs check, then the patient test where asked for, then
 * the hand-over, then opens the window by name. Record sheets and description files skip check;
 * the first has no guard and the second has its own. The patient must be in AppState before a
 * window is opened.
 */
#include "reception/side_windows/SideWindows.h"
#include "core/db/Database.h"
#include "core/module/NamedWindows.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"

#include <QKeySequence>

namespace clinic::reception::sidewindows {

using visit::VisitLine;

// The one description that also wants the patient on file. An insurer code of 1 falls short of 2,
// so such a line opens nothing and shows no message.
const SideWindow& prescriptionSheets() {
    static const SideWindow w{QStringLiteral("TForm_Noskhehha"),
                              {"ab_insert_noskheh", "ab_edit_noskheh", "ab_del_noskheh"},
                              msg::NoSheetRight, QStringLiteral("code_bimeh"), 2, true};
    return w;
}

const SideWindow& labOrder() {
    static const SideWindow w{QStringLiteral("TF_labratvar_paziresh"),
                              {"ab_insert_labratvar", "ab_edit_labratvar", "ab_del_labratvar"},
                              msg::NoRight, QStringLiteral("code_darman"), 1};
    return w;
}

const SideWindow& referralLetters() {
    static const SideWindow w{QStringLiteral("TF_moarefiha"),
                              {"ab_insert_Moarefi", "ab_edit_Moarefi", "ab_del_Moarefi"},
                              msg::NoRight, QStringLiteral("code_mokammel"), 2};
    return w;
}

// The order decides which message appears: a user without rights is told so even while the line is
// unsaved. The field comes last and fails quietly; with atLeast 2, a value of 1 gives Quiet and 2
// gives Open.
GateResult check(const AppState& state, const VisitLine& line, bool editing, const SideWindow& w) {
    bool allowed = false;
    // One right is enough, and an empty list of rights refuses everyone.
    for (const QString& r : w.rights) allowed = allowed || state.right(r);
    if (!allowed) return {Gate::Refused, w.noRight};
    if (editing) return {Gate::Refused, msg::SaveFirst};
    if (line.integer(w.field) < w.atLeast) return {Gate::Quiet, {}};
    return {};
}

namespace {

// The values every side window reads of the line: the patient in the shared hand-over, the
// line's code and patient as the window's arguments.
QVariantList handOverLine(AppState& state, const VisitLine& line) {
    // A line without a patient leaves the earlier choice in the shared state, yet the arguments
    // below still carry its 0.
    if (line.integer("code_bimar") != 0) state.Code_Bimar_Entekhabi = line.integer("code_bimar");
    return {line.code(), line.integer("code_bimar")};
}

}  // namespace

// False covers a shown refusal, a quiet stop and a patient not on file; only the first gives a
// message.
bool openFor(reception::admission::DeskView& v, const SideWindow& w) {
    const VisitLine& line = v.currentLine;
    const GateResult g = check(v.state(), line, v.editing, w);
    if (g.gate == Gate::Refused) report::host().message(g.message);
    if (g.gate != Gate::Open) return false;
    // The sheets are the patient's: a line whose patient is not on file opens nothing.
    if (w.patientOnFile &&
        v.db().scalar("SELECT COUNT(*) FROM bimaran WHERE code_bimar=?", {line.integer("code_bimar")}).toLongLong() == 0)
        return false;
    const QVariantList args = handOverLine(v.state(), line);
    modules::openNamedWindow(w.window, v.state(), v.parent, args);
    return true;
}

// Opens for whatever line is current, with no check of rights, saving or patient.
void openRecordSheets(reception::admission::DeskView& v) {
    const QVariantList args = handOverLine(v.state(), v.currentLine);
    modules::openNamedWindow(QStringLiteral("TF_Ghalam_Noori"), v.state(), v.parent, args);
}

bool openDescriptionFiles(reception::admission::DeskView& v) {
    const VisitLine& line = v.currentLine;
    // Both codes must be above 0, so an unsaved line or a walk-in with a negative patient code
    // gets the message.
    if (line.code() <= 0 || line.integer("code_bimar") <= 0) {
        report::host().message(msg::NoLineForDescriptions);
        return false;
    }
    AppState& s = v.state();
    // Set before the window opens and cleared as soon as the call returns, so a later search does
    // not start from this line's link code.
    s.patients.File_Tozihat_Jostejo = line.text("code_ertebat").trimmed();
    const QVariantList args = handOverLine(s, line);
    modules::openNamedWindow(QStringLiteral("TF_List_File_Tozihat"), s, v.parent, args);
    s.patients.File_Tozihat_Jostejo.clear();
    return true;
}

// Keeps the same rule as handOverLine for code 0, but builds no arguments because it opens no
// window itself.
void handOverSettlementPatient(AppState& state, const VisitLine& line) {
    if (line.integer("code_bimar") != 0) state.Code_Bimar_Entekhabi = line.integer("code_bimar");
}

void registerSideWindows() {
    // The prescription-sheet button's operation, 14th in the special operations.
    reception::admission::registerDeskMenuItem({reception::admission::deskmenus::AmaliatKhas, QStringLiteral("N115"),
                                     QStringLiteral("ورود اطلاعات نسخه"), QKeySequence(Qt::ALT | Qt::Key_N), 14,
                                     [](reception::admission::DeskView& v) { openFor(v, prescriptionSheets()); }, {}});
}

}  // namespace clinic::reception::sidewindows
