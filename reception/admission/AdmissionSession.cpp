/*
 * Lets code outside the admission window read, edit or append visit lines through the open desk.
 * The reading functions answer empty when no desk is open. The writing ones start at readyDesk,
 * work on a copy of the line and hand it to post, and the desk hears of the write through
 * lineWrittenElsewhere only after post has returned. Refusals met on the way are thrown as
 * AdmissionRefused, so a caller that gets a line back knows it was written.
 */
#include "reception/admission/AdmissionSession.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/admission/AdmissionServices.h"
#include "reception/admission/RoutineTag.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/admission/TariffFill.h"
#include "reception/admission/VisitEditDelete.h"
#include "reception/admission/VisitSave.h"

namespace clinic::reception::admission {

using visit::VisitLine;

// what() carries the text as UTF-8; the QString is kept beside it so that message() gives the
// desk's wording without converting back.
AdmissionRefused::AdmissionRefused(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

namespace session {

QString noDeskMessage() { return QStringLiteral(" پنجره پذيرش باز نيست "); }
QString noCurrentLineMessage() { return QStringLiteral(" ركورد جاري پذيرش انتخاب نشده است "); }

namespace {

// The open desk, free to take a line: not typing or editing one of its own.
TF_Paziresh& readyDesk() {
    TF_Paziresh* desk = TF_Paziresh::openDesk();
    if (!desk) throw AdmissionRefused(noDeskMessage());
    if (desk->mode() != TF_Paziresh::Mode::Browse) throw AdmissionRefused(msg::SaveCurrentFirst);
    return *desk;
}

// Posts the line as the desk posts a row: the before-post refusals hold for every writer,
// whatever the Tag; the line passed in is left as it was when the post is refused.
SaveOutcome post(DeskContext& ctx, VisitLine& line, bool inserting, const AlongsideWrite& alongside = {}) {
    if (const QString r = beforePostRefusal(ctx, line); !r.isEmpty()) throw AdmissionRefused(r);
    // The copy takes whatever writeLine fills in. The caller's line receives it only after the
    // saved() check, which neither an exception nor a refusal gets past.
    VisitLine attempt = line;
    SaveOutcome o;
    try {
        o = writeLine(ctx, attempt, inserting, alongside);
    } catch (const StaleRowError& e) {
        // A stale row becomes the same exception as a refusal, so callers have one type to catch.
        // Other exceptions, such as an AdmissionRefused thrown by alongside, pass through
        // unchanged.
        throw AdmissionRefused(e.message());
    }
    if (!o.saved()) throw AdmissionRefused(o.message);
    line = attempt;
    return o;
}

// The hash compares its keys by exact case, so a plain lookup of "r_azad" would miss "R_Azad";
// hence the scan over the keys.
bool hasColumn(const QVariantHash& values, const QString& column) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

std::optional<VisitLine> currentLine() {
    TF_Paziresh* desk = TF_Paziresh::openDesk();
    if (!desk || desk->currentLine().code() == 0) return std::nullopt;
    return desk->currentLine();
}

std::optional<VisitLine> typingLine() {
    TF_Paziresh* desk = TF_Paziresh::openDesk();
    return desk ? desk->typingLine() : std::nullopt;
}

bool setTypingDescription(const QString& text) {
    TF_Paziresh* desk = TF_Paziresh::openDesk();
    return desk && desk->setTypingColumn(QStringLiteral("sharh_darman"), text);
}

VisitLine editCurrent(const std::function<void(VisitLine&)>& fn, bool silent) {
    TF_Paziresh& desk = readyDesk();
    if (desk.currentLine().code() == 0) throw AdmissionRefused(noCurrentLineMessage());
    VisitLine line = desk.currentLine();
    fn(line);
    DeskContext& ctx = desk.context();
    SaveOutcome o;
    {
        // quiet ends with this block, also when post throws, so the tag covers the write alone.
        // The desk's own follow-up is told separately through the silent argument.
        std::optional<RoutineTag> quiet;
        if (silent) quiet.emplace(ctx);
        o = post(ctx, line, false);
    }
    desk.lineWrittenElsewhere(line, o, silent);
    return line;
}

VisitLine appendLine(const QVariantHash& values) { return appendLine(values, {}); }

VisitLine appendLine(const QVariantHash& values, const AlongsideWrite& alongside) {
    TF_Paziresh& desk = readyDesk();
    DeskContext& ctx = desk.context();
    if (const QString r = canInsert(ctx); !r.isEmpty()) throw AdmissionRefused(r);
    VisitLine line = newLine(ctx, values.value("code_bimar").toLongLong(), {});
    // A QVariantHash has no defined order, so the result must not depend on one column being set
    // before another.
    for (auto it = values.cbegin(); it != values.cend(); ++it) line.set(it.key(), it.value());
    // The presence of the key decides, not its value: a caller passing r_azad as 0 keeps that 0,
    // while one leaving it out gets the tariff price.
    if (line.integer("code_darman") > 0 && !hasColumn(values, "r_azad")) {
        if (const QString m = services().tariffFill(ctx, line, true); !m.isEmpty()) throw AdmissionRefused(m);
        Mohasebe_R_Bed(ctx, line, true);
    }
    const SaveOutcome o = post(ctx, line, true, alongside);
    desk.lineWrittenElsewhere(line, o, false);
    return line;
}

}  // namespace session
}  // namespace clinic::reception::admission
