/*
 * Replaces prices or K units of the listed catalogue rows with values from a second, desktop
 * database. Both updates take the same path: refuse on a missing right or filter, read the whole
 * desktop table into a hash by link code, then walk the listed rows in one transaction, changing
 * and writing those with a match. What differs between them is passed in as a pair of functions,
 * one changing the row in memory and one storing it.
 */
#include "reception/tariff_import/DesktopUpdates.h"
#include "core/text/NumberInput.h"
#include "core/desktop_db/DesktopDb.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "reception/pricing/Pricing.h"
#include <QHash>

namespace clinic::reception::tariffimport {

using catalogue::CatalogueFilter;
using catalogue::ServiceRow;
using namespace reception::tariffbulk;

namespace {

// The key a link code is matched by: the whole code, blanks around it and letter case aside.
QString linkKey(const QString& code) { return code.trimmed().toCaseFolded(); }

struct NewValues {
    QHash<QString, QVariant> byLink;
    // Counts every row read, also those with a blank or repeated code, so it can exceed the size
    // of byLink.
    int rows = 0;
};

// The desktop table's values by link code; the first row of a code in link-code order wins.
// Nothing when the desktop database cannot be reached or lacks the table.
std::optional<NewValues> readNewValues(const AppState& state, const QString& sql) {
    const std::unique_ptr<Database> side = desktop_db::open(state, desktop_db::Mode::Read);
    if (!side) return std::nullopt;
    NewValues out;
    try {
        for (const Row& r : side->rows(sql)) {
            ++out.rows;
            const QString key = linkKey(r.text("code_ertebat"));
            // The value is taken by position because the two queries name their second column
            // differently; a new query must keep code first, value second. Blank codes are left
            // out, so a listed row without a link code never matches.
            if (!key.isEmpty() && !out.byLink.contains(key)) out.byLink.insert(key, r.at(1));
        }
    } catch (const DbError&) {
        return std::nullopt;
    }
    return out;
}

DesktopOutcome refused(const QString& message) {
    DesktopOutcome o;
    o.message = message;
    return o;
}

// Writes `change` to every listed row whose link code the desktop table holds, with `write`
// (the row's columns and its stamp), all or nothing.
template <typename Change, typename Write>
DesktopOutcome applyToMatched(Database& db, const CatalogueFilter& listed, const NewValues& values,
                              const QString& done, Change change, Write write) {
    DesktopOutcome o;
    if (values.rows < 3) o.warning = msg::DesktopEmpty;
    Transaction tx(db);
    // One stamp is taken for the whole run, so all rows it writes carry the same time.
    const QDateTime now = Clock::now();
    for (ServiceRow& s : reception::catalogue::listServices(db, listed)) {
        const auto it = values.byLink.constFind(linkKey(s.code_ertebat));
        // Several listed rows may share a link code; each of them then gets the same desktop
        // value.
        if (it == values.byLink.constEnd()) continue;
        change(s, *it);
        write(s, now);
        ++o.rows;
    }
    // An exception from change or write leaves the loop before this point, so no part of the run
    // is committed and ran is not set.
    tx.commit();
    o.ran = true;
    o.message = done;
    return o;
}

}  // namespace

void priceFromDesktop(ServiceRow& s, const Money& newPrice, const Params& x) {
    s.r_azad = reception::pricing::whole(newPrice);
    splitShares(s, x.p);
    // Copied before the increases below, so the doctor's price stays at the new free price without
    // them.
    s.r_pezeshk = s.r_azad;
    // r_mabeh has to start from zero: the laboratory part below is added to it, and with no K it
    // stays cleared.
    s.r_mabeh = s.r_takhfif = s.r_yaraneh = s.r_mokammel = Money();
    // The evaluation increase leaves r_bimar alone, while the specialty increase raises all three.
    if (x.a > 0) {
        s.r_azad = grownBy(s.r_azad, x.a);
        s.r_bimeh = grownBy(s.r_bimeh, x.a);
    }
    if (x.t > 0) {
        s.r_azad = grownBy(s.r_azad, x.t);
        s.r_bimeh = grownBy(s.r_bimeh, x.t);
        s.r_bimar = grownBy(s.r_bimar, x.t);
    }
    // Taken after both increases so that it closes the gap they open: with r_azad 110000, r_bimeh
    // 77000 and r_bimar 30000 it becomes 3000.
    s.r_takhfif = s.r_azad - s.r_bimeh - s.r_bimar;
    if (x.k > 0 && s.zarib_k_masraf > 0) s.r_mabeh = kTimes(x.k, s.zarib_k_masraf);
    if (x.k > 0 && s.zarib_k_labratvar > 0) s.r_mabeh = s.r_mabeh + kTimes(x.k, s.zarib_k_labratvar);
    recomputePayable(s);
}

DesktopOutcome updatePricesFromDesktop(Database& db, const AppState& state, const CatalogueFilter& listed,
                                       std::optional<qint64> p, const Params& x) {
    if (!state.Program_admin) return refused(reception::tariffbulk::msg::NoRight);
    // p is tested for being given, not for its value, so a patient percentage of 0 is accepted.
    if (listed.code_bimeh < 1 || !p) return refused(msg::PriceNeeds);
    const auto values = readNewValues(state, "select code_ertebat,r_azad from tarefeh_jadid order by code_ertebat");
    if (!values) return refused(desktop_db::msg::NotConnected);
    // The percentage checked above replaces whatever x.p holds, since priceFromDesktop reads p
    // from the parameters.
    Params withP = x;
    withP.p = *p;
    return applyToMatched(
        db, listed, *values, reception::tariffbulk::msg::Done,
        [&](ServiceRow& s, const QVariant& price) { priceFromDesktop(s, Money::fromVariant(price), withP); },
        [&](const ServiceRow& s, const QDateTime& now) { reception::tariffbulk::writePrices(db, state, s, now); });
}

DesktopOutcome updateKFromDesktop(Database& db, const AppState& state, const CatalogueFilter& listed) {
    if (!state.Program_admin) return refused(reception::tariffbulk::msg::NoRight);
    if (listed.code_bimeh < 1) return refused(msg::KNeeds);
    const auto values = readNewValues(state, "select code_ertebat,zarib_k from Zarib_K_jadid order by code_ertebat");
    if (!values) return refused(desktop_db::msg::NotConnected);
    return applyToMatched(
        db, listed, *values, msg::KDone, [](ServiceRow& s, const QVariant& units) {
            // A value that is no number stops the update (nothing written) rather than becoming 0.
            s.zarib_k = text::readDecimal(units.toString(), QStringLiteral("zarib_k (") + s.code_ertebat + ')').value_or(0);
        },
        [&](const ServiceRow& s, const QDateTime& now) {
            // Touches K and the stamp columns alone, so prices stay even if the row in memory
            // holds others. The version is raised from its stored value, not from the one read
            // with the list.
            db.exec("UPDATE darmanha SET zarib_k=?, code_user=?, post_time=?, row_version=row_version+1"
                    " WHERE code_darman=?",
                    {s.zarib_k, state.Program_Code_User, now, s.code_darman});
        });
}

}  // namespace clinic::reception::tariffimport
