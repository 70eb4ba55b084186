/*
 * Turns keys pressed on the admission desk into bookings. A key fires one of the desk's hidden
 * actions, which passes its preset code to keyPressed; the Booking that comes back goes through
 * show, which sends its messages to tell and the new line's code to booked. A visit booked after a
 * patient search ends in the same show. The hooks tell, lineBeingTyped and booked start empty and
 * are tested before use, while askWalkIn and openModal get their defaults in the constructor.
 */
#include "reception/shortcuts_ui/DeskKeys.h"
#include "core/module/Registry.h"
#include "reception/admission/AdmissionMessages.h"
#include <QAction>
#include <QDialog>
#include <QWidget>
#include <memory>

namespace clinic::reception::shortcuts {

// Built on the first call and kept, so the returned reference stays valid. The codes run 1 to 9,
// then 11 to 22; no key has code 10.
const std::vector<KeyItem>& presetKeyItems() {
    static const std::vector<KeyItem> items = [] {
        std::vector<KeyItem> v;
        for (int i = 1; i <= 9; ++i)
            v.push_back({QStringLiteral("N_Ghabz_%1").arg(i), QStringLiteral("قبض %1").arg(i),
                         QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + i)), i});
        // For i = 4 this gives code 14, object name N141 (100 + 40 + 1) and Ctrl+F4.
        for (int i = 1; i <= 12; ++i) {
            const int code = 10 + i;
            // The fourth item's caption was always written this way.
            const QString caption = code == 14 ? QStringLiteral("قبض14 ") : QStringLiteral("قبض %1").arg(code);
            v.push_back({QStringLiteral("N%1").arg(100 + i * 10 + 1), caption,
                         QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_F1 + i - 1)), code});
        }
        return v;
    }();
    return items;
}

DeskShortcuts::DeskShortcuts(admission::DeskContext& ctx, QWidget* desk) : QObject(desk), m_ctx(ctx) {
    setObjectName("DeskShortcuts");
    askWalkIn = [this, desk](const QString& description) {
        return walkin::askWalkIn(m_ctx.state, description, desk);
    };
    // An unregistered name opens nothing. The unique_ptr deletes the dialog once exec returns,
    // rather than leaving it until the desk goes.
    openModal = [this, desk](const QString& windowClass) {
        const auto f = modules::window(windowClass);
        if (!f) return;
        std::unique_ptr<QWidget> w(f(m_ctx.state, desk));
        if (auto* d = qobject_cast<QDialog*>(w.get())) d->exec();
    };
    auto item = [desk](const QString& name, const QString& caption, const QKeySequence& key) {
        auto* a = new QAction(caption, desk);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        desk->addAction(a);
        return a;
    };
    for (const KeyItem& k : presetKeyItems())
        connect(item(k.objectName, k.caption, k.key), &QAction::triggered, this, [this, code = k.codeKey] { keyPressed(code); });
    connect(item("N6", QStringLiteral("تعرف كليدهاي ميانبر جهت پذيرش سريع"), QKeySequence(Qt::CTRL | Qt::Key_0)),
            &QAction::triggered, this, &DeskShortcuts::editPresets);
    connect(item("N8", QStringLiteral("تعريف ويزيت پزشكان جهت پذيرش سريع"), QKeySequence(Qt::ALT | Qt::Key_0)),
            &QAction::triggered, this, &DeskShortcuts::editVisitServices);
}

// The check comes before the booking call, so a refused key writes nothing and asks for no name.
void DeskShortcuts::keyPressed(int codeKey) {
    if (lineBeingTyped && lineBeingTyped()) {
        if (tell) tell(admission::msg::SaveCurrentFirst);
        return;
    }
    show(Shortcut_Key_Paziresh(m_ctx, codeKey, askWalkIn));
}

void DeskShortcuts::show(const Booking& b) {
    if (tell)
        for (const QString& t : b.messages) tell(t);
    if (b.booked() && booked) booked(b.code_morajeh);
}

bool DeskShortcuts::visitByDoctorRow(qint64 codeBimar) {
    AppState& s = m_ctx.state;
    const qint64 radif = s.Radif_Pezeshk_Entekhabi;
    if (radif <= 0 || codeBimar == 0) return false;
    // Cleared before the booking, so one typed number serves one attempt even if that books
    // nothing; true therefore means the number was used.
    s.Radif_Pezeshk_Entekhabi = 0;
    show(Visit_By_Radif_Pezeshk(m_ctx, radif, codeBimar, s.Code_Bimeh_Entekhabi));
    return true;
}

// The presets are read again at every key, so a changed preset books from the next key on.
void DeskShortcuts::editPresets() { openModal("TF_Short_Cut_Key"); }

void DeskShortcuts::editVisitServices() { openModal("TF_Tarif_Visit_Pezeshkan"); }

}  // namespace clinic::reception::shortcuts
