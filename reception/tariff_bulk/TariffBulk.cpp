#include "reception/tariff_bulk/TariffBulk.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include <algorithm>

namespace clinic::reception::tariffbulk {

using catalogue::CatalogueFilter;
using catalogue::ServiceRow;

namespace {

// Applies `change` to every listed row and writes each one back, all or nothing. The rows
// are read inside the transaction, so the formula works on what is stored, not on what the
// window showed; `change` returns false for a row it leaves unwritten.
template <typename Change>
int applyToListed(Database& db, const AppState& state, const CatalogueFilter& listed, Change change) {
    Transaction tx(db);
    const QDateTime now = Clock::now();
    int written = 0;
    for (ServiceRow& s : reception::catalogue::listServices(db, listed)) {
        if (!change(s)) continue;
        writePrices(db, state, s, now);
        ++written;
    }
    tx.commit();
    return written;
}

Outcome done(int rows, const QString& message = msg::Done) { return {true, rows, message}; }
Outcome refused(const QString& message) { return {false, 0, message}; }

struct LinkPrice {
    QString code;
    Money r_azad;
};

}  // namespace

void writePrices(Database& db, const AppState& state, const ServiceRow& s, const QDateTime& now) {
    // One statement for every row (kept prepared by the connection).
    db.exec("UPDATE darmanha SET r_azad=?, r_bimar=?, r_bimeh=?, r_mabeh=?, r_takhfif=?, r_pezeshk=?, r_yaraneh=?,"
            " r_mokammel=?, r_bed=?, code_user=?, post_time=?, row_version=row_version+1 WHERE code_darman=?",
            {s.r_azad.toVariant(), s.r_bimar.toVariant(), s.r_bimeh.toVariant(), s.r_mabeh.toVariant(),
             s.r_takhfif.toVariant(), s.r_pezeshk.toVariant(), s.r_yaraneh.toVariant(), s.r_mokammel.toVariant(),
             s.r_bed.toVariant(), state.Program_Code_User, now, s.code_darman});
}

Outcome updateFromLinkList(Database& db, const AppState& state, const CatalogueFilter& listed, qint64 p) {
    if (listed.code_bimeh < 1 || listed.code_bakhsh < 1) return refused(msg::LinkNeeds);
    std::vector<LinkPrice> list;
    for (const Row& r : db.rows("SELECT code_ertebat, r_azad FROM list_code_ertebat"))
        list.push_back({r.text("code_ertebat"), Money::fromVariant(r.value("r_azad"))});
    // Code-unit order, so the first code at or after a prefix is the first that begins with it.
    std::sort(list.begin(), list.end(), [](const LinkPrice& a, const LinkPrice& b) { return a.code < b.code; });
    const int rows = applyToListed(db, state, listed, [&](ServiceRow& s) {
        const QString prefix = s.code_ertebat.trimmed();
        // A blank link code begins every code: it names no service of the list.
        if (prefix.isEmpty()) return false;
        const auto it = std::lower_bound(list.begin(), list.end(), prefix,
                                         [](const LinkPrice& a, const QString& c) { return a.code < c; });
        if (it == list.end() || !it->code.startsWith(prefix)) return false;
        priceFromLink(s, it->r_azad, p);
        return true;
    });
    return done(rows);
}

Outcome updateWithK(Database& db, const AppState& state, const CatalogueFilter& listed, const Params& x) {
    if (!state.Program_admin) return refused({});
    if (listed.code_bimeh < 1) return refused(msg::ChooseInsurer);
    return done(applyToListed(db, state, listed, [&](ServiceRow& s) {
        reception::tariffbulk::updateWithK(s, x);
        return true;
    }));
}

Outcome raiseYearly(Database& db, const AppState& state, const CatalogueFilter& listed, const Params& x) {
    if (listed.code_bimeh < 1) return refused(msg::ChooseInsurer);
    if (!state.Program_admin) return refused(msg::NoRight);
    if (x.q < 1) return refused(msg::YearNeedsPercent);
    if (x.q == 1) return refused({});
    return done(applyToListed(db, state, listed, [&](ServiceRow& s) {
        reception::tariffbulk::raiseYearly(s, x);
        return true;
    }));
}

Outcome resplit(Database& db, const AppState& state, const CatalogueFilter& listed, std::optional<qint64> p) {
    if (listed.code_bimeh < 1) return refused(msg::ChooseInsurer);
    if (!state.Program_admin) return refused(msg::NoRight);
    if (!p) return refused(msg::SplitNeedsPercent);
    return done(applyToListed(db, state, listed, [&](ServiceRow& s) {
        reception::tariffbulk::resplit(s, *p);
        return true;
    }));
}

Outcome roundPayable(Database& db, const AppState& state, const CatalogueFilter& listed, qint64 base) {
    if (!state.Program_admin) return refused(msg::NoRight);
    return done(applyToListed(db, state, listed, [&](ServiceRow& s) {
        reception::tariffbulk::roundPayable(s, base);
        return true;
    }), {});
}

}  // namespace clinic::reception::tariffbulk
