/*
 * Lets the user pick a picture file and turns it into the bytes to store.
 */
#include "core/settings_ui/PictureDialog.h"
#include "core/settings_ui/Prompts.h"
#include "core/settings/StoredPicture.h"

#include <QFileDialog>

namespace clinic::settingswindow {

// Returned by reference, so assigning to the result replaces the chooser for all later calls.
PictureFileChooser& pictureFileChooser() {
    static PictureFileChooser chooser = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                            QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
    };
    return chooser;
}

std::optional<QByteArray> choosePicture(QWidget* parent) {
    const QString path = pictureFileChooser()(parent);
    if (path.isEmpty()) return std::nullopt;
    QString error;
    std::optional<QByteArray> bytes = pictureBytesOfFile(path, &error);
    // Only an unusable file is reported; a cancelled dialog has already returned silently.
    if (!bytes) tell(parent, error);
    return bytes;
}

}  // namespace clinic::settingswindow
