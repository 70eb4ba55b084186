#include "reception/report_templates/TemplateCommands.h"
#include "core/log/Trace.h"
#include "core/module/NamedHooks.h"
#include "reception/report_templates/Summaries.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/receipt/StraightPrint.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/statements/StatementSets.h"
#include "reception/visit/VisitListQuery.h"
#include "core/db/Database.h"
#include "core/log/SqlTextLog.h"
#include "core/log/Trace.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"
#include "core/export/XlsxExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace clinic::reception::reporttemplates {

QString noPatientMessage() { return QString::fromUtf8("  بيمار انتخاب نشده است  "); }
QString noMarkedLinesMessage() { return QString::fromUtf8("  هیچ رکورد انتخابی برای تاریخ امروز وجود ندارد "); }
QString noRecordMessage() { return QString::fromUtf8("    هيچ ركوردي در بانك پيدا نشد    "); }

namespace {

const QString kViewRight = QStringLiteral("ab_view_sarjame_darman_print");
const QString kEditRight = QStringLiteral("ab_edit_fastreport");

// Lines of one patient for a receipt: local conditions, the search's filter untouched.
Conditions receiptLines(const AppState& state, qint64 patient, bool today, bool marked) {
    Conditions f;
    f.add(QStringLiteral("m.code_bimar=?"), {patient});
    if (marked) f.add(QStringLiteral("m.select_print<>0"));
    if (today) {
        f.add(QStringLiteral("m.tarikh=?"), {state.Program_Tarikh});
        f.add(QStringLiteral("m.code_shift=?"), {state.Program_Code_Shift});
    }
    return f;
}

void setVisitLines(report::ReportData& d, const DataTable& lines) { d.setList(QStringLiteral("FR_DB_Morajeat"), lines); }

// The first five payment kinds of list 1 in its memos; the slots past the kinds stay empty.
void paymentMemos(report::ReportData& d, const DataTable& kinds) {
    for (int k = 1; k <= 5; ++k) {
        const bool there = k <= kinds.rowCount();
        d.set(QStringLiteral("M_Name_Pay_%1").arg(k), there ? kinds.value(k - 1, "Name_Pay").toString() : QString());
        d.set(QStringLiteral("M_Tedad_Pay_%1").arg(k), there ? kinds.value(k - 1, "tedad").toString() : QString());
        d.set(QStringLiteral("M_S_Bes_Pay_%1").arg(k),
              there ? Money::fromVariant(kinds.value(k - 1, "s_r_bes")).toDisplayText() : QString());
    }
}

}  // namespace

reception::search::ReportFilter reportFilter(const AppState& state) {
    if (auto last = reception::search::lastSearch(state)) return *last;
    reception::search::ReportFilter f;
    f.conditions.add(QStringLiteral("m.tarikh=?"), {state.Program_Tarikh});
    f.params.Code_User_Gozaresh = state.Program_Code_User;
    f.params.Code_Shift_Gozaresh = state.Program_Code_Shift;
    return f;
}

DataTable doctorsWorkShareOfReport(Database& db, const AppState& state) {
    const reception::search::ReportFilter f = reportFilter(state);
    return doctorsWorkShareWithLab(db, f.conditions, f.params.Tarikh_Az_Gozaresh, f.params.Tarikh_Ta_Gozaresh);
}

QString guardRefusal(const AppState& state, const reception::search::ReportFilter& filter, const TemplateGroup& g, Action a) {
    const unsigned guard = a == Action::Design ? g.designGuard : (a == Action::Target ? unsigned(None) : g.showGuard);
    const auto& p = filter.params;
    const bool range = !p.Tarikh_Az_Gozaresh.isEmpty() && !p.Tarikh_Ta_Gozaresh.isEmpty();
    const auto refused = [](const QString& text) { return text.isEmpty() ? QStringLiteral(" ") : text; };
    if ((guard & Edit) && !state.right(kEditRight)) return refused(g.editRefusal);
    if ((guard & Range) && !range) return refused(g.rangeRefusal);
    if ((guard & FromDate) && p.Tarikh_Az_Gozaresh.isEmpty()) return refused(g.rangeRefusal);
    if ((guard & User) && (!range || p.Code_User_Gozaresh == 0)) return refused(g.rangeRefusal);
    if ((guard & Dastyar) && (!range || p.Code_Dastyar_Gozaresh == 0)) return refused(g.rangeRefusal);
    if ((guard & View) && !state.right(kViewRight)) return refused(g.viewRefusal);
    return {};
}

