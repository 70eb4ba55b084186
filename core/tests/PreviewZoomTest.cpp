// A layout that asks for its preview at a zoom gets the page at that zoom, and the dialog's
// zoom box and fit buttons say so: the user is not told the page is fitted when it is not.
#include "core/report/DesktopReportHost.h"
#include "core/report/ReportRenderer.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace clinic::report;

namespace {

struct Seen {
    bool opened = false;
    double factor = 0;
    QPrintPreviewWidget::ZoomMode mode = QPrintPreviewWidget::FitToWidth;
    QString zoomBox;
    bool fitChecked = true;
};

Seen previewOf(const QString& head) {
    Rendered r;
    r.ok = true;
    r.title = QStringLiteral("zoom");
    r.html = QStringLiteral("<html><head>%1</head><body><p>page</p></body></html>").arg(head);
    Seen seen;
    // Looked at once the dialog has opened and settled, then closed.
    QTimer::singleShot(400, [&seen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QPrintPreviewDialog*>(w);
            if (!d || !d->isVisible()) continue;
            seen.opened = true;
            auto* view = d->findChild<QPrintPreviewWidget*>();
            seen.factor = view->zoomFactor();
            seen.mode = view->zoomMode();
            if (auto* box = d->findChild<QComboBox*>()) seen.zoomBox = box->currentText();
            seen.fitChecked = false;
            for (const char* fit : {"fitWidthAction", "fitPageAction"})
                if (auto* a = d->findChild<QAction*>(QLatin1String(fit)); a && a->isChecked()) seen.fitChecked = true;
            d->reject();
        }
    });
    DesktopReportHost host;
    host.preview(r);
    return seen;
}

}  // namespace

TEST(PreviewZoomTest, AskedZoomIsTheOneShownAndKept) {
    const Seen seen = previewOf(QStringLiteral("<meta name=\"preview-window\" content=\"maximised\">"
                                               "<meta name=\"preview-zoom\" content=\"110\">"));
    ASSERT_TRUE(seen.opened);
    EXPECT_NEAR(seen.factor, 1.1, 1e-6);
    EXPECT_EQ(seen.mode, QPrintPreviewWidget::CustomZoom);
    EXPECT_EQ(seen.zoomBox, QStringLiteral("110%"));
    EXPECT_FALSE(seen.fitChecked);
}

TEST(PreviewZoomTest, WithoutAnAskedZoomThePageIsFitted) {
    const Seen seen = previewOf({});
    ASSERT_TRUE(seen.opened);
    EXPECT_NE(seen.mode, QPrintPreviewWidget::CustomZoom);
    EXPECT_TRUE(seen.fitChecked);
}
