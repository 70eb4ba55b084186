#include "accounts/vouchers/VoucherTargets.h"
#include "core/db/RowVersion.h"
#include "accounts/vouchers/VoucherLines.h"
#include "core/db/Database.h"

#include <QMutex>
#include <map>

namespace clinic::accounts::vouchers {

namespace {

QMutex& registryMutex() {
    static QMutex m;
    return m;
}
std::map<int, VoucherBuilder>& targets() {
    static std::map<int, VoucherBuilder> t;
    return t;
}
QList<VoucherButton>& buttons() {
    static QList<VoucherButton> b;
    return b;
}

}  // namespace

QString builtElsewhereText() {
    return QStringLiteral(" این سند همزمان در ایستگاه دیگری ساخته شد؛ سطرهای آن ایستگاه نگه داشته شد ");
}

void registerVoucherTarget(int codeSystem, VoucherBuilder build) {
    QMutexLocker lock(&registryMutex());
    targets()[codeSystem] = std::move(build);
}

bool hasVoucherTarget(int codeSystem) {
    QMutexLocker lock(&registryMutex());
    return targets().count(codeSystem) > 0;
}

QList<int> voucherTargetCodes() {
    QMutexLocker lock(&registryMutex());
    QList<int> out;
    for (const auto& [code, build] : targets()) out << code;
    return out;
}

VoucherResult buildVoucher(Database& db, AppState& state, int codeSystem, const QString& from, const QString& to) {
    VoucherBuilder build;
    {
        QMutexLocker lock(&registryMutex());
        auto it = targets().find(codeSystem);
        if (it != targets().end()) build = it->second;
    }
    if (!build) {
        VoucherResult r;
        r.refusal = QStringLiteral("سیستم %1 در این برنامه ساخته نشده است").arg(codeSystem);
        return r;
    }
    // The system's build stamp as this desk found it, before anything is written: a desk that
    // confirmed at the same moment and got there first moves it, and this one then stands back
    // instead of laying a second set of lines beside the first.
    ensureNameRow(db, codeSystem);
    const Row stamp = db.first("SELECT id, row_version FROM link_hesabdari WHERE code_system=? AND radif=0 ORDER BY id",
                               {codeSystem});
    const rowversion::RowRef seen{"link_hesabdari", "id", stamp.value("id"), stamp.integer("row_version")};
    Transaction tx(db);
    // PostgreSQL: the second desk waits here on the row, then finds the stamp moved.
    if (!rowversion::claim(db, seen)) {
        VoucherResult r;
        r.refusal = builtElsewhereText();
        r.shownSystem = codeSystem;
        return r;
    }
    VoucherResult r = build(db, state, from, to);
    if (r.shownSystem == 0) r.shownSystem = codeSystem;
    if (!r.ok()) {
        r.rowsWritten = 0;
        return r;   // the guard rolls back whatever the builder wrote
    }
    tx.commit();
    return r;
}

void registerVoucherButton(const QString& name, const QString& caption, VoucherButtonAction action) {
    QMutexLocker lock(&registryMutex());
    for (VoucherButton& b : buttons()) {
        if (b.name == name) {
            b.caption = caption;
            b.action = std::move(action);
            return;
        }
    }
    buttons().append({name, caption, std::move(action)});
}

QList<VoucherButton> voucherButtons() {
    QMutexLocker lock(&registryMutex());
    return buttons();
}

}  // namespace clinic::accounts::vouchers
