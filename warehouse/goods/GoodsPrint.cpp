/*
 * Builds the data for the printed goods lists from rows already read, and prepares the user's
 * template files. The price list has fixed fields and works out an amount for each line, while the
 * editable list passes on each column of the row. Both take mojodi from the rows as listGoods left
 * it, so the stock printed is that of the list's store.
 */
#include "warehouse/goods/GoodsPrint.h"
#include "core/export/DataTable.h"
#include "core/report/ReportTemplates.h"
#include "core/settings/SettingsReaders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace clinic::warehouse {

// The shipped list is copied only when the user has no file of that number, so an edited template
// is not overwritten. The relative path is returned in both cases.
QString goodsTemplate(int n) {
    const QString relative = QStringLiteral("warehouse/goods/FR_list_kala_%1.html").arg(n);
    const QString user = report::userCopyPath(relative);
    if (!QFileInfo::exists(user)) {
        QDir().mkpath(QFileInfo(user).absolutePath());
        QFile::copy(report::shippedPath(QStringLiteral("warehouse/goods/FR_list_kala.html")), user);
    }
    return relative;
}

QString priceTitle(std::optional<PriceStatistic> s) {
    if (!s) return QStringLiteral(" قيمت مبنا ");
    switch (*s) {
    case PriceStatistic::First: return QStringLiteral(" اولين قيمت ");
    case PriceStatistic::Last: return QStringLiteral(" آخرين قيمت ");
    case PriceStatistic::Average: return QStringLiteral("قيمت ميانگين");
    case PriceStatistic::Highest: return QStringLiteral(" بالاترين قيمت");
    case PriceStatistic::Lowest: return QStringLiteral(" پائين ترين قيمت ");
    }
    return {};
}

// The total amount adds up the lines, but the total stock is printed as the caller's text and is
// not summed from the rows.
report::ReportData priceListData(Database& db, const Rows& rows, std::optional<PriceStatistic> s,
                                 const QString& totalStockText) {
    report::ReportData d;
    d.set("onvan", settingText(db, "setting", "onvan"));
    d.set("price_title", priceTitle(s));
    d.set("t_mojodi", totalStockText);
    // Without a statistic the base price is used; priceTitle makes the same choice, so title and
    // figures agree.
    const QString column = s ? priceColumn(*s) : QStringLiteral("fi");
    std::vector<report::ReportData> lines;
    Money total;
    int n = 0;
    for (const Row& r : rows) {
        report::ReportData l;
        const Money price = Money::fromVariant(r.value(column));
        const Quantity stock = Money::fromVariant(r.value("mojodi"));
        // A price of 1500 with a stock of 3 gives 4500 here.
        const Money jam = price.times(stock);
        total += jam;
        l.set("radif", qint64(++n));
        l.set("code_kala", r.integer("code_kala"));
        l.set("name_kala", r.text("name_kala"));
        l.set("shomareh_fani", r.text("shomareh_fani"));
        l.set("fi", price);
        l.set("mojodi", stock.toDisplayText());
        l.set("jam", jam);
        lines.push_back(l);
    }
    d.setList("kala", lines);
    d.set("t_jam", total);
    return d;
}

// The list must be the one the rows were read with, because totalStock queries the database again
// from it.
report::ReportData goodsListData(Database& db, const Rows& rows, const GoodsList& list) {
    report::ReportData d;
    d.set("onvan", settingText(db, "setting", "onvan"));
    d.set("t_mojodi", totalStock(db, list).toDisplayText());
    std::vector<report::ReportData> lines;
    qint64 n = 0;
    for (const Row& r : rows) {
        report::ReportData l;
        l.set("radif", ++n);
        for (int i = 0; i < r.count(); ++i) {
            // Names are lowered so that the template's keys and the money test below do not depend
            // on the case the database reports.
            const QString c = r.name(i).toLower();
            // The ending _fi covers the statistics columns such as first_fi and max_fi; fi and
            // fi_forosh do not end so and are named.
            const bool money = c == "fi" || c == "fi_forosh" || c.endsWith("_fi") || c == "mojodi" ||
                               c == "hade_taghaza" || c == "max_taghaza";
            l.setValue(c, r.at(i), money);
        }
        lines.push_back(l);
    }
    d.setList("DB_kala", lines);
    return d;
}

}  // namespace clinic::warehouse
