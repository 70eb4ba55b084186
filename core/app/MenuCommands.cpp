#include "core/app/MenuCommands.h"

#include "core/module/NamedHooks.h"
#include "core/module/Registry.h"
#include "core/money/Money.h"
#include "core/state/AppState.h"

#include <QHash>

namespace clinic {

using menucatalog::CatalogEntry;
using menucatalog::Opening;

namespace {

using Setter = void (*)(AppState&, const QVariant&);

// Every field a catalog entry may hand over, by its own name, each written as its type.
const QHash<QString, Setter>& setters() {
    namespace ho = menucatalog::handover;
    static const QHash<QString, Setter> table{
        {QStringLiteral("Code_Bimar_Entekhabi"), [](AppState& s, const QVariant& v) { s.Code_Bimar_Entekhabi = v.toLongLong(); }},
        {QStringLiteral("Code_Moshtari_Entekhabi"), [](AppState& s, const QVariant& v) { s.Code_Moshtari_Entekhabi = v.toLongLong(); }},
        {ho::Bed_Bes_Bedehkar, [](AppState& s, const QVariant& v) { s.accounts.Bed_Bes_Bedehkar = v.toBool(); }},
        {ho::Tag_F_Bedehkaran, [](AppState& s, const QVariant& v) { s.accounts.Tag_F_Bedehkaran = v.toLongLong(); }},
        // The warehouse document's kind; the window works out the direction from it.
        {ho::Code_Noa_Anbar_Jari, [](AppState& s, const QVariant& v) { s.warehouse.Code_Noa_Anbar_Jari = v.toInt(); }},
    };
    return table;
}

}  // namespace

bool setHandOver(AppState& state, const QString& name, const QVariant& value) {
    const Setter set = setters().value(name);
    if (!set) return false;
    set(state, value);
    return true;
}

MenuCommands::Guard MenuCommands::guardOf(const QString& objectName) {
    if (const CatalogEntry* c = menucatalog::find(objectName))
        return {c->right, c->refusal.isEmpty() ? menucatalog::defaultRefusal() : c->refusal, c->silent};
    const auto registered = modules::menuEntries();
    if (const MenuEntry* r = modules::findMenuEntry(registered, objectName))
        return {r->right, r->refusal.isEmpty() ? menucatalog::defaultRefusal() : r->refusal, r->silentRefusal};
    return {};
}

bool MenuCommands::available(const QString& objectName) const {
    const auto registered = modules::menuEntries();
    if (const MenuEntry* r = modules::findMenuEntry(registered, objectName)) return bool(r->open);
    const CatalogEntry* c = menucatalog::find(objectName);
    if (!c) return false;
    switch (c->opening) {
    case Opening::Registered: return false;
    case Opening::Own:
    case Opening::ComingSoon: return true;
    case Opening::As: return available(c->window);
    case Opening::Modal:
    case Opening::ModalMaximised:
    case Opening::SingleInstance:
    case Opening::DebitThenCredit: return modules::hasWindow(c->window);
    case Opening::PartyStatement:
        return modules::hasWindow("TF_Moshtari_Kholase") && modules::hasWindow("TF_List_Hesab_Moshtari");
    case Opening::ImagingLink: return modules::hasHook(menucatalog::LinkProgramBimarHook);
    }
    return false;
}

bool MenuCommands::run(const QString& objectName) {
    const CatalogEntry* c = menucatalog::find(objectName);
    // A button runs the entry it repeats, with that entry's right.
    if (c && c->opening == Opening::As) return run(c->window);
    if (!available(objectName)) return false;
    const Guard g = guardOf(objectName);
    if (!hasMenuRight(m_state, g.right)) {
        if (!g.silent && m_host.message) m_host.message(g.refusal);
        return false;
    }
    if (c) applyHandOver(*c);
    const auto registered = modules::menuEntries();
    if (const MenuEntry* r = modules::findMenuEntry(registered, objectName)) {
        r->open(m_state, m_host.mainWindow);
        return true;
    }
    runFlow(*c);
    return true;
}

void MenuCommands::applyHandOver(const CatalogEntry& e) {
    for (const menucatalog::HandOver& h : e.handOver) setHandOver(m_state, h.name, h.value);
}

void MenuCommands::open(const QString& windowClass, Opening how, const QString& flag) {
    if (m_host.openWindow) m_host.openWindow(windowClass, how, flag);
}

void MenuCommands::runFlow(const CatalogEntry& e) {
    auto say = [&](const QString& t) { if (m_host.message) m_host.message(t); };
    switch (e.opening) {
    case Opening::Modal:
    case Opening::ModalMaximised:
    case Opening::SingleInstance:
        open(e.window, e.opening, e.flag);
        break;
    case Opening::Own:
        if (m_host.own) m_host.own(e.window);
        break;
    case Opening::DebitThenCredit: {
        AccountsHandOver& h = m_state.accounts;
        h.Sharh_Bed_Bes.clear();
        h.Tarikh_Bed_Bes.clear();
        h.Mablagh_Bed_Bes = Money();
        h.Bed_Bes_Bedehkar = true;
        open(e.window, Opening::Modal);
        // The voucher fills these when it wants the matching credit entry.
        if (h.Mablagh_Bed_Bes > Money() && h.Shomare_Sanad_Bed_Bes > 0 && !h.Tarikh_Bed_Bes.isEmpty()) {
            h.Bed_Bes_Bedehkar = false;
            open(e.window, Opening::Modal);
        }
        break;
    }
    case Opening::PartyStatement:
        open("TF_Moshtari_Kholase", Opening::Modal);
        if (m_state.Code_Moshtari_Entekhabi < 1) say(QStringLiteral(" هيچ حسابي انتخاب نشده است "));
        else if (m_state.accounts.Code_Tafzil_Entekhabi.isEmpty())
            say(QStringLiteral("  اين حساب كد تفضيل ندارد  "));
        else open("TF_List_Hesab_Moshtari", Opening::ModalMaximised);
        break;
    case Opening::ComingSoon:
        say(QStringLiteral(" بزودي دز حال ساخت .... "));
        break;
    case Opening::ImagingLink:
        modules::callHook(menucatalog::LinkProgramBimarHook, m_state, {QString::number(m_state.Code_Bimar_Entekhabi)});
        break;
    case Opening::Registered:
    case Opening::As:
        break;
    }
}

}  // namespace clinic
