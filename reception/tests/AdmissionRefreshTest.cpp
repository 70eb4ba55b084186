// The main window's refresh reaches the open admission desk: lines saved at another
// workstation appear, and the largest patient code is read again.
#include "AdmissionFixture.h"
#include "core/app_ui/MainForm.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include <QTableView>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;

namespace {

class AdmissionRefreshTest : public test::AdmissionTest {};
CLINIC_ON_ENGINES(AdmissionRefreshTest);

TEST_P(AdmissionRefreshTest, RefreshReloadsTheOpenList) {
    set("setting", "show_list_on_open_paziresh", 1);
    state.rights.insert("ab_show_list_paziresh", 1);
    MainForm main(state);
    state.setOpen("Open_F_Paziresh", true);
    TF_Paziresh w(state);
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    ASSERT_EQ(grid->model()->rowCount(), 0);

    DeskContext ctx = desk();   // another workstation's line and a patient it added
    reception::visit::VisitLine l = line(ctx);
    ASSERT_TRUE(saveLine(ctx, l, true).saved());
    db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active) VALUES (250,'New','Patient',1)");

    main.refreshLookups();
    EXPECT_EQ(grid->model()->rowCount(), 1);
}

}  // namespace
