/*
 * Keeps the launcher's operations in one map keyed by their number and runs one of them on
 * request. Registration fills the map under a mutex; Exec_Proc looks the number up, checks the
 * user's right and the filter's codes, then calls the stored function. Refusals come back as
 * ordinary one-row tables, which isFailureRow recognises and failureText turns into words.
 */
#include "core/report_launcher/ReportOperations.h"
#include "core/report_launcher/ReportGrants.h"
#include "core/report_launcher/VisitFilter.h"
#include "core/state/AppState.h"

#include <QMap>
#include <QMutex>

namespace clinic::reportlauncher {

namespace {
QMutex g_mutex;
// Built on first use, so an early registration finds the map ready. Callers hold g_mutex while
// they touch it.
QMap<qint64, ReportOperation>& table() {
    static QMap<qint64, ReportOperation> ops;
    return ops;
}

QString codes(const QList<qint64>& list) {
    QStringList out;
    for (qint64 c : list) out << QString::number(c);
    return out.join(',');
}
}  // namespace

void registerOperation(ReportOperation op) {
    QMutexLocker lock(&g_mutex);
    // A second registration under the same number replaces the first.
    table().insert(op.c_permission, std::move(op));
}

const ReportOperation* findOperation(qint64 code) {
    QMutexLocker lock(&g_mutex);
    auto it = table().constFind(code);
    // The pointer leads to the registry's own entry, not a copy, so it lasts only while that entry
    // is neither replaced nor cleared.
    return it == table().constEnd() ? nullptr : &it.value();
}

std::vector<ReportOperation> registeredOperations() {
    QMutexLocker lock(&g_mutex);
    return {table().cbegin(), table().cend()};
}

void clearOperations() {
    QMutexLocker lock(&g_mutex);
    table().clear();
}

DataTable Exec_Proc(Database& db, const AppState& state, qint64 code, const ReportFilter& filter,
                    progress::Progress& progress) {
    // The list is answered before the registry is asked, so 2225 needs no entry there.
    if (code == kPermissionList) return permittedOperations(db, state);
    const ReportOperation* op = findOperation(code);
    if (!op) return failureTable(0, QStringLiteral("Unknown operation"), QString::number(code));
    if (!mayRun(db, state, code)) return failureTable(0, QStringLiteral("No Permission"), QString::number(code));
    requireCodes(filter);
    // The mutex is already released here, so a long operation does not block other lookups.
    return op->run(db, state, filter, progress);
}

DataTable failureTable(int result, const QString& message, const QString& param) {
    DataTable t({"s_result", "s_message", "s_param"});
    t.addRow({result, message, param});
    return t;
}

bool isFailureRow(const DataTable& t) {
    if (t.rowCount() != 1 || t.fields() != QStringList{"s_result", "s_message", "s_param"}) return false;
    bool ok = false;
    const int result = t.row(0).at(0).toString().trimmed().toInt(&ok);
    // Text that is no number is not a failure: "0" and " -3 " count, "1" and "abc" do not.
    return ok && result < 1;
}

QString failureText(const DataTable& t) {
    const QString br = QStringLiteral("\n\r");
    return "s_result=" + plainText(t.value(0, "s_result")) + br + "s_message=" + plainText(t.value(0, "s_message")) +
           br + "s_param=" + plainText(t.value(0, "s_param")) + br;
}

QString inputParameterText(const ReportFilter& f, qint64 codeUser) {
    // A code of 0 means not chosen and is written as ''; the user's number at the end is written
    // even when 0.
    auto n = [](qint64 v) { return v == 0 ? QString() : QString::number(v); };
    const QStringList values = {
        f.fday, f.tday, f.ftime, f.ttime, n(f.code_user), n(f.code_shift), n(f.code_shobeh), n(f.code_pay),
        n(f.code_bimeh), n(f.code_bakhsh), n(f.code_pezeshk), n(f.code_dastyar), n(f.code_darman), n(f.code_bimar),
        n(f.code_ranandeh), n(f.code_yaraneh), n(f.code_mokammel), f.sh_kargozini, f.code_ertebat,
        codes(f.code_shift_list), codes(f.code_bimeh_list), codes(f.code_bakhsh_list), codes(f.code_pezeshk_list),
        QString::number(codeUser)};
    QStringList quoted;
    for (const QString& v : values) quoted << "'" + v + "'";
    return quoted.join(',');
}

}  // namespace clinic::reportlauncher
