/*
 * Feeds three desktop database exports: the listed visits, the doctors' work share from the report
 * module, and each doctor's totals per insurer. Each routine picks a table definition and a
 * function that produces the rows, then leaves the right, the question and the writing to
 * exportList. Values are matched to the table's columns by position, so a row must follow its
 * table's column order. The routines are registered as named hooks, through which other desks call
 * them without including this code.
 */
#include "reception/desktop_exports/VisitDesktopExports.h"
#include "core/db/Database.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/state/AppState.h"
#include "reception/desktop_copies/DesktopCopiesMenu.h"
#include "reception/report_templates/ExactSums.h"
#include "reception/report_templates/Summaries.h"
#include "reception/report_templates/TemplateCommands.h"
#include "reception/search/ReportFilter.h"
#include "records/visit/ServiceLines.h"

#include <QHash>

namespace clinic::reception::desktopexports {

namespace rt = reception::reporttemplates;

int Export_Access_Morajeat(Database& db, AppState& state, const desktop_db::DesktopUi& ui,
                           const Conditions& filter, const QString& order) {
    const desktop_db::TableDef& table = desktop_db::morajeatTable();
    // Passed as a function, so the visits are queried only when exportList asks for the rows.
    auto rows = [&] {
        QList<QVariantList> out;
        const QStringList names = table.names();
        for (const Row& line : db.rows(reception::visit::listStatement(db, filter, order, names), filter.values())) {
            QVariantList r;
            // A column that the statement did not return becomes a null value; leaving it out
            // would shift the later values into the wrong columns.
            for (const QString& c : names) r << (line.has(c) ? line.value(c) : QVariant());
            out << r;
        }
        return out;
    };
    return desktop_db::exportList(state, ui, "ab_export_access", table, rows, desktop_db::msg::ExportQuestion);
}

int Export_Access_Karkerd_Pezeshk(Database& db, AppState& state, const desktop_db::DesktopUi& ui) {
    auto rows = [&] {
        QList<QVariantList> out;
        // Exactly the rows the report module's summary previews.
        const DataTable t = rt::doctorsWorkShareOfReport(db, state);
        // The first value is a running number, starting at 1.
        for (int i = 0; i < t.rowCount(); ++i)
            out << QVariantList{i + 1, t.value(i, "darsad"), t.value(i, "code_pezeshk"), t.value(i, "name_pezeshk"),
                                t.value(i, "bimeh"), t.value(i, "daryafti"), t.value(i, "s_labratvar")};
        return out;
    };
    return desktop_db::exportList(state, ui, "admin", desktop_db::karkerdPezeshkTable(), rows,
                                  desktop_db::msg::ExportQuestion);
}

int Export_Access_Sarjame_Bimeh_Pezeshkan(Database& db, AppState& state, const desktop_db::DesktopUi& ui,
                                          const Conditions& filter) {
    // Read outside the row function because the table's width and the rows must be built from the
    // same insurer list, in the same order.
    const Rows insurers = db.rows("SELECT code_bimeh, name_bimeh FROM bimeha ORDER BY code_bimeh");
    auto rows = [&] {
        // One grouped statement gives every doctor's figures per insurer, sums exact. The
        // count is of service lines: a payment or refund line carries its money, no visit.
        const Rows sums = db.rows(
            "SELECT m.code_pezeshk AS code_pezeshk, m.code_bimeh AS code_bimeh, " +
                records::visit::countServiceLines("m") + " AS tedad, " + rt::exactSum("m.r_bimeh", "bimeh") + ", " +
                rt::exactSum("m.r_bes", "pardakhti") + " FROM morajeat m WHERE 1=1" + filter.andClause() +
                " GROUP BY m.code_pezeshk, m.code_bimeh ORDER BY m.code_pezeshk",
            QVariantList{records::visit::cashDeskService(db)} + filter.values());
        // The hash holds pointers into sums, so sums must stay alive and unchanged until the last
        // row is built.
        QHash<QPair<qint64, qint64>, const Row*> byPair;
        QList<qint64> doctors;
        for (const Row& s : sums) {
            const qint64 d = s.integer("code_pezeshk");
            // The statement orders by doctor, so comparing with the last one is enough to list
            // each doctor once: codes 3, 3, 7 give 3 and 7.
            if (doctors.isEmpty() || doctors.last() != d) doctors << d;
            byPair.insert({d, s.integer("code_bimeh")}, &s);
        }
        QHash<qint64, QString> names;
        for (const Row& p : db.rows("SELECT code_pezeshk, name_pezeshk FROM pezeshkan"))
            names.insert(p.integer("code_pezeshk"), p.text("name_pezeshk"));
        QList<QVariantList> out;
        for (qint64 d : doctors) {
            // A doctor code missing from pezeshkan is reported, yet the row is still written with
            // an empty name, so the money stays in the totals.
            if (!names.contains(d)) ui.inform(msg::unknownDoctor(d));
            QVariantList r{d, names.value(d)};
            // Every insurer gets its five values, also where the doctor has no lines for it; the
            // count is then 0. With 3 insurers a row has 2 + 3 * 5 = 17 values.
            for (const Row& ins : insurers) {
                const Row* s = byPair.value({d, ins.integer("code_bimeh")});
                r << ins.value("code_bimeh") << ins.value("name_bimeh") << (s ? s->integer("tedad") : 0)
                  << rt::sumValue(s ? s->value("pardakhti") : QVariant()).toVariant()
                  << rt::sumValue(s ? s->value("bimeh") : QVariant()).toVariant();
            }
            out << r;
        }
        return out;
    };
    // The table is sized by the number of insurers, to match the groups of values in each row.
    return desktop_db::exportList(state, ui, "ab_export_access", desktop_db::sarjameBimehPezeshkanTable(int(insurers.size())),
                                  rows, desktop_db::msg::SummaryQuestion);
}

QString msg::unknownDoctor(qint64 code) { return QStringLiteral(" خطا در كد پزشك كد : ") + QString::number(code); }

// Must run before a menu item calls these names. The hooks dereference state.db, so a database has
// to be set by the time one is called.
void registerDesktopExports() {
    // The admission window hands the list's conditions (on alias m), its order and, where the
    // grid shows another order (a title sort, a patient's lines), that order's text.
    auto listOf = [](const QVariantList& args) { return args.value(0).value<Conditions>(); };
    modules::setHook(reception::desktopcopies::ExportVisits, [listOf](AppState& state, const QVariantList& args) {
        // The order text from the grid wins; when it is empty or was not passed, the text is made
        // from the ListOrder.
        const QString shown = args.value(2).toString();
        return QVariant(Export_Access_Morajeat(*state.db, state, desktop_db::hostUi(nullptr), listOf(args),
                                               shown.isEmpty() ? visit::orderText(args.value(1).value<visit::ListOrder>())
                                                               : shown));
    });
    // No order is taken from the arguments here, as the summary sorts by doctor and insurer code
    // itself.
    modules::setHook(reception::desktopcopies::ExportDoctorsByInsurer, [listOf](AppState& state, const QVariantList& args) {
        return QVariant(Export_Access_Sarjame_Bimeh_Pezeshkan(*state.db, state, desktop_db::hostUi(nullptr), listOf(args)));
    });
    // This one takes no list, only a parent for its dialogs, because its rows come from the report
    // module.
    modules::setHook(QStringLiteral("Export_Access_Karkerd_Pezeshk"), [](AppState& state, const QVariantList& args) {
        return QVariant(Export_Access_Karkerd_Pezeshk(*state.db, state, desktop_db::hostUi(modules::hookParent(args))));
    });
}

}  // namespace clinic::reception::desktopexports
