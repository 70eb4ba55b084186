/*
 * Adds one item without a shortcut to the desk's AmaliatKhas menu, with
 * Write_Script_Update_Morajeat as the handler it runs.
 */
#include "reception/scripts/ScriptsMenu.h"
#include "reception/admission/DeskMenu.h"
#include "reception/scripts/VisitUpdateScript.h"

namespace clinic::reception::scripts {

void registerScripts() {
    admission::registerDeskMenuItem({admission::deskmenus::AmaliatKhas, "N2",
                                     QStringLiteral("ایجاد فایل اسکریپت اپ دیت"), {}, 21,
                                     Write_Script_Update_Morajeat, {}});
}

}  // namespace clinic::reception::scripts
