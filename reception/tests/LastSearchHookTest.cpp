#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"
#include "core/state/VisitSearch.h"
#include "reception/search/ReportFilter.h"
#include <gtest/gtest.h>

using namespace clinic;

namespace {

QVariant askLastSearch(AppState& state) {
    return modules::callHook(QString::fromLatin1(modules::hooknames::LastVisitSearch), state);
}

// The desks below reception read the login's last visit search through the hook as a typed
// value: the search's conditions with their values in order, and its two dates as given.
TEST(LastSearchHook, HandsTheSearchDownTyped) {
    reception::search::registerLastSearchHook();
    AppState state;
    EXPECT_FALSE(askLastSearch(state).isValid()) << "no search yet";

    struct Case { const char* name; QString from, to; };
    for (const Case& k : {Case{"both dates", "1403/05/01", "1403/05/31"}, Case{"from alone", "1403/05/01", ""},
                          Case{"no dates", "", ""}}) {
        reception::search::ReportFilter f;
        f.conditions.add("m.tarikh BETWEEN ? AND ?", {"1403/05/01", "1403/05/31"}).add("m.code_bakhsh IN (?, ?)", {1, 2});
        f.params.Tarikh_Az_Gozaresh = k.from;
        f.params.Tarikh_Ta_Gozaresh = k.to;
        reception::search::publish(state, f);
        const QVariant v = askLastSearch(state);
        ASSERT_EQ(v.metaType(), QMetaType::fromType<VisitSearch>()) << k.name;
        const VisitSearch got = v.value<VisitSearch>();
        EXPECT_EQ(got.conditions.andClause(), " AND m.tarikh BETWEEN ? AND ? AND m.code_bakhsh IN (?, ?)") << k.name;
        EXPECT_EQ(got.conditions.values(), (QVariantList{"1403/05/01", "1403/05/31", 1, 2})) << k.name;
        EXPECT_EQ(got.fromDate, k.from) << k.name;
        EXPECT_EQ(got.toDate, k.to) << k.name;
    }
}

}  // namespace
