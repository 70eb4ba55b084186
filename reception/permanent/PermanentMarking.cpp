/*
 * Runs the bulk change of the permanent flag from the admission window. The two menu handlers
 * check the right and ask the question, then a shared routine calls the write function for that
 * direction over the window's list filter, reports and reloads the list.
 */
#include "reception/permanent/PermanentMarking.h"
#include "reception/admission/RoutineTag.h"
#include "reception/permanent/PermanentRows.h"
#include "core/report/ReportHost.h"
#include "core/auth/NoRight.h"

namespace clinic::reception::permanent {

namespace msg {
QString noRight() { return clinic::noRightText(); }
QString markQuestion() { return QStringLiteral(" آيا ركوردهاي موجود ثبت دائم شوند ؟ "); }
QString unmarkQuestion() { return QStringLiteral("  آيا ركوردهاي موجود برگشت از ثبت دائم شوند ؟  "); }
QString marked() { return QStringLiteral(". كليه ركوردهاي موجود ثبت دائم شدند "); }
QString unmarked() { return QStringLiteral(". كليه ركوردهاي موجود برگشت از ثبت دائم شدند   "); }
}  // namespace msg
namespace {

using Write = int (*)(Database&, const AppState&, const Conditions&);

// The inner block ends the tag's life before the message and the reload. If the write throws, the
// tag is still released, but neither the message nor the reload happens.
void writeListed(reception::admission::DeskView& v, Write write, const QString& done) {
    {
        reception::admission::RoutineTag tag(v.ctx);
        write(v.db(), v.state(), v.listFilter);
    }
    report::host().message(done);
    if (v.reloadList) v.reloadList();
}

bool allowedAndAsked(reception::admission::DeskView& v, const char* right, const QString& question) {
    if (!v.state().right(right)) {
        report::host().message(msg::noRight());
        return false;
    }
    // A window without an ask callback counts as a no, so nothing is marked unasked.
    return v.ask && v.ask(question);
}

}  // namespace

void markListedRows(reception::admission::DeskView& v) { writeListed(v, markListed, msg::marked()); }

void Mark_Rows_Permanent(reception::admission::DeskView& v) {
    if (allowedAndAsked(v, "ab_sabt_daem_darman", msg::markQuestion())) markListedRows(v);
}

void Unmark_Rows_Permanent(reception::admission::DeskView& v) {
    if (allowedAndAsked(v, "ab_bargasht_sabt_daem_darman", msg::unmarkQuestion()))
        writeListed(v, unmarkListed, msg::unmarked());
}

}  // namespace clinic::reception::permanent