bool isList(const TemplateGroup& g) {
    return g.data == GroupData::List || g.data == GroupData::List1 || g.data == GroupData::List9;
}

report::ReportData groupData(Database& db, const AppState& state, const CurrentRow& row, const TemplateGroup& g,
                             QString* refusal) {
    reception::search::ReportFilter filter = reportFilter(state);
    const auto& p = filter.params;
    auto refuse = [&](const QString& text) {
        if (refusal) *refusal = text;
    };
    const bool list = isList(g);
    report::ReportData d = commonData(db, state, filter, row);
    if (!p.Tarikh_Az_Gozaresh.isEmpty() || !list)
        d.set(QStringLiteral("Tarikh_Az_Gozaresh"), p.Tarikh_Az_Gozaresh);
    else   // a list without a from-date reads the working date, for this report only
        d.set(QStringLiteral("Tarikh_Az_Gozaresh"), state.Program_Tarikh_Shift);
    d.set(QStringLiteral("Tarikh_Ta_Gozaresh"), p.Tarikh_Ta_Gozaresh);

    switch (g.data) {
    case GroupData::TodayReceipt:
    case GroupData::TodayMarkedReceipt:
    case GroupData::AllMarkedReceipt: {
        // A receipt prints lines as stored: the line being typed is saved first.
        if (row.editing) {
            refuse(reception::admission::msg::SaveBeforePrint);
            break;
        }
        const bool all = g.data == GroupData::AllMarkedReceipt;
        const qint64 patient = all ? row.code_bimar : row.deskPatient;
        // A walk-in's line carries his negative code: only "no patient" is refused.
        if (patient == 0) {
            refuse(noPatientMessage());
            break;
        }
        const DataTable lines = visitLines(db, receiptLines(state, patient, !all, g.data != GroupData::TodayReceipt),
                                           QStringLiteral("m.tarikh, m.code_morajeh"));
        setVisitLines(d, lines);
        if (lines.rowCount() == 0) {
            refuse(g.data == GroupData::TodayReceipt ? noRecordMessage() : noMarkedLinesMessage());
            break;
        }
        reception::balance::Update_Bedehi_Bimar(db, patient);
        d.setList(QStringLiteral("DB_1_Bimar"), patientRow(db, patient));
        break;
    }
    case GroupData::PrescriptionSheet:
        if (row.code_bimar > 0) {
            reception::balance::Update_Bedehi_Bimar(db, row.code_bimar);
            d.setList(QStringLiteral("DB_1_Bimar"), patientRow(db, row.code_bimar));
        }
        break;
    case GroupData::List1:
        paymentMemos(d, paymentKinds(db, filter.conditions));
        break;
    case GroupData::List9: {
        d.setList(QStringLiteral("FR_DB_One_Pezeshk"), doctorRow(db, p.Code_Pezeshk_Gozaresh));
        Add_Debug_Log(state, " Selected_Code_Pezeshk_search : " + QString::number(p.Code_Pezeshk_Gozaresh));
        // The lines the desk shows (the same FR_DB_Morajeat the list prints), the last
        // search's only when asked from elsewhere.
        const qint64 listed = row.deskList ? reception::visit::listCount(db, *row.deskList)
                              : filter.isEmpty() ? 0
                                                 : reception::visit::listCount(db, filter.conditions);
        Add_Debug_Log(state, " Table Morajeat Record Count :  " + QString::number(listed));
        if (listed == 0) refuse(noRecordMessage());
        break;
    }
    case GroupData::Summary: {
        const auto s = Summary(g.summary);
        QString statement;
        const DataTable t = summary(db, filter.conditions, s, &statement);
        // The users' summary keeps its statement for the developer while the debug switch is on.
        if (s == Summary::User && state.Program_Debug) {
            Save_Sql_Text_File(statement);
            Add_Record_Sql_Text_Log(db, statement);
        }
        d.setList(dataSetName(s), t);
        if (s == Summary::Dastyar && t.rowCount() == 0) refuse(noRecordMessage());
        break;
    }
    case GroupData::DoctorsWorkShare:
        d.setList(QStringLiteral("DB_Karkerd_pezeshk"), doctorsWorkShareOfReport(db, state));
        break;
    case GroupData::UserShifts:
    case GroupData::DastyarShifts: {
        const bool user = g.data == GroupData::UserShifts;
        d.setList(QStringLiteral("DB_Tarikh_Shift"),
                  shiftTable(db, p.Tarikh_Az_Gozaresh, p.Tarikh_Ta_Gozaresh,
                             user ? ShiftPerson::User : ShiftPerson::Dastyar,
                             user ? p.Code_User_Gozaresh : p.Code_Dastyar_Gozaresh));
        break;
    }
    case GroupData::DoctorsByPayKind:
    case GroupData::DailyServiceCounts:
    case GroupData::DatesByPayKind:
    case GroupData::DayPayKinds:
    case GroupData::ClosingStatement:
    case GroupData::PatientBalances:
        // The two per-day statements name themselves and their dates in the trace before
        // their statement runs.
        if (g.data == GroupData::DayPayKinds)
            Add_Debug_Log(state, "sarjame_noa_pardakhti_rokesh_sanad(" + p.Tarikh_Az_Gozaresh + ")");
        else if (g.data == GroupData::DailyServiceCounts)
            Add_Debug_Log(state, "S_tedad_r_darman_dar_har_roz(" + p.Tarikh_Az_Gozaresh + "," + p.Tarikh_Ta_Gozaresh + ")");
        if (const QString none = reception::statements::addStatement(db, filter, g.data, d); !none.isEmpty()) refuse(none);
        break;
    case GroupData::List:
        break;
    }
    return d;
}

