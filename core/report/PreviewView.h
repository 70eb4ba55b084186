#pragma once
// How a layout asks its preview to open, by two tags in its head:
//   <meta name="preview-window" content="maximised">  maximised, at the main window's size
//   <meta name="preview-zoom" content="110">          at this zoom (percent)
// A layout without them opens at the dialog's own size, fitted to its width.
#include <QString>

namespace clinic::report {

struct PreviewView {
    bool maximised = false;
    int zoomPercent = 0;   // 0: fitted to the window's width
};

PreviewView previewViewOf(const QString& html);

}  // namespace clinic::report
