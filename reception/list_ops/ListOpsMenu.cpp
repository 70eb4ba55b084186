/*
 * Adds the list and line operations to one desk menu. Each registration hands over an item name, a
 * Persian title, an optional shortcut, a number and a handler. The handlers are only passed on
 * here, not run; each takes the DeskView it is to work on, so this code holds no window or line of
 * its own.
 */
#include "reception/list_ops/ListOpsMenu.h"
#include "reception/list_ops/LineMark.h"
#include "reception/list_ops/ListWorkbooks.h"
#include "reception/list_ops/NationalPrescription.h"
#include "reception/list_ops/PatientImages.h"
#include "reception/list_ops/SideWindows.h"

namespace clinic::reception::listops {

using admission::DeskView;

void registerListOps() {
    using admission::registerDeskMenuItem;
    const char* menu = admission::deskmenus::AmaliatKhas;
    // Alt with S, B, T and Z is taken by the items below, so a new item needs another key; an
    // empty shortcut means none.
    registerDeskMenuItem({menu, "N33", QStringLiteral("انتخاب جهت چاپ در فاكتور"), QKeySequence(Qt::ALT | Qt::Key_S), 4,
                          Select_Print_Morajeh, {}});
    registerDeskMenuItem({menu, "N93", QStringLiteral("نمایش مشخصات بیمار"), QKeySequence(Qt::ALT | Qt::Key_B), 12,
                          [](DeskView& v) { Show_Bimar_Card(v); }, {}});
    registerDeskMenuItem({menu, "N103", QStringLiteral("نمایش تصاویر بیمار "), QKeySequence(Qt::ALT | Qt::Key_T), 13,
                          Show_Bimar_Images, {}});
    registerDeskMenuItem({menu, "N123", QStringLiteral("ذخيره ترتيب فيلد هاي  ليست"), {}, 15, Save_Grid_Layout, {}});
    // The lambda discards the path of the written file, which the export returns.
    registerDeskMenuItem({menu, "N109", QStringLiteral("اکسل  کامل  Excel"), {}, 18,
                          [](DeskView& v) { Export_Morajeat_Full(v); }, {}});
    registerDeskMenuItem({menu, "Excel1", QStringLiteral("اکسل ساده Excel"), {}, 19,
                          [](DeskView& v) { Export_Morajeat_Simple(v); }, {}});
    registerDeskMenuItem({menu, "N_Save_noskheh_bimeh_salamt_iranian",
                          QStringLiteral("ذخیره نسخه در  بیمه سلامت ایرانیان"), QKeySequence(Qt::ALT | Qt::Key_Z), 26,
                          Save_Noskheh_Bimeh_Salamat, {}});
}

}  // namespace clinic::reception::listops
