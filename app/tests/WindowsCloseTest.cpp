// Every desk the main window opens as a child of its work area can be closed from its frame:
// the desk and its frame are deleted by posted events side by side, and a desk that delivers
// posted events while it is deleted, or leaves something behind that its frame still reaches,
// brings the whole program down (the image bank did).
#include "app/AllModules.h"
#include "core/app/MenuCatalog.h"
#include "core/module/Registry.h"
#include "core/tests/RecordingReportHost.h"
#include "core/testing/TestDatabase.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace clinic;

namespace {

class WindowsCloseTest : public test::DbTest {
protected:
    void SetUp() override {
        registerAllModules();
        DbTest::SetUp();
        state.db = &db;
        state.Program_admin = true;
        state.Program_Code_User = 1;
        state.Program_Name_User = "admin";
        state.Program_Code_Shift = 1;
        state.Program_Tarikh = "1403/05/10";
    }
};
CLINIC_ON_ENGINES(WindowsCloseTest);

TEST_P(WindowsCloseTest, EveryChildDeskClosesFromItsFrame) {
    test::RecordingReportHost host;   // what the desks say while they open
    // A question a desk asks while it opens is answered No, so nothing waits for a person.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    answer.start(20);
    QMdiArea area;
    area.resize(1400, 900);
    area.show();
    QStringList opened;
    QSet<QString> seen;
    for (const menucatalog::CatalogEntry& e : menucatalog::entries()) {
        if (e.opening != menucatalog::Opening::SingleInstance || e.window.isEmpty() || seen.contains(e.window)) continue;
        seen << e.window;
        const WindowFactory create = modules::window(e.window);
        if (!create) continue;
        QPointer<QWidget> w = create(state, nullptr);
        if (!w) continue;
        if (qobject_cast<QDialog*>(w.data())) {
            delete w.data();
            continue;
        }
        w->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QMdiSubWindow> frame = area.addSubWindow(w);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->showMaximized();
        QApplication::processEvents();
        frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_TRUE(w.isNull()) << e.window.toStdString();
        EXPECT_TRUE(frame.isNull()) << e.window.toStdString();
        opened << e.window;
    }
    EXPECT_FALSE(opened.isEmpty());
    std::cerr << "closed from their frames: " << opened.join(", ").toStdString() << "\n";
}

}  // namespace
