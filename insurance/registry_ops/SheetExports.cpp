/*
 * Copies the listed sheets out in two ways. The workbook takes the columns of `noskhehha` as they
 * are and leaves the writing to the shared export. The desktop export builds rows of plain values
 * in memory, one set for each of its two tables, and replaces both tables together. Those rows
 * carry no column names, so the order in each row builder must match the order in its table
 * definition.
 */
#include "insurance/registry_ops/SheetExports.h"
#include "core/export/XlsxExport.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"
#include "insurance/registry_ops/ListedSheets.h"

namespace clinic::insurance::registryops {

// Two digits are the least, not the most: page 120 stays "120". A value that is not a number
// converts to 0. desktopSheetRows appends the result to the insurance number.
QString Safeh_Do_Ragham(const QVariant& page) {
    const qint64 p = page.toLongLong();
    return p > 9 ? QString::number(p) : '0' + QString::number(p);
}

// Without joins the fields are the sheet table's own, and a column added there comes along by
// itself. The "r_" test picks r_noskheh, r_bimar and r_bimeh but not radif; a new column with that
// prefix would be treated as money too.
DataTable workbookTable(Database& db, const insurance::claims::SheetFilter& filter) {
    DataTable t = DataTable::fromQuery(db.exec(QStringLiteral("SELECT n.* FROM noskhehha n WHERE ") + filter.condition() +
                                                   QStringLiteral(" ORDER BY ") + insurance::claims::orderText(filter),
                                               filter.values()));
    // The amounts are written as money texts whatever type the engine hands back.
    for (const QString& f : t.fields())
        if (f.startsWith(QLatin1String("r_"), Qt::CaseInsensitive)) t.setMoneyField(f);
    return t;
}

QString exportWorkbook(Database& db, const insurance::claims::SheetFilter& filter) {
    return Export_Query_To_Xlsx_Open(workbookTable(db, filter), paths::programPath(), QStringLiteral("Export"),
                                     QStringLiteral("Noskhehha"), QStringLiteral("_Noskhehha_"));
}

namespace {
// Each column is declared TEXT, so the row builders convert their values to text before handing
// them over.
desktop_db::TableDef textTable(const QString& name, const QStringList& columns) {
    desktop_db::TableDef t{name, {}};
    for (const QString& c : columns) t.columns << c + QStringLiteral(" TEXT");
    return t;
}

// LEFT JOINs keep a sheet whose patient, doctor or insurer is not in its table; an inner join
// would drop it from the export without a word.
const QString kJoins = QStringLiteral(
    "LEFT JOIN bimaran b ON b.code_bimar = n.code_bimar "
    "LEFT JOIN pezeshkan p ON p.code_pezeshk = n.code_pezeshk "
    "LEFT JOIN bimeha i ON i.code_bimeh = n.code_bimeh");

QString patientName(const Row& r) { return r.text("name") + ' ' + r.text("famil"); }
// NULL is passed on as NULL instead of being turned into a text.
QVariant plain(const QVariant& v) { return v.isNull() ? QVariant() : QVariant(plainText(v)); }
}  // namespace

// These 21 columns are filled by position in desktopSheetRows: a column added, removed or moved
// here needs the same change there.
const desktop_db::TableDef& desktopSheetsTable() {
    static const desktop_db::TableDef t = textTable(
        "noskhehha", {"code_noskheh", "code_bimar", "name_bimar", "tarikh_noskheh", "tarikh_etebar_daftar", "sh_bimeh",
                      "sh_bimeh_2", "sh_hologram", "name_sarparast", "sharh", "radif", "shomare_safeh_noskheh",
                      "code_pezeshk", "name_Pezeshk", "code_bimeh", "name_bimeh", "r_noskheh", "r_bimar", "r_bimeh",
                      "sen", "code_gens"});
    return t;
}

// Its six columns are paired by position with the values in desktopShortRows.
const desktop_db::TableDef& desktopShortTable() {
    static const desktop_db::TableDef t =
        textTable("noskhehha3", {"radif", "name_bimar", "tarikh_noskheh", "sh_bimeh", "sharh", "r_bimeh"});
    return t;
}

QList<QVariantList> desktopSheetRows(Database& db, const insurance::claims::SheetFilter& filter) {
    QList<QVariantList> out;
    const Rows rows = listedRows(db, filter, QStringLiteral("n.*, b.name, b.famil, p.name_pezeshk, i.name_bimeh"), kJoins);
    for (const Row& r : rows) {
        // The values follow desktopSheetsTable's order; the loops break off where a composed
        // value, such as the patient's name, has its place.
        QVariantList v;
        for (const char* c : {"code_noskheh", "code_bimar"}) v << plain(r.value(c));
        v << patientName(r);
        for (const char* c : {"tarikh_noskheh", "tarikh_etebar_daftar"}) v << plain(r.value(c));
        v << plain(r.value("sh_bimeh"));
        // Insurance number 12345 on page 7 becomes "1234507". The number is trimmed first so that
        // no space comes between the two parts.
        v << r.text("sh_bimeh").trimmed() + Safeh_Do_Ragham(r.value("shomare_safeh_noskheh"));
        for (const char* c : {"sh_hologram", "name_sarparast", "sharh", "radif", "shomare_safeh_noskheh",
                              "code_pezeshk", "name_pezeshk", "code_bimeh", "name_bimeh"})
            v << plain(r.value(c));
        // The amounts go to plainText directly with its flag set, so plain's NULL test does not
        // apply to them.
        for (const char* c : {"r_noskheh", "r_bimar", "r_bimeh"}) v << plainText(r.value(c), true);
        for (const char* c : {"sen", "code_gens"}) v << plain(r.value(c));
        out << v;
    }
    return out;
}

QList<QVariantList> desktopShortRows(Database& db, const insurance::claims::SheetFilter& filter) {
    QList<QVariantList> out;
    for (const Row& r : listedRows(db, filter, QStringLiteral("n.*, b.name, b.famil"),
                                   QStringLiteral("LEFT JOIN bimaran b ON b.code_bimar = n.code_bimar")))
        out << QVariantList{plain(r.value("radif")), patientName(r), plain(r.value("tarikh_noskheh")),
                            plain(r.value("sh_bimeh")), plain(r.value("sharh")), plainText(r.value("r_bimeh"), true)};
    return out;
}

// The question and the right come before the desktop file is opened, so a refusal leaves it
// untouched. An empty list is not a refusal: both tables are still replaced and the result is 0,
// not -1.
int exportDesktop(Database& db, AppState& state, const desktop_db::DesktopUi& ui, const insurance::claims::SheetFilter& filter) {
    namespace dd = desktop_db;
    if (!ui.ask(dd::msg::ExportQuestion)) return -1;
    if (!state.right(QStringLiteral("admin"))) { ui.inform(dd::msg::NoRight); return -1; }
    // The program makes the file and its tables when they are missing.
    const std::unique_ptr<Database> side = dd::open(state, dd::Mode::Write);
    if (!side) { ui.inform(dd::msg::NotConnected); return -1; }
    ui.inform(dd::msg::Wait);
    // Both row sets are complete before the desktop tables are touched, so a failed read of the
    // main database leaves their old rows in place.
    const QList<QVariantList> sheets = desktopSheetRows(db, filter);
    const QList<QVariantList> shortRows = desktopShortRows(db, filter);
    dd::ensure(*side, desktopSheetsTable());
    dd::ensure(*side, desktopShortTable());
    {
        // Both tables or neither: a desktop program never sees one list beside another's.
        Transaction tx(*side);
        dd::replaceRows(*side, desktopSheetsTable().name, desktopSheetsTable().names(), sheets);
        dd::replaceRows(*side, desktopShortTable().name, desktopShortTable().names(), shortRows);
        tx.commit();
    }
    // The connection is closed before the folder is shown, so this export no longer holds the file
    // when the user reaches for it.
    side->close();
    report::host().openFolder(dd::folderPath(state));
    return int(sheets.size());
}

}  // namespace clinic::insurance::registryops
