#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/testing/TestDatabase.h"
#include "core/tests/RecordingReportHost.h"
#include "reception/desktop_copies/DesktopCopiesMenu.h"

using namespace clinic;
using namespace clinic::reception;

namespace {

class DesktopCopiesTest : public test::DbTest {
protected:
    test::RecordingReportHost host;
    void SetUp() override {
        DbTest::SetUp();
        reception::desktopcopies::registerDesktopCopies();
    }
    // Only the routines this test stands in for go: the desks' own hooks stay for the tests
    // after it.
    void TearDown() override {
        for (const QString& routine : {reception::desktopcopies::ExportDoctorsByInsurer, reception::desktopcopies::ExportVisits})
            modules::setHook(routine, {});
        DbTest::TearDown();
    }
};
CLINIC_ON_ENGINES(DesktopCopiesTest);

// Each item sits at its place in the special operations, is refused without
// `ab_export_access`, and otherwise hands the list's conditions and order to the
// desktop exports routine; until that desk registers it, the user is told so.
TEST_P(DesktopCopiesTest, ItemsCheckTheRightAndHandOverTheList) {
    reception::admission::DeskContext ctx(db, state);
    reception::admission::DeskView v{ctx};
    v.listFilter.add("m.tarikh BETWEEN ? AND ?", {"1403/05/01", "1403/05/31"});
    v.listOrder = reception::visit::ListOrder::ByCode;
    struct Item { const char* name; const char* caption; int order; QString routine; };
    for (const Item& i : {Item{"N133", "خروجي اكسس سرجمع كاركرد پزشكان", 16, reception::desktopcopies::ExportDoctorsByInsurer},
                          Item{"N144", "خروج به فايل اكسس Access", 17, reception::desktopcopies::ExportVisits}}) {
        SCOPED_TRACE(i.name);
        const reception::admission::DeskMenuItem* item = reception::admission::findDeskMenuItem(i.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->menu, reception::admission::deskmenus::AmaliatKhas);
        EXPECT_EQ(item->caption, QString::fromUtf8(i.caption));
        EXPECT_EQ(item->order, i.order);
        QVariantList got;
        int calls = 0;
        modules::setHook(i.routine, [&](AppState&, const QVariantList& args) {
            got = args;
            ++calls;
            return QVariant();
        });
        state.rights.remove("ab_export_access");
        host.messages.clear();
        item->run(v);
        EXPECT_EQ(host.messages, QStringList{reception::desktopcopies::msg::NoRight});
        EXPECT_EQ(calls, 0);

        state.rights.insert("ab_export_access", 1);
        item->run(v);
        ASSERT_EQ(calls, 1);
        ASSERT_EQ(got.size(), 3);
        const Conditions handed = got[0].value<Conditions>();
        EXPECT_EQ(handed.andClause(), v.listFilter.andClause());
        EXPECT_EQ(handed.values(), v.listFilter.values());
        EXPECT_EQ(got[1].value<reception::visit::ListOrder>(), v.listOrder);
        EXPECT_EQ(got[2].toString(), v.orderBy()) << "the order the grid shows";

        modules::setHook(i.routine, {});
        host.messages.clear();
        item->run(v);
        EXPECT_EQ(host.messages, QStringList{modules::windowNotAvailableText(i.routine)});
    }
}

}  // namespace
