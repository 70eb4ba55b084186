/*
 * Adds two items to the registry: a popup entry that covers the list with the current patient's
 * notes, and a record-page button that calls the imaging hook. registerEntryTools describes both
 * and gives each a run function that takes the registry's view. The notes box is made once, found
 * again by its object name, and hidden by its own event filter.
 */
#include "patients/entry_ui/EntryTools.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "patients/registry_ui/RegistryMenu.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace clinic::patients::entry {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

// The notes stay over the list until the receptionist leaves them or double-clicks them.
class NotesCloser : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusOut || e->type() == QEvent::MouseButtonDblClick)
            if (auto* w = qobject_cast<QWidget*>(parent())) w->hide();
        (void)o;
        // False lets the box handle the event too, so its own focus handling still runs.
        return false;
    }
};

void showVisitNotes(RegistryView& v) {
    auto* pages = v.parent ? v.parent->findChild<QTabWidget*>("PageControl") : nullptr;
    QWidget* list = pages ? pages->widget(0) : nullptr;
    if (!list) return;
    if (v.showListPage) v.showListPage();
    auto* memo = list->findChild<QPlainTextEdit*>("DBMemo_tozihat");
    if (!memo) {
        memo = new QPlainTextEdit(list);
        memo->setObjectName("DBMemo_tozihat");
        memo->setReadOnly(true);
        auto* closer = new NotesCloser(memo);
        memo->installEventFilter(closer);
        // Double-clicks reach the viewport while focus changes reach the box itself, so the filter
        // sits on both.
        memo->viewport()->installEventFilter(closer);
    }
    memo->setPlainText(v.current.text("tozihat"));
    // The box is in no layout, so its size is taken from the list at every opening.
    memo->setGeometry(list->rect());
    memo->show();
    memo->raise();
    // Without the focus no FocusOut would come, and only a double-click could close the notes.
    memo->setFocus();
}

void linkImaging(RegistryView& v) {
    bool found = false;
    modules::callHook("Link_Program_Bimar", v.state, {QString::number(v.current.code())}, &found);
    if (!found && v.inform) v.inform(modules::windowNotAvailableText("Link_Program_Bimar"));
}
}  // namespace

void registerEntryTools() {
    RegistryItem notes;
    notes.place = RegistryPlace::Popup;
    notes.name = "N_Show_Morajeat";
    notes.caption = u("نمايش مراجعات بيمار");
    notes.order = 40;
    notes.run = showVisitNotes;
    registerRegistryItem(notes);

    RegistryItem link;
    link.place = RegistryPlace::RecordPage;
    link.name = "BitBtn4";
    link.caption = "link";
    link.beside = "code_bimar";
    link.run = linkImaging;
    registerRegistryItem(link);
}

}  // namespace clinic::patients::entry
