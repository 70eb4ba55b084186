// The attendance window's list commands: search, time-clock import, workbook export,
// the printed list and the commands the work lists answer.
#include "core/export/DataTable.h"
#include "core/date/StoredDate.h"
#include "core/display/DateBox.h"
#include "core/export/XlsxExport.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/report/FixedLayout.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"
#include "staff/attendance/AttendanceRights.h"
#include "staff/attendance/AttendanceSearch.h"
#include "staff/attendance/AttendanceWindowHooks.h"
#include "staff/attendance/ClockImport.h"
#include "staff/attendance_ui/AttendanceColumns.h"
#include "staff/attendance_ui/TF_Vorod_Va_Khoroj.h"
#include "core/text/NumberInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace clinic::staff {

using namespace staff::attendance;

namespace {

// The grid's columns and the remark.
DataTable listTable(const Rows& rows) {
    const QStringList fields = listFields() << QStringLiteral("sharh");
    DataTable t(fields);
    for (const Row& r : rows) {
        QVariantList values;
        for (const QString& f : fields) values << r.value(f);
        t.addRow(values);
    }
    return t;
}

}  // namespace

void TF_Vorod_Va_Khoroj::searchRows() {
    if (!may(m_state, Action::Search)) return tell(refusalText(Action::Search));
    SearchFilter f;
    f.from = date::stored(E_Az_Tarikh->text());
    f.to = date::stored(E_Ta_Tarikh->text());
    f.person = E_Code_Person->text();
    f.kind = DBLCB_Code_Noa_In_Out->currentData().toInt();
    f.sharh = E_Sharh->text();
    bool read = false;
    guarded([&] {
        m_rows = search(*m_state.db, m_state, f);
        read = true;
    });
    if (!read) return;
    // The same search again after every store, until another list replaces it.
    m_reload = [this, f] { return search(*m_state.db, m_state, f); };
    fillGrid();
    selectRowOfId(0);
    showCurrent();
    setWindowTitle(QStringLiteral(" تعداد رکورد  ") + QString::number(m_rows.size()));
}

void TF_Vorod_Va_Khoroj::importClockFile() {
    // The file's rows are added as movements: the right first, before the file is chosen.
    if (!may(m_state, Action::Add)) return tell(refusalText(Action::Add));
    const QString file = chooseFile(QStringLiteral("Text files (*.txt)|*.txt"));
    if (!file.isEmpty()) {
        QStringList lines;
        bool read = false;
        guarded([&] {
            lines = clockFileLines(readClockFile(file));
            read = true;
        });
        if (!read) return;
        M_Import->setPlainText(lines.join('\n'));
        M_Import->show();
        ClockImportResult result;
        bool done = false;
        guarded([&] {
            result = importClockLines(*m_state.db, m_state, lines, m_kind);
            done = true;
        });
        M_Import->hide();
        // Nothing of the file was written: no word of success.
        if (!done) return;
        if (!result.skipped.empty())
            tell(QStringLiteral(" سطرهاي زير خوانده نشد و ثبت نشد : \n") + skippedReport(result).join('\n'));
        reload();
    }
    tell(QStringLiteral(" . دريافت انجام شد "));
}

void TF_Vorod_Va_Khoroj::exportList() {
    if (!may(m_state, Action::Export)) return tell(refusalText(Action::Export));
    tell(QStringLiteral("  جهت تهیه فایل اگسل لطفا منتظر بمانید  "));
    Export_Query_To_Xlsx_Open(listTable(m_rows), m_state.Program_Path, QStringLiteral("Export"),
                              QStringLiteral("In_Out_Person"), QStringLiteral("_In_Out_Person_"));
}

void TF_Vorod_Va_Khoroj::printList() {
    report::FixedLayout l;
    l.title = QStringLiteral("گزارش ورود و خروج");
    l.columns = {report::rowNumberColumn(), {"tarikh", QStringLiteral("تاريخ")}, {"saat", QStringLiteral("ساعت")},
                 {"name_noa_in_out", QStringLiteral("نوع")}, {"name_person", QStringLiteral("نام پرسنل"), {}, false, 3}};
    l.totalsLine = false;
    report::host().preview(report::renderLayout(l, listTable(m_rows)));
}

void TF_Vorod_Va_Khoroj::runListCommand(const QString& name) {
    QVariantMap context;
    context[hooks::From] = date::stored(E_Az_Tarikh->text());
    context[hooks::To] = date::stored(E_Ta_Tarikh->text());
    // A person code typed with letters is refused as the search refuses it, never read as 0
    // (which the lists take as "every person").
    bool readable = false;
    guarded([&] {
        context[hooks::SearchPerson] =
            clinic::text::readInteger(E_Code_Person->text().trimmed(), QStringLiteral("كد پرسنلي"), 0, "code_person");
        readable = true;
    });
    if (!readable) return;
    const Row* row = DBG_In_Out->currentRow() >= 0 && DBG_In_Out->currentRow() < int(m_rows.size())
                         ? &m_rows[size_t(DBG_In_Out->currentRow())] : nullptr;
    context[hooks::RowId] = row ? row->integer("id") : 0;
    context[hooks::RowPerson] = row ? row->integer("code_person") : 0;
    context[hooks::RowTarikh] = row ? row->text("tarikh") : QString();
    context[hooks::WithOvertime] = ChB_Mohasebe_Ezafeh_Kasr_Kar->isChecked();
    bool found = false;
    QVariant changed;
    guarded([&] {
        changed = modules::callHook(name, m_state, {QVariant::fromValue<QObject*>(this), context}, &found);
    });
    if (!found) return tell(modules::windowNotAvailableText(name));
    if (!changed.toBool()) return;
    // A repair works on the range and person of the search boxes: the list shows them, so
    // the rows it added are in sight (the list of the working date may hold none of them).
    static const QStringList repairs{"N2", "N71", "N61", "N62", "N3"};
    if (name == QLatin1String("N_Eslah_Vorod_Khoroj")) {
        // The turned movements of the range and person, whatever the kind and remark boxes hold.
        const QString from = context[hooks::From].toString(), to = context[hooks::To].toString();
        const qint64 person = context[hooks::SearchPerson].toLongLong();
        showList([this, from, to, person] { return rangeList(*m_state.db, from, to, person); });
    } else if (repairs.contains(name)) searchRows();
    else reload();
}

}  // namespace clinic::staff
