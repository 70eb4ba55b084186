/*
 * Turns maps of field values into rows in a table's column order and hands them to exportList
 * along with that table. The two hooks set by registerGoodsDesktopExports unpack an argument list,
 * call the matching export and return its int result as a QVariant, so they can be reached by name
 * only after that registration has run. Both exports pass their rows as a lambda, which builds
 * them when exportList calls it.
 */
#include "core/desktop_db/GoodsExports.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/report/ReportHost.h"

namespace clinic::desktop_db {

namespace {

// A field the record lacks still leaves an empty QVariant in its place, so later values keep their
// column positions.
QList<QVariantList> valuesOf(const TableDef& table, const QList<QVariantMap>& records,
                             const std::function<void(QVariantMap&)>& complete = {}) {
    QList<QVariantList> out;
    // Each map is a copy, so complete may change it without touching the caller's records.
    for (QVariantMap rec : records) {
        if (complete) complete(rec);
        QVariantList r;
        for (const QString& c : table.names()) r << rec.value(c);
        out << r;
    }
    return out;
}

QList<QVariantMap> recordsOf(const QVariant& v) {
    QList<QVariantMap> out;
    for (const QVariant& r : v.toList()) out << r.toMap();
    return out;
}

}  // namespace

int Export_Access_Kala(AppState& state, const DesktopUi& ui, const QList<QVariantMap>& goods) {
    const int written = exportList(state, ui, "admin", kalaTable(), [&] { return valuesOf(kalaTable(), goods); },
                                   msg::ExportQuestion);
    // A negative result goes straight back with no folder opened and no message; a result of 0
    // still gets both.
    if (written < 0) return written;
    // The desktop program opens on the file, and the user is told which table holds the list.
    report::host().openFolder(filePath(state));
    ui.inform(msg::GoodsTable);
    return written;
}

int Export_Access_Kardex_Kala(AppState& state, const DesktopUi& ui, const QList<QVariantMap>& lines,
                              const QVariantMap& reorderLevels) {
    auto rows = [&] {
        return valuesOf(anbarItmTable(), lines, [&](QVariantMap& rec) {
            // Replaces any level the line already carried. The code is looked up as text, so a
            // numeric 12 finds the key "12".
            rec.insert("hade_taghaza", reorderLevels.value(rec.value("code_kala").toString(), 0));
        });
    };
    return exportList(state, ui, "ab_export_access", anbarItmTable(), rows, msg::ExportQuestion);
}

void registerGoodsDesktopExports() {
    modules::setHook(QStringLiteral("Export_Access_Kala"), [](AppState& state, const QVariantList& args) {
        return QVariant(Export_Access_Kala(state, hostUi(modules::hookParent(args)), recordsOf(args.value(1))));
    });
    modules::setHook(QStringLiteral("Export_Access_Kardex_Kala"), [](AppState& state, const QVariantList& args) {
        return QVariant(Export_Access_Kardex_Kala(state, hostUi(modules::hookParent(args)), recordsOf(args.value(1)),
                                                  args.value(2).toMap()));
    });
}

}  // namespace clinic::desktop_db
