/*
 * Turns one saved warehouse document into the named values and two lists that its print templates
 * read. documentReportData reads the header by id, passes the header's store to the line reader
 * and uses the header's party code for the balance. Both result sets go through reportTable, which
 * gives their columns the spelling the templates expect and marks the money columns. The header is
 * read first because the later steps depend on its fields.
 */
#include "warehouse/doc_print/DocumentPrintData.h"
#include "core/date/DateText.h"
#include "core/export/DataTable.h"

#include <functional>
#include "warehouse/doc_print/SignaturePicture.h"
#include "warehouse/documents/DocumentLines.h"

#include "core/time/Clock.h"

namespace clinic::warehouse {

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

// extra: a column added to every row (the lines' stock), named extraField.
DataTable reportTable(const Rows& rows, const QStringList& names, const QStringList& money,
                      const QString& extraField = {}, const std::function<QVariant(const Row&)>& extra = {}) {
    // Names come from the first row, so a column the query adds reaches the template even if the
    // lists above don't name it. With no rows, the fixed list stands in.
    QStringList fields;
    if (!rows.empty())
        for (int i = 0; i < rows.front().count(); ++i) fields << rows.front().name(i);
    else
        fields = names;
    // Only the case changes: id_anbar_hdr becomes ID_Anbar_Hdr, while a column absent from names
    // keeps the engine's spelling.
    for (QString& f : fields)
        for (const QString& n : names)
            if (f.compare(n, Qt::CaseInsensitive) == 0) f = n;
    // The extra name goes last because its value is appended last to each row below; values match
    // fields by position.
    if (extra) fields << extraField;
    DataTable t(fields);
    for (const Row& r : rows) {
        QVariantList values;
        for (int i = 0; i < r.count(); ++i) values << r.at(i);
        if (extra) values << extra(r);
        t.addRow(values);
    }
    for (const QString& f : money) t.setMoneyField(f);
    return t;
}
}  // namespace

report::ReportData documentReportData(Database& db, qint64 id, int direction) {
    // The party name is a max() subselect, not a join, so several parties sharing one code can't
    // multiply the header row. Left joins keep the document when a store or user is missing.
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
    report::ReportData d;
    d.set("onvan", db.scalar("select onvan from setting").toString());
    const Row h = header.empty() ? Row() : header.front();
    const DocumentLines lines = readDocumentLines(db, id, h.integer("Code_Anbar"));
    d.set("Name_Noa_Anbar", h.text("Name_Noa_Anbar"));
    d.set("Onvan_Anbar", h.text("Onvan_Anbar"));
    d.set("Taraf_Moghabel", h.text("Taraf_Moghabel"));
    d.setFlag("show_anbar", !h.text("Onvan_Anbar").trimmed().isEmpty());
    d.setFlag("show_taraf", !h.text("Taraf_Moghabel").trimmed().isEmpty());
    // Two independent tests: direction 1 gives qin alone, 2 gives qout alone, and any other value
    // leaves both on.
    d.setFlag("show_qin", direction != 2);
    d.setFlag("show_qout", direction != 1);
    d.setList("DB_Anbar_Hdr", reportTable(header, kHeaderFields, {"Jam", "Ezaf", "Kasr", "Kol"}));
    // mojodi: the goods' stock in the document's store, computed from the lines.
    d.setList("DB_Anbar_Itm", reportTable(lines.lines, kLineFields, {"Fi", "Jam"}, "mojodi", [&](const Row& r) {
                  // Stock is held per goods code, so two lines of the same goods print the same
                  // figure.
                  return lines.stock.value(r.integer("Code_Kala")).toVariant();
              }));
    d.set("s_qin", lines.sumQin);
    d.set("s_qout", lines.sumQout);
    d.set("mandeh_hesab", partyBalance(db, h.text("Code_Tafzil")));
    const QString emza = jpegDataUri(Load_Emza_Dijital(db));
    d.setFlag("has_emza", !emza.isEmpty());
    d.set("emza", emza);
    // One reading serves both fields, so a print at midnight can't pair one day's date with the
    // next day's time.
    const QDateTime now = Clock::now();
    d.set("print_date", date::fromGregorian(now.date()));
    d.set("print_time", now.toString("HH:mm"));
    return d;
}

}  // namespace clinic::warehouse
