#include "reception/permanent/PermanentMarking.h"
#include "reception/admission/RoutineTag.h"
#include "reception/permanent/PermanentRows.h"
#include "core/report/ReportHost.h"
#include "core/auth/NoRight.h"

namespace clinic::permanent {

namespace texts {
QString noRight() { return clinic::noRightText(); }
QString markQuestion() { return QStringLiteral(" آيا ركوردهاي موجود ثبت دائم شوند ؟ "); }
QString unmarkQuestion() { return QStringLiteral("  آيا ركوردهاي موجود برگشت از ثبت دائم شوند ؟  "); }
QString marked() { return QStringLiteral(". كليه ركوردهاي موجود ثبت دائم شدند "); }
QString unmarked() { return QStringLiteral(". كليه ركوردهاي موجود برگشت از ثبت دائم شدند   "); }
}  // namespace texts

namespace {

using Write = int (*)(Database&, const AppState&, const visit::ListFilter&);

void writeListed(admission::DeskView& v, Write write, const QString& done) {
    {
        admission::RoutineTag tag(v.ctx);
        write(v.db(), v.state(), v.listFilter);
    }
    report::host().message(done);
    if (v.reloadList) v.reloadList();
}

bool allowedAndAsked(admission::DeskView& v, const char* right, const QString& question) {
    if (!v.state().right(right)) {
        report::host().message(texts::noRight());
        return false;
    }
    return v.ask && v.ask(question);
}

}  // namespace

void markListedRows(admission::DeskView& v) { writeListed(v, markListed, texts::marked()); }

void Mark_Rows_Permanent(admission::DeskView& v) {
    if (allowedAndAsked(v, "ab_sabt_daem_darman", texts::markQuestion())) markListedRows(v);
}

void Unmark_Rows_Permanent(admission::DeskView& v) {
    if (allowedAndAsked(v, "ab_bargasht_sabt_daem_darman", texts::unmarkQuestion()))
        writeListed(v, unmarkListed, texts::unmarked());
}

}  // namespace clinic::permanent
