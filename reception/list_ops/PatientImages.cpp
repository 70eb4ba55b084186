#include "reception/list_ops/PatientImages.h"
#include "reception/list_ops/ListOpsTexts.h"
#include "core/module/NamedWindows.h"
#include "core/report/ReportHost.h"

namespace clinic::list_ops {

ImageListing patientImagesListing(Database& db, qint64 code_morajeh, qint64 code_bimar) {
    const QString all = QStringLiteral("SELECT * FROM Bimaran_Image WHERE 1=1");
    // Until the images desk has made its table there is nothing of the visit to find.
    if (db.tableExists(QStringLiteral("Bimaran_Image")) &&
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM Bimaran_Image WHERE code_morajeh=?"), {code_morajeh})
                .toLongLong() > 0)
        return {all + QStringLiteral(" AND code_morajeh=?"), {code_morajeh}, true};
    return {all + QStringLiteral(" AND code_bimar=?"), {code_bimar}, false};
}

void Show_Bimar_Images(admission::DeskView& v) {
    if (!v.state().right("ab_view_image")) {
        report::host().message(texts::NoRight);
        return;
    }
    const visit::VisitLine& line = v.currentLine;
    v.state().Code_Bimar_Entekhabi = line.integer("code_bimar");
    v.state().handOver.insert(QStringLiteral("Image_Code_Bimar"), line.integer("code_bimar"));
    v.state().handOver.insert(QStringLiteral("Image_Code_Morajeh"), line.code());
    modules::openNamedWindow(QString::fromLatin1(ImagesWindow), v.state(), v.parent,
                             {line.integer("code_bimar"), line.code()});
}

}  // namespace clinic::list_ops
