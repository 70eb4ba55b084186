/*
 * Applies bulk updates to the sheets a search lists, and checks their shares without writing.
 * Where one value or a subquery serves every row, a single UPDATE runs over listedCondition. Where
 * the value depends on list position or on text built in memory, the codes are read first and each
 * sheet gets its own UPDATE inside one transaction. Updates of `morajeat` also raise row_version,
 * so a changed line can be told from the one read before.
 */
#include "insurance/registry_ops/SheetCorrections.h"
#include "insurance/registry/RegistrySearch.h"
#include "core/errors/InputError.h"
#include "core/text/Digits.h"
#include "core/text/NumberInput.h"
#include "core/money/Money.h"
#include "insurance/registry_ops/ListedSheets.h"
#include "insurance/registry_ops/SheetSummaries.h"

#include <QHash>

namespace clinic::insurance::registryops {

namespace {
// The width of noskhehha.sharh: a longer text would be refused by a server that checks it.
constexpr int kSharhWidth = 150;
}  // namespace

// The column goes into setClaimCode's SQL text as it stands, so it must be a fixed name from this
// table and not something typed. The list is built on the first call and the reference stays valid
// afterwards.
const QList<ClaimCodeCommand>& claimCodeCommands() {
    static const QList<ClaimCodeCommand> list = {
        {"N_Sabt_Code_Goroh_Pezeshk", QStringLiteral("ثبت كد گروه پزشك"), "code_goroh_pezeshk",
         QStringLiteral("  آيا كد گروه پزشك در نسخ ذيل به   ["), QStringLiteral("]")},
        {"N_Sabt_Code_Noa_Khadamat", QStringLiteral("ثبت كد نوع خدمت"), "code_noa_khadamat",
         QStringLiteral("  آيا كد نوع خدمات نسخه به      ["), QStringLiteral("]   ")},
        {"N_Sabt_Code_Noa_Daftarche", QStringLiteral("ثبت كد نوع دفترچه"), "code_noa_daftarche",
         QStringLiteral("  آيا كد نوع دفترچه به   ["), QStringLiteral("]")},
        {"N_Sabt_Code_Noa_Bimeh", QStringLiteral("ثبت كد نوع بيمه"), "code_noa_bimeh",
         QStringLiteral("  آيا كد نوع بيمه نسخه به      ["), QStringLiteral("]   ")},
        {"N_Sabt_Code_Noa_Markaz", QStringLiteral("ثبت كد نوع مركز"), "code_noa_markaz",
         QStringLiteral("  آيا كد نوع مركز نسخه ها به     ["), QStringLiteral("]   ")},
    };
    return list;
}

// The value is shown as typed; its digits are converted later, in setClaimCode.
QString claimCodeQuestion(const ClaimCodeCommand& command, const QString& value) {
    return command.prefix + value + command.suffix + QStringLiteral(" تغيير يابد ");
}

int setClaimCode(Database& db, const insurance::claims::SheetFilter& filter, const ClaimCodeCommand& command, const QString& value) {
    // The service kind is a number at reception; the other codes are texts, kept in Latin digits.
    QVariant v = toLatinDigits(value);
    // An empty box clears this number column to NULL, while the text columns receive the empty
    // text itself. Typed digits such as ۱۲ are stored as the integer 12.
    if (command.column == QLatin1String("code_noa_khadamat")) {
        qint64 n = 0;
        QString why;
        // Letters in the number column would be stored as text on one engine and refused by
        // the driver on the other: refused here, with the box's text, before anything changes.
        if (!value.isEmpty() && !wholeNumber(value, n, &why)) throw InputError(why, "code_noa_khadamat");
        v = value.isEmpty() ? QVariant() : QVariant(n);
    }
    Transaction tx(db);
    // The new value is bound first because its mark stands before those inside the condition.
    const int n = db.execute(QStringLiteral("UPDATE noskhehha SET ") + command.column + QStringLiteral(" = ? WHERE ") +
                                 listedCondition(filter),
                             QVariantList{v} + filter.values());
    tx.commit();
    return n;
}

// With start 100 and three listed sheets, `radif` becomes 101, 102 and 103; start 0 numbers from
// 1. An empty list writes nothing and returns 0.
int numberSheets(Database& db, const insurance::claims::SheetFilter& filter, qint64 start) {
    // The numbers follow the list's order, so the codes are read once in that order.
    const QList<qint64> codes = listedCodes(db, filter);
    Transaction tx(db);
    for (int i = 0; i < codes.size(); ++i)
        db.execute(QStringLiteral("UPDATE noskhehha SET radif = ? WHERE code_noskheh = ?"), {start + i + 1, codes[i]});
    tx.commit();
    return int(codes.size());
}

int zeroRowNumbers(Database& db, const insurance::claims::SheetFilter& filter) {
    Transaction tx(db);
    // One value serves all the sheets, so the list's order plays no part and a single statement is
    // enough.
    const int n = db.execute(QStringLiteral("UPDATE noskhehha SET radif = 0 WHERE ") + listedCondition(filter), filter.values());
    tx.commit();
    return n;
}

// Lines that already hold a value are passed over and keep their row_version, so a second run over
// the same lines changes nothing.
int fixNullInsuredFlags(Database& db, const insurance::claims::SheetFilter& filter) {
    Transaction tx(db);
    const int n = db.execute(QStringLiteral("UPDATE morajeat SET not_bimeh = 0, row_version = row_version + 1"
                                            " WHERE not_bimeh IS NULL AND ") +
                                 listedCondition(filter),
                             filter.values());
    tx.commit();
    return n;
}

// The texts are gathered per sheet in memory and written afterwards. Two lines named A and B, the
// first described as x, give "-Ax-B". The LEFT JOIN keeps a line whose service is not in
// `darmanha`.
int describeSheets(Database& db, const insurance::claims::SheetFilter& filter, const insurance::claims::TitleSort& lineSort) {
    const QList<qint64> codes = listedCodes(db, filter);
    QHash<qint64, QString> text;
    // Each sheet's lines in the order its line list shows them.
    for (const Row& l : db.rows(QStringLiteral("SELECT m.code_noskheh, d.name_darman, m.sharh_darman FROM morajeat m"
                                               " LEFT JOIN darmanha d ON d.code_darman = m.code_darman WHERE ") +
                                    listedCondition(filter, QStringLiteral("m.code_noskheh")) +
                                    QStringLiteral(" ORDER BY m.code_noskheh, ") + registry::lineOrder(lineSort),
                                filter.values()))
        text[l.integer("code_noskheh")] += '-' + l.text("name_darman") + l.text("sharh_darman");
    Transaction tx(db);
    // The walk goes over the codes and not over the hash, because a sheet without lines has no
    // entry there and its old text must still be replaced. The cut at 150 characters can fall
    // inside a service name.
    for (qint64 code : codes)
        db.execute(QStringLiteral("UPDATE noskhehha SET sharh = ? WHERE code_noskheh = ?"),
                   {text.value(code).left(kSharhWidth), code});
    tx.commit();
    return int(codes.size());
}

// The EXISTS test protects sheets whose doctor is not in `pezeshkan`: without it the subquery
// would find nothing and put NULL over the speciality they hold. A doctor listed there with a NULL
// speciality does pass that NULL on.
int fixSpecialities(Database& db, const insurance::claims::SheetFilter& filter) {
    Transaction tx(db);
    const int n = db.execute(
        QStringLiteral("UPDATE noskhehha SET code_takhasos = (SELECT p.code_takhasos FROM pezeshkan p"
                       " WHERE p.code_pezeshk = noskhehha.code_pezeshk)"
                       " WHERE EXISTS (SELECT 1 FROM pezeshkan p WHERE p.code_pezeshk = noskhehha.code_pezeshk) AND ") +
            listedCondition(filter),
        filter.values());
    tx.commit();
    return n;
}

int fixLinesFromSheet(Database& db, const insurance::claims::SheetFilter& filter, LineFix fix) {
    // The subquery is tied to the line being updated, so each line takes the value of its own
    // sheet. arg() returns a new string, which lets VisitDate fill the same pattern twice.
    const QString sheetValue = QStringLiteral("(SELECT s.%1 FROM noskhehha s WHERE s.code_noskheh = morajeat.code_noskheh)");
    QString set;
    // A new LineFix value needs a case here; with `set` left empty the statement would begin its
    // SET list with a comma.
    switch (fix) {
    case LineFix::SheetDate: set = "tarikh_noskheh = " + sheetValue.arg("tarikh_noskheh"); break;
    case LineFix::VisitDate:
        set = "tarikh_noskheh = " + sheetValue.arg("tarikh_noskheh") + ", tarikh = " + sheetValue.arg("tarikh_noskheh");
        break;
    case LineFix::Doctor: set = "code_pezeshk = " + sheetValue.arg("code_pezeshk"); break;
    }
    Transaction tx(db);
    const int n = db.execute(QStringLiteral("UPDATE morajeat SET ") + set +
                                 QStringLiteral(", row_version = row_version + 1 WHERE ") + listedCondition(filter),
                             filter.values());
    tx.commit();
    return n;
}

// `percent` is the patient's part and the insurer has the rest. For a total of 200 and percent 30,
// the patient's 60 passes because 60 × 100 = 30 × 200, and the insurer's 140 because 140 × 100 =
// 70 × 200. A patient's share of 61 gives 6100 against 6000, and the sheet is listed. Both shares
// must match.
QString wrongPercentageSheets(Database& db, const insurance::claims::SheetFilter& filter, qint64 percent) {
    QString out;
    for (const Row& r : listedRows(db, filter, QStringLiteral("n.code_noskheh, n.r_noskheh, n.r_bimar, n.r_bimeh"))) {
        const Money total = Money::fromVariant(r.value("r_noskheh"));
        // Compared as share × 100 against percent × total: exact, no division to round.
        const bool right = Money::fromVariant(r.value("r_bimar")).times(100) == total.times(percent) &&
                           Money::fromVariant(r.value("r_bimeh")).times(100) == total.times(100 - percent);
        if (!right) out += '-' + QString::number(r.integer("code_noskheh"));
    }
    return out;
}

// `out` is overwritten on failure too, with 0, so callers must test the result. Spaces at the ends
// are accepted; an empty text or a number beyond 64 bits is refused, which is why setClaimCode
// tests for an empty box first.
bool wholeNumber(const QString& text, qint64& out, QString* message) {
    bool ok = false;
    out = toLatinDigits(text).trimmed().toLongLong(&ok);   // the box takes any digits
    if (!ok && message) *message = text::notAWholeNumberText(text.trimmed());
    return ok;
}

}  // namespace clinic::insurance::registryops
