/*
 * Runs a chosen report operation and prepares its result for a template or a workbook. A run is
 * traced first, then executed, and its table is sorted into failed, empty or ready, with a message
 * for the first two. The result and the filter it ran with then go together into the template's
 * data, while the operation's name serves as the file name of its template and workbook.
 */
#include "core/report_launcher/ReportLaunch.h"
#include "core/export/XlsxExport.h"
#include "core/log/Trace.h"
#include "core/report/ReportTemplates.h"
#include "core/report_launcher/ReportOperations.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"

#include <QRegularExpression>

namespace clinic::reportlauncher {

LaunchOutcome runChosen(Database& db, AppState& state, const Chosen& op) {
    // A code of zero or less means nothing was chosen: the default outcome goes back with no trace
    // line and no query.
    if (op.c_permission <= 0) return {};
    // Traced before the run, so the log holds the parameters even when the run fails.
    traceRun(state, op);
    return runOperation(db, state, op);
}

void traceRun(const AppState& state, const Chosen& op) {
    if (op.c_permission <= 0) return;
    const QString br = QStringLiteral("\n\r");
    Add_Debug_Log(state, "sp_input_parameter=" + br + inputParameterText(state.filter, state.Program_Code_User));
    // This is only text for the log; the call it spells out is not made here.
    Add_Debug_Log(state, "Fill_SP(ADOSP_RO,_Exec_Pro," + QString::number(op.c_permission) +
                             ",sp_input_parameter,IntToStr(Program_Code_User))");
}

LaunchOutcome runOperation(Database& db, const AppState& state, const Chosen& op, progress::Progress& progress) {
    LaunchOutcome out;
    if (op.c_permission <= 0) return out;
    const QString br = QStringLiteral("\n\r");
    out.result = Exec_Proc(db, state, op.c_permission, state.filter, progress);
    // The failure test comes before the row count because a failure arrives as a row in the table
    // and would otherwise pass for a ready result.
    if (isFailureRow(out.result)) {
        out.kind = LaunchOutcome::Kind::Failed;
        out.message = failureText(out.result);
    } else if (out.result.rowCount() == 0) {
        out.kind = LaunchOutcome::Kind::NoRecord;
        out.message = "): No Record   " + br + br + QString::number(op.c_permission) + br + br + op.n_permission + br +
                      br + op.report_operation;
    } else {
        out.kind = LaunchOutcome::Kind::Ready;
    }
    return out;
}

bool isSafeFileName(const QString& name) {
    // Accepts words of letters, digits, underscores and hyphens in any script, parted by single
    // spaces. "Daily-2 sum" passes; an empty name, "a/b", "a.b" and a name with two spaces in a
    // row do not.
    static const QRegularExpression re(QStringLiteral("^[\\p{L}\\p{N}_-]+( [\\p{L}\\p{N}_-]+)*$"));
    return name.size() <= 100 && re.match(name).hasMatch();
}

QString unsafeNameMessage(const QString& name) {
    return QStringLiteral(" Operation name is not a file name : ") + name;
}

report::ReportData templateData(const DataTable& result, const AppState& state) {
    report::ReportData d;
    d.setList("DB_RO", result);
    report::ReportData fd;
    const ReportFilter& f = state.filter;
    // Codes 3 and 7 become "3,7"; an empty list becomes an empty text.
    auto joined = [](const QList<qint64>& l) {
        QStringList s;
        for (qint64 c : l) s << QString::number(c);
        return s.join(',');
    };
    const std::pair<const char*, QString> texts[] = {
        {"fday", f.fday}, {"tday", f.tday}, {"ftime", f.ftime}, {"ttime", f.ttime},
        {"sh_kargozini", f.sh_kargozini}, {"code_ertebat", f.code_ertebat},
        {"code_shift_str", joined(f.code_shift_list)}, {"code_bimeh_str", joined(f.code_bimeh_list)},
        {"code_bakhsh_str", joined(f.code_bakhsh_list)}, {"code_pezeshk_str", joined(f.code_pezeshk_list)},
        {"name_shift_str", f.name_shift_list.join(" - ")}, {"name_bimeh_str", f.name_bimeh_list.join(" - ")},
        {"name_bakhsh_str", f.name_bakhsh_list.join(" - ")}, {"name_pezeshk_str", f.name_pezeshk_list.join(" - ")},
    };
    for (const auto& [k, v] : texts) fd.set(QString::fromLatin1(k), v);
    const std::pair<const char*, qint64> codes[] = {
        {"code_user", f.code_user},         {"code_shift", f.code_shift},     {"code_shobeh", f.code_shobeh},
        {"code_pay", f.code_pay},           {"code_bimeh", f.code_bimeh},     {"code_bakhsh", f.code_bakhsh},
        {"code_pezeshk", f.code_pezeshk},   {"code_dastyar", f.code_dastyar}, {"code_darman", f.code_darman},
        {"code_bimar", f.code_bimar},       {"code_ranandeh", f.code_ranandeh},
        {"code_yaraneh", f.code_yaraneh},   {"code_mokammel", f.code_mokammel},
    };
    for (const auto& [k, v] : codes) fd.set(QString::fromLatin1(k), v);
    // The filter goes in as a list of one row, so a template opens it as a section just like
    // DB_RO, and the section is filled once.
    d.setList("DB_Filter", std::vector<report::ReportData>{fd});
    return d;
}

void showTemplate(const DataTable& result, const AppState& state, const QString& n_permission, bool design) {
    // When neither the template nor a shipped counterpart exists, this call only tries to create
    // the file from an empty one and shows no report; the next call finds it.
    report::FR_All_Report_Show_Design_Folder(paths::programPath(), "FR", "DR", n_permission + ".html",
                                             design ? report::FolderMode::Design : report::FolderMode::Preview,
                                             templateData(result, state));
}

QString exportWorkbook(const DataTable& result, const QString& n_permission) {
    return Export_Query_To_Xlsx_Open(result, paths::programPath(), "export", "DR", n_permission);
}

// Only builds the path and creates nothing: the name "A" gives "Temp/A/A_Location_Size.txt" under
// the program folder.
QString placeFile(const QString& name) {
    return paths::programPath() + "Temp/" + name + "/" + name + "_Location_Size.txt";
}

}  // namespace clinic::reportlauncher
