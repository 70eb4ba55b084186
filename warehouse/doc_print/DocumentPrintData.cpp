#include "warehouse/doc_print/DocumentPrintData.h"
#include "core/date/DateText.h"
#include "core/export/DataTable.h"
#include "warehouse/doc_print/SignaturePicture.h"

#include "core/time/Clock.h"

namespace clinic::warehouse {

Money partyLedgerBalance(Database& db, const QString& codeTafzil) {
    const QString code = codeTafzil.trimmed();
    if (code.isEmpty()) return {};
    return Money::fromVariant(
        db.scalar("select coalesce(sum(bes - bed), 0) from hesab where code_tafzil = ?", {code}));
}

namespace {
// The field names the templates use, as the tables declare them; PostgreSQL hands every
// name back in lower case, so a user template reads the same names on both engines.
const QStringList kHeaderFields = {
    "ID_Anbar_Hdr", "Num_Anbar_Hdr", "Tarikh", "Code_Noa_Anbar", "Jam", "Ezaf", "Kasr", "Kol", "Sharh",
    "Code_User_Insert", "Insert_Time", "Code_User_Edit", "Edit_Time", "Code_Anbar", "Name_Anbar", "Code_Tafzil",
    "Name_Moshtari", "name_user_insert", "name_user_edit", "code_pa", "code_pb", "sh_h", "name_pa", "name_pb",
    "code_sabt", "Name_Noa_Anbar", "Onvan_Anbar", "Taraf_Moghabel"};
const QStringList kLineFields = {
    "ID_Anbar_Itm", "ID_Anbar_Hdr", "Num_Anbar_Hdr", "Code_Tafzil", "Tarikh", "Code_Anbar", "Code_Noa_Anbar",
    "code_pa", "code_pb", "sh_h", "radif", "Code_Kala", "Code_Unit", "qin", "qout", "Fi", "Jam", "sh_bar", "Sharh",
    "Code_User_Insert", "Insert_Time", "Code_User_Edit", "Edit_Time", "kardex", "mandeh", "Exp_Tarikh",
    "code_goroh_kala", "code_tabagheh_kala", "code_noa_kala", "code_sabt", "name_kala", "name_unit", "mojodi"};

DataTable reportTable(const Rows& rows, const QStringList& names, const QStringList& money) {
    const DataTable read = DataTable::fromRows(rows, names);
    QStringList fields = read.fields();
    for (QString& f : fields)
        for (const QString& n : names)
            if (f.compare(n, Qt::CaseInsensitive) == 0) f = n;
    DataTable t(fields);
    for (const QVariantList& r : read.rows()) t.addRow(r);
    for (const QString& f : money) t.setMoneyField(f);
    return t;
}
}  // namespace

report::ReportData documentReportData(Database& db, qint64 id, int direction) {
    const Rows header = db.rows(
        "select h.*, a.Name_Anbar,"
        " (select max(m.name_moshtari) from moshtari m where m.code_tafzil = h.Code_Tafzil) as Name_Moshtari,"
        " ui.name_user as name_user_insert, ue.name_user as name_user_edit, pa.name_pa, pb.name_pb,"
        " k.Name_Noa_Anbar, k.Onvan_Anbar, k.Taraf_Moghabel"
        " from Anbar_Hdr h"
        " left join anbar a on a.code_anber = h.Code_Anbar"
        " left join users ui on ui.code_user = h.Code_User_Insert"
        " left join users ue on cast(ue.code_user as varchar(10)) = h.Code_User_Edit"
        " left join anbar_pa pa on pa.code_pa = h.code_pa"
        " left join anbar_pb pb on pb.code_pb = h.code_pb"
        " left join noa_anbar k on k.Code_Noa_Anbar = h.Code_Noa_Anbar"
        " where h.ID_Anbar_Hdr = ?",
        {id});
    const Rows lines = db.rows(
        "select i.*, g.name_kala, u.name_unit, g.mojodi from anbar_itm i"
        " left join kala g on g.code_kala = i.Code_Kala"
        " left join unit u on u.code_unit = i.Code_Unit"
        " where i.ID_Anbar_Hdr = ? order by i.radif",
        {id});
    const Row sums = db.first("select coalesce(sum(qin), 0) as s_qin, coalesce(sum(qout), 0) as s_qout"
                              " from anbar_itm where ID_Anbar_Hdr = ?", {id});

    report::ReportData d;
    d.set("onvan", db.scalar("select onvan from setting").toString());
    const Row h = header.empty() ? Row() : header.front();
    d.set("Name_Noa_Anbar", h.text("Name_Noa_Anbar"));
    d.set("Onvan_Anbar", h.text("Onvan_Anbar"));
    d.set("Taraf_Moghabel", h.text("Taraf_Moghabel"));
    d.setFlag("show_anbar", !h.text("Onvan_Anbar").trimmed().isEmpty());
    d.setFlag("show_taraf", !h.text("Taraf_Moghabel").trimmed().isEmpty());
    d.setFlag("show_qin", direction != 2);
    d.setFlag("show_qout", direction != 1);
    d.setList("DB_Anbar_Hdr", reportTable(header, kHeaderFields, {"Jam", "Ezaf", "Kasr", "Kol"}));
    d.setList("DB_Anbar_Itm", reportTable(lines, kLineFields, {"Fi", "Jam"}));
    d.setValue("s_qin", sums.value("s_qin"));
    d.setValue("s_qout", sums.value("s_qout"));
    d.set("mandeh_hesab", partyLedgerBalance(db, h.text("Code_Tafzil")));
    const QString emza = jpegDataUri(Load_Emza_Dijital(db));
    d.setFlag("has_emza", !emza.isEmpty());
    d.set("emza", emza);
    const QDateTime now = Clock::now();
    d.set("print_date", date::fromGregorian(now.date()));
    d.set("print_time", now.toString("HH:mm"));
    return d;
}

}  // namespace clinic::warehouse
