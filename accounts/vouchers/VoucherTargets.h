#pragma once
// The target systems of the accounting link and the workbook buttons of its window. Each
// target registers the builder of its voucher under its code_system; the window's confirm
// runs the chosen one, and each registered button appears in the window's bottom row.
#include <QList>
#include <QString>
#include <functional>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::accounts::vouchers {

struct VoucherResult {
    QString refusal;      // not empty: the build was refused and nothing was written
    int rowsWritten = 0;
    int shownSystem = 0;  // the code_system whose rows the grid shows afterwards (0: the target's own)
    bool ok() const { return refusal.isEmpty(); }
};

// Builds the voucher of the range ("yyyy/mm/dd" texts, inclusive) through VoucherLines.
// It runs inside a transaction opened by buildVoucher: throwing or returning a refusal
// leaves the system's earlier lines as they were.
using VoucherBuilder = std::function<VoucherResult(Database&, AppState&, const QString& from, const QString& to)>;

void registerVoucherTarget(int codeSystem, VoucherBuilder build);
bool hasVoucherTarget(int codeSystem);
QList<int> voucherTargetCodes();

// Runs the target's builder as one transaction: written whole, or not at all.
// An unregistered target is refused with its own text. Of desks confirming one system at
// the same moment, the first builds; the others are refused with builtElsewhereText() and
// write nothing.
VoucherResult buildVoucher(Database& db, AppState& state, int codeSystem, const QString& from, const QString& to);
QString builtElsewhereText();

// What a workbook button did: the system whose rows the grid shows, and the file it wrote
// (empty when nothing was written; the window then opens nothing).
struct VoucherExport {
    int shownSystem = 0;
    QString file;
};
using VoucherButtonAction = std::function<VoucherExport(Database&, AppState&)>;

struct VoucherButton {
    QString name;       // objectName of the window's button
    QString caption;
    VoucherButtonAction action;
};
// Buttons appear in the order of registration; a second registration of a name replaces it.
void registerVoucherButton(const QString& name, const QString& caption, VoucherButtonAction action);
QList<VoucherButton> voucherButtons();

}  // namespace clinic::accounts::vouchers
