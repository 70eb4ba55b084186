/*
 * Opens the images window on the visit line the desk is on, for users who hold the viewing right.
 */
#include "reception/list_ops/PatientImages.h"
#include "reception/list_ops/ListOpsTexts.h"
#include "core/module/NamedWindows.h"
#include "core/report/ReportHost.h"

namespace clinic::reception::listops {

void Show_Bimar_Images(admission::DeskView& v) {
    if (!v.state().right("ab_view_image")) {
        report::host().message(msg::NoRight);
        return;
    }
    const visit::VisitLine& line = v.currentLine;
    v.state().Code_Bimar_Entekhabi = line.integer("code_bimar");
    // Filled in before the open call, so a window that reads the shared state while it is being
    // created finds this line's codes.
    v.state().patients.Image_Code_Bimar = line.integer("code_bimar");
    v.state().patients.Image_Code_Morajeh = line.code();
    modules::openNamedWindow(QString::fromLatin1(ImagesWindow), v.state(), v.parent,
                             {line.integer("code_bimar"), line.code()});
}

}  // namespace clinic::reception::listops