QString offerDateWorkbook(Database& db, const AppState& state, const Ask& ask) {
    if (!ask || !ask(QString::fromUtf8(" خروجی اگسل تهیه شود  "))) return {};
    report::host().message(QString::fromUtf8("  جهت تهیه فایل اگسل لطفا منتظر بمانید  "));
    return Export_Query_To_Xlsx_Open(summary(db, reportFilter(state).conditions, Summary::Tarikh), paths::programPath(),
                                     QStringLiteral("Export"), QStringLiteral("Morajeat_Manual"),
                                     QStringLiteral("_Sarjame_Tarikh_Morajeat_"));
}

Result runGroup(Database& db, AppState& state, const CurrentRow& row, int groupNumber, Action a, const Ask& ask,
                const std::function<void()>& debtsUpdated) {
    const TemplateGroup* g = groupByNumber(groupNumber);
    if (!g) return Result::Nothing;
    if (a == Action::Target) {
        if (g->target != TargetKind::Folder) return Result::Nothing;
        // The user's copy is the one edited: a shipped template is copied there first so the
        // folder holds a file to edit. Nothing else is made, and only a few items name the file.
        const QString user = report::userCopyPath(g->relative);
        const QString shipped = report::shippedPath(g->relative);
        if (!QFileInfo::exists(user) && QFileInfo::exists(shipped)) {
            QDir().mkpath(QFileInfo(user).absolutePath());
            QFile::copy(shipped, user);
            QFile::setPermissions(user, QFile::permissions(user) | QFileDevice::WriteOwner);
        }
        report::host().openFolder(QFileInfo(user).absolutePath());
        switch (targetNote(g->number)) {
        case TargetNote::FileName: report::host().message(QFileInfo(user).fileName()); break;
        case TargetNote::Path:
            report::host().message(QDir::toNativeSeparators(QDir(paths::programPath()).relativeFilePath(user)));
            break;
        case TargetNote::None: break;
        }
        return QFileInfo::exists(user) ? Result::FolderShown : Result::Missing;
    }
    if (a == Action::Print && !g->canPrint) return Result::Nothing;
    const QString path = report::templatePath(g->relative);
    // The assistants' summary and list 9 trace their start and end with the template's path;
    // the summary starts before its right is asked (and a refusal ends it without the end).
    const bool traced = g->data == GroupData::List9 || (g->data == GroupData::Summary && Summary(g->summary) == Summary::Dastyar);
    if (traced && g->data != GroupData::List9) Add_Debug_Log(state, "Begin " + path);
    if (const QString no = guardRefusal(state, reportFilter(state), *g, a); !no.isEmpty()) {
        if (!no.trimmed().isEmpty()) report::host().message(no);
        return Result::Refused;
    }
    if (traced && g->data == GroupData::List9) Add_Debug_Log(state, "Begin " + path);
    struct EndTrace {
        const AppState& state;
        QString text;
        ~EndTrace() { if (!text.isEmpty()) Add_Debug_Log(state, text); }
    } endTrace{state, traced ? "End " + path : QString()};
    if (g->data == GroupData::AllMarkedReceipt && !row.editing)
        Add_Debug_Log(state, "FR_ghabz_All_darmanhay_select_print_bimar(" + QString::number(row.code_bimar) + "," +
                                 g->relative + "," + QString::number(a == Action::Design ? 3 : 2));
    const bool own = g->missing == Missing::ThereIsNoFile;
    // The editor of a group with a report of its own opens without building the data first
    // when there is no template to edit.
    auto missing = [&] {
        report::host().message((own ? QStringLiteral(" There is no file  :  ") : QStringLiteral(" No File : ")) + path);
        return Result::Missing;
    };
    if (a == Action::Design && own && !QFileInfo::exists(path)) return missing();
    // A long summary asks for patience first; an own report's editor builds no data.
    // It is asked whether or not the template is there: the missing file is told after it.
    if (!g->wait.isEmpty() && !(a == Action::Design && own)) report::host().message(g->wait);
    // A list's Show brings the patients' debt up to date first when the search asked for it,
    // and the desk then rereads its list (the editor changes no figure).
    if (a == Action::Show && isList(*g)) {
        const auto& p = reportFilter(state).params;
        if (p.Update_Bedehi_Roz_Gozaresh) {
            reception::balance::update_bedehi_roz_bimaran(db, p.Tarikh_Az_Gozaresh.isEmpty() ? state.Program_Tarikh_Shift
                                                                                              : p.Tarikh_Az_Gozaresh);
            Add_Debug_Log(state, QStringLiteral("update_bedehi_roz_bimaran"));
            if (debtsUpdated) debtsUpdated();
        }
    }
    QString refusal;
    // A walk-in's negative code prints every receipt; only the editor of today's receipt
    // still refuses it, as it is laid out on a filed patient's receipt.
    if (a == Action::Design && g->data == GroupData::TodayReceipt && !row.editing && row.deskPatient < 0) {
        report::host().message(noPatientMessage());
        return Result::Refused;
    }
    const report::ReportData data = groupData(db, state, row, *g, &refusal);
    // A group's own empty data stops Show and Print; Design of a shared template stops too,
    // as it builds the same data, while a group's own report still opens in the editor.
    if (!refusal.isEmpty() && !(a == Action::Design && own)) {
        report::host().message(refusal);
        return Result::Refused;
    }
    // The doctors' work share goes on, shown or not, to offer its copy in the desktop database.
    auto offerDesktopCopy = [&] {
        if (a == Action::Show && g->data == GroupData::DoctorsWorkShare)
            modules::callHook(QStringLiteral("Export_Access_Karkerd_Pezeshk"), state, {});
    };
    if (!QFileInfo::exists(path)) {
        const Result r = missing();
        // The summary was built all the same, so its workbook is still offered.
        if (a == Action::Show && g->workbook) offerDateWorkbook(db, state, ask);
        offerDesktopCopy();
        return r;
    }
    if (a == Action::Design) {
        report::FR_All_Report_Show_Design(path, report::ShowMode::Design, data);
        return Result::Designed;
    }
    if (a == Action::Show) {
        const auto out = report::FR_All_Report_Show_Design(path, report::ShowMode::Preview, data);
        const bool shown = out == report::Outcome::Printed || out == report::Outcome::Previewed;
        if (shown && g->workbook) offerDateWorkbook(db, state, ask);
        offerDesktopCopy();
        return shown ? Result::Shown : Result::Missing;
    }
    return reception::receipt::printStraight(report::renderFile(path, data), QFileInfo(path).completeBaseName(),
                                  reception::receipt::msg::ReportKeptAsPdf)
               ? Result::Printed
               : Result::Missing;
}

}  // namespace clinic::reception::reporttemplates
