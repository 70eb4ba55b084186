#pragma once
// Prints of the image bank: the editable templates with 1, 2, 4, 6 or 8 picture slotCount
// (Picture1 .. PictureN, data URIs), filled from the user's ticked pictures; the three fixed
// layouts of the shown picture (A4, A5, a small custom page); and every listed picture on a
// page of its own. Messages go to the report host.
#include "core/report/ReportRenderer.h"
#include "patients/image_bank/ImageBank.h"

#include <optional>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::patients {

namespace imagebank {

// The slot counts of the templates, in the order of the print menu.
inline constexpr int TemplateSizes[] = {8, 6, 4, 2, 1};
// "patients/image_bank/FR_bimaran_image_<n>_.html" under the report folders.
QString templateRelative(int slotCount);
// "data:image/jpeg;base64,..." of stored bytes (from the JPEG start); empty when none.
QString pictureUri(const QByteArray& stored);
// The slotCount' pictures: the ticked ones in order, the last repeated when fewer, all empty
// when none is ticked.
QStringList slotPictures(int slotCount, const QStringList& ticked);

enum class TemplateCommand { Show, Design, Target };
enum class FixedLayoutKind { A4, A5, Small };

class ImageBankPrints {
public:
    ImageBankPrints(Database& db, AppState& state);

    // Show / Design / Target of the template with `slotCount` pictures. For more than one slot
    // the window's list becomes the ticked pictures (returned in relisted); without the
    // right the slotCount come from the list as it stood (`shown`).
    struct TemplateRun {
        bool shown = false;                    // the preview or designer was opened
        std::optional<ImageList> relisted;
    };
    TemplateRun runTemplate(int slotCount, TemplateCommand command, qint64 currentId, const SearchBoxes& boxes,
                            const ImageList& shown);

    // A fixed layout of the picture row; stretch: the window's stretch box (A5 and small).
    report::Rendered fixedLayout(FixedLayoutKind kind, qint64 id, bool stretch);
    // Every listed picture on an A4 page of its own, with its particulars.
    report::Rendered allPictures(const ImageList& rows);

    // The fields of a picture row under their own names, as a print shows them.
    report::ReportData rowData(const QVariantMap& record);

private:
    QString a4Body(qint64 id, const QString& onvan);
    Database& m_db;
    AppState& m_state;
    ImageBank m_bank;
};

}  // namespace imagebank

}  // namespace clinic::patients
