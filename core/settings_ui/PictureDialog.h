#pragma once
// The picture dialog of the settings window: a JPEG file chosen by the user, its bytes as they
// are to be stored. Behind one switch so that tests choose the file without a dialog.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace clinic::settingswindow {

// Returns the chosen file's path, or an empty text when the dialog was cancelled.
using PictureFileChooser = std::function<QString(QWidget* parent)>;
PictureFileChooser& pictureFileChooser();

// Opens the dialog; the bytes to store, or nothing when no file was chosen or the file holds
// no picture (then the user was told why).
std::optional<QByteArray> choosePicture(QWidget* parent);

}  // namespace clinic::settingswindow
