#include "warehouse/documents_ui/DocumentWindows.h"
#include "core/prompts/Prompts.h"
#include "warehouse/documents/DocumentStore.h"
#include "core/auth/NoRight.h"
#include "accounts/ledger_report/LedgerReport.h"
#include "accounts/statements/PartyStatement.h"
#include "core/db/Database.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/module/Registry.h"
#include "core/state/AppState.h"
#include "warehouse/documents/DocumentKinds.h"
#include "warehouse/documents_ui/TF_Anbar.h"

#include <QApplication>
#include <QPointer>

namespace clinic::warehouse {

namespace {
// The party statement and the ledger report say what is refused: the document is only shown.
QString noViewRightText() { return QStringLiteral("  عدم مجوز نمايش "); }

// Opens the document behind a ledger row: the window of its kind, moved to it.
QVariant openDocumentOf(AppState& state, QWidget* parent, qint64 id, const QString& refusal) {
    if (id <= 0 || !state.db) return false;
    if (!parent) parent = QApplication::activeWindow();
    if (!state.right("AB_View_Anbar")) {
        prompting::tell(parent, refusal);
        return false;
    }
    const int kind = documentKind(*state.db, id);
    if (kind <= 0) return false;   // the document went; the ledger row stays as it is
    // The kind decides the direction (an issue note is an issue whatever its number).
    state.warehouse.Code_Noa_Anbar_Jari = kind;
    state.warehouse.ID_Anbar_Hdr_Jari = id;
    {
        TF_Anbar w(state, parent);
        w.exec();
    }
    state.warehouse.ID_Anbar_Hdr_Jari = 0;
    return true;
}
}  // namespace

void registerDocumentWindows() {
    modules::addWindow("TF_Anbar", [](AppState& state, QWidget* parent) -> QWidget* { return new TF_Anbar(state, parent); });
    modules::setHook("TF_Anbar", [](AppState& state, const QVariantList& args) {
        TF_Anbar w(state, modules::hookParent(args));
        w.exec();
        return QVariant(w.currentDocumentId());
    });
    // The party statement passes (parent, document id); the ledger report (document id).
    modules::setHook(accounts::statements::OpenWarehouseDocumentHook, [](AppState& state, const QVariantList& args) {
        return openDocumentOf(state, modules::hookParent(args), args.value(1).toLongLong(), noViewRightText());
    });
    modules::setHook(accounts::ledgerreport::OpenDocumentHook, [](AppState& state, const QVariantList& args) {
        return openDocumentOf(state, nullptr, args.value(0).toLongLong(), noViewRightText());
    });
}

}  // namespace clinic::warehouse
