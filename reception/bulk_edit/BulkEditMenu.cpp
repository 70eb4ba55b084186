/*
 * Offers three commands that change or delete all the lines the desk currently lists. Each asks
 * the user first, then works through runListed, which handles a stale row and reloads the list.
 * The lines are chosen by the view's listFilter, so what the filter covers is what gets changed.
 */
#include "reception/bulk_edit/BulkEditMenu.h"
#include "reception/bulk_edit/ListedVisits.h"
#include "reception/visit/VisitStore.h"
#include "core/report/ReportHost.h"

namespace clinic::reception::bulkedit {

namespace msg {
QString editQuestion(qint64 percent) {
    return QStringLiteral("   کلیه پرداختی رکوردها با  ") + QString::number(percent) +
           QStringLiteral("   درصد اصلاح شود ؟   ");
}
QString deleteAllQuestion() { return QStringLiteral(" آیا کلیه رکوردها حذف شوند ؟ "); }
QString deleteMarkedQuestion() { return QStringLiteral(" آیا رکوردهای مارک شده حذف شوند ؟ "); }
QString refused(int lines) {
    return QStringLiteral(" تعداد ") + QString::number(lines) + QStringLiteral(" رکورد به علت عدم مجوز حذف نشد ");
}
}  // namespace msg
namespace {

bool adminAsked(reception::admission::DeskView& v, const QString& question) {
    // Tested in this order, so a user without the admin right never sees the question. A view with
    // no ask callback counts as a refusal.
    return v.state().right("admin") && v.ask && v.ask(question);
}

// The command runs whole or not at all; a line changed on another desk meanwhile stops it.
template <typename Work>
void runListed(reception::admission::DeskView& v, Work work) {
    // Only StaleRowError is handled here; any other exception goes on to the caller, and the list
    // is not reloaded.
    try {
        work();
    } catch (const StaleRowError&) {
        report::host().message(reception::visit::staleRowMessage());
        return;
    }
    if (v.reloadList) v.reloadList();
}

void deleteListedRows(reception::admission::DeskView& v, bool markedOnly) {
    runListed(v, [&] {
        // Notices follow the deletion, so a stale row thrown from it skips them and shows only its
        // own message.
        const DeleteOutcome out = deleteListed(v.ctx, v.listFilter, markedOnly);
        for (const QString& n : out.notices) report::host().message(n);
        if (out.refused > 0) report::host().message(msg::refused(out.refused));
    });
}

}  // namespace

void Edit_All_R_Bes(reception::admission::DeskView& v) {
    // Read once, so the percentage the user confirms is the one applied.
    const qint64 percent = searchPercent(v.state());
    if (!adminAsked(v, msg::editQuestion(percent))) return;
    runListed(v, [&] { editPaidAmounts(v.ctx, v.listFilter, percent); });
}

void Delete_All_Morajeat(reception::admission::DeskView& v) {
    if (adminAsked(v, msg::deleteAllQuestion())) deleteListedRows(v, false);
}

void Del_Marked_Morajeat(reception::admission::DeskView& v) {
    if (adminAsked(v, msg::deleteMarkedQuestion())) deleteListedRows(v, true);
}

void registerBulkEdit() {
    using reception::admission::registerDeskMenuItem;
    // All three entries share this menu and call their command with the desk view.
    const char* menu = reception::admission::deskmenus::ChangeAll;
    registerDeskMenuItem({menu, "n_Edit_all_r_bes", QStringLiteral("اصلاح کلیه پرداختی ها"), {}, 1, Edit_All_R_Bes, {}});
    registerDeskMenuItem({menu, "n_delet_all_record", QStringLiteral("حذف کلیه رکوردها"), {}, 2, Delete_All_Morajeat, {}});
    registerDeskMenuItem({menu, "N_Delete_Marke_Record", QStringLiteral("حذف رکوردهای  انتخابی"), {}, 3,
                          Del_Marked_Morajeat, {}});
}

}  // namespace clinic::reception::bulkedit
