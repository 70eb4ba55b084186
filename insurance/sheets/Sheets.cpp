/*
 * Creates prescription sheets and recomputes the totals they take from their visit lines. The
 * values of a new sheet can start in valuesFromLine, are filled up by completeNewSheet, which may
 * ask for an insurance number, and are written by insertSheet under a fresh code; createSheet
 * joins the last two, so that the asking is over before its transaction begins. The totals are
 * computed either sheet by sheet in C++ or set-based in SQL. Both ways walk kTotals, but their
 * special cases for sheets that keep their own money are written twice and have to change
 * together.
 */
#include "insurance/sheets/Sheets.h"
#include "core/db/Conditions.h"
#include "core/calendar/Age.h"
#include "core/db/CodeAllocator.h"
#include "core/lookup/Lookups.h"
#include "core/money/ExactSum.h"
#include "core/money/Money.h"
#include "core/procedures/Procedures.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/time/Clock.h"
#include "reception/visit/SheetPaymentLine.h"
#include "records/lookup/RecordLookups.h"
#include "records/sheet/SheetColumns.h"
#include "records/sheet/SheetMoney.h"

#include <algorithm>

namespace clinic::insurance::sheets {

namespace msg {
// The parts are joined with + and not put in with arg(), so a percent sign in a page or date is
// shown as it stands.
QString askLink(const QString& page, const QString& sheetDate, const QString& validity) {
    return QStringLiteral(" شماره صفحه :  ") + page + QStringLiteral(" تاريخ : ") + sheetDate +
           QStringLiteral(" اعتبار :") + validity + QStringLiteral(" صحيح است آيا ثبت شود ؟  ");
}
QString askDelete(const QString& page, const QString& sheetDate, const QString& validity) {
    return QStringLiteral("  آيا نسخه شماره صفحه  :  ") + page + QStringLiteral(" تاريخ : ") + sheetDate +
           QStringLiteral(" اعتبار :") + validity + QStringLiteral(" حذف شود ؟  ");
}
}  // namespace msg

namespace {

// The money totals of a sheet and the line columns they sum, in one order for both ways of
// computing them.
struct TotalColumn {
    // The noskhehha column that is written. It has the name of the line column in each entry but
    // the first, where r_noskheh sums r_azad.
    const char* sheet;
    // The morajeat column that is summed; both ways of computing select it under the alias m.
    const char* line;
    bool insuredOnly;   // the insurer's figures: claimable lines only
};
// What is claimed from the insurer sums the insured lines. What the patient owes and paid sums
// every line, free ones included (the patient pays them too), and the paid amount adds the
// sheet's payment line, where the pharmacy and the laboratory record the money they took: a
// sheet's payable and paid are then the same figures its own desk and admission show.
constexpr TotalColumn kTotals[] = {
    {"r_noskheh", "r_azad", true},   {"r_bimeh", "r_bimeh", true}, {"r_bimar", "r_bimar", true},
    {"r_mabeh", "r_mabeh", false},   {"r_takhfif", "r_takhfif", false}, {"r_bed", "r_bed", false},
    {"r_bes", "r_bes", false},       {"r_pezeshk", "r_pezeshk", true}, {"r_mokammel", "r_mokammel", true},
    {"r_yaraneh", "r_yaraneh", true},
};
// Every money column of a new sheet starts at 0.
const QStringList kNewSheetMoney = {"r_noskheh", "r_bimar", "r_bimeh", "r_azad_kol", "r_bimar_kol", "r_mabeh",
                                    "r_takhfif", "r_bed", "r_bes", "r_mandeh", "r_pezeshk", "r_mokammel",
                                    "r_yaraneh"};
// The SQL twin of the test not_bimeh == 0 in Mohasebe_SarJame_Nosakh. It works only in a statement
// that names morajeat m, and a NULL counts as insured.
const QString kInsured = QStringLiteral("(m.not_bimeh = 0 OR m.not_bimeh IS NULL)");

// The one trimmed text of a patient column; empty unless exactly one patient has the code.
QString patientText(Database& db, const char* column, qint64 codeBimar, bool* found = nullptr) {
    // The column name becomes part of the statement itself, so it has to be a name written in the
    // program, as with the callers here; only the patient code is bound.
    const Rows r = db.rows(QStringLiteral("SELECT %1 FROM bimaran WHERE code_bimar=?").arg(QLatin1String(column)),
                           {codeBimar});
    // found tells a patient without the value from a code that does not match exactly one row;
    // both give an empty text.
    if (found) *found = r.size() == 1;
    return r.size() == 1 ? r.front().text(QString::fromLatin1(column)).trimmed() : QString();
}

// NULL, empty and spaces alone all count as blank, as TRIM(COALESCE(...)) = '' does in
// quickTotals.
bool blank(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The default is a function so that it runs only when the key is absent: some of them read the
// database or ask the user. A key that is present keeps its value, even a null or blank one.
void setDefault(QVariantHash& values, const QString& column, const std::function<QVariant()>& value) {
    if (!values.contains(column)) values.insert(column, value());
}

}  // namespace

qint64 newSheetCode(Database& db) {
    return settingFlag(db, "settinga", "auto_code_noskheh", true) ? records::New_Code_Noskheh_Max(db)
                                                                   : records::New_Code_Noskheh_Min(db);
}

QString Return_Sh_Bimeh_Bimar(Database& db, qint64 codeBimar, const AskInsuranceNumber& ask) {
    bool found = false;
    const QString number = patientText(db, "sh_bimeh", codeBimar, &found);
    // An unknown patient is left before the question, since there would be no row to store the
    // answer on.
    if (!found) return {};
    if (!number.isEmpty()) return number;
    return ask ? Sabt_Sh_Bimeh_Bimar(db, codeBimar, ask) : QString();
}

QString Return_Sh_Hologram_Bimar(Database& db, qint64 codeBimar) { return patientText(db, "sh_hologram", codeBimar); }

QString Return_Name_Sarparast_Bimar(Database& db, qint64 codeBimar) {
    return patientText(db, "name_sarparast", codeBimar);
}

qint64 Tedad_Noskheh_Tekrari(Database& db, qint64 codeBimar, qint64 page, const QString& sheetDate) {
    // The date is compared as text, so it has to come in the form insertSheet stores: Latin digits
    // without outer spaces.
    return db
        .scalar("SELECT COUNT(*) FROM noskhehha WHERE code_bimar=? AND shomare_safeh_noskheh=? AND tarikh_noskheh=?",
                {codeBimar, page, sheetDate})
        .toLongLong();
}

PatientAge Mohasebe_Sen_Bimar(Database& db, const AppState& state, qint64 codeBimar) {
    bool found = false;
    const QString birth = patientText(db, "tavalod", codeBimar, &found);
    // An unknown patient gives no age and no message; only a patient on file without a birth date
    // gives NoBirthDate.
    if (!found) return {};
    if (birth.isEmpty()) return {std::nullopt, msg::NoBirthDate};
    const calendar::Age age = calendar::Mohasebe_Sen(state, birth);
    return {age.years, age.message};
}

QString storeInsuranceNumber(Database& db, qint64 codeBimar, const QString& typed) {
    // Digits are converted before the cuts, so the length setting and the column limit apply to
    // the text that is really stored.
    QString number = toLatinDigits(typed).trimmed();
    if (number.isEmpty()) return {};
    // The centre's setting keeps the leading part of a longer number (0: the whole number);
    // the patient's column holds at most 20 characters.
    const int keep = settingText(db, "settinga", "len_sh_bimeh_bimaran").toInt();
    // With a setting of 10, a typed number of 14 digits keeps its first 10; with 0, or a setting
    // that is not a number, only the limit of 20 below applies.
    if (keep > 0) number = number.left(keep);
    // The second trim is for a cut that ends at a space: "12345 678" cut to 6 leaves "12345 ",
    // stored as "12345".
    number = number.left(20).trimmed();
    db.execute("UPDATE bimaran SET sh_bimeh=?, row_version=row_version+1 WHERE code_bimar=?", {number, codeBimar});
    return number;
}

QString Sabt_Sh_Bimeh_Bimar(Database& db, qint64 codeBimar, const AskInsuranceNumber& ask) {
    // Without an ask function the text is empty, and storeInsuranceNumber then returns before it
    // writes.
    return storeInsuranceNumber(db, codeBimar, ask ? ask() : QString());
}

QVariantHash completeNewSheet(Database& db, const AppState& state, QVariantHash given, const AskInsuranceNumber& ask,
                              QStringList* notices) {
    // Keys are lowered first because setDefault and insertSheet look columns up by their
    // lower-case names; a key such as Code_Shift would otherwise be missed and the default put
    // beside it.
    QVariantHash values;
    for (auto it = given.cbegin(); it != given.cend(); ++it) values.insert(it.key().toLower(), it.value());
    const qint64 patient = values.value("code_bimar").toLongLong();
    setDefault(values, "code_user_insert", [&] { return QVariant(state.Program_Code_User); });
    setDefault(values, "code_shift", [&] { return QVariant(state.Program_Code_Shift); });
    setDefault(values, "code_shobeh", [&] { return QVariant(state.Program_code_shobeh); });
    setDefault(values, "insert_time", [] { return QVariant(Clock::now()); });
    for (const char* c : {"code_goroh_pezeshk", "code_noa_daftarche", "code_noa_bimeh", "code_noa_markaz"})
        setDefault(values, QString::fromLatin1(c), [] { return QVariant(QStringLiteral("1")); });
    // This may open the question and store the answer on the patient at once, apart from the
    // saving of the sheet. A caller that passes sh_bimeh, even blank, prevents the question.
    setDefault(values, "sh_bimeh", [&] { return QVariant(Return_Sh_Bimeh_Bimar(db, patient, ask)); });
    setDefault(values, "sh_hologram", [&] { return QVariant(Return_Sh_Hologram_Bimar(db, patient)); });
    setDefault(values, "name_sarparast", [&] { return QVariant(Return_Name_Sarparast_Bimar(db, patient)); });
    // The age and its notice come only when the caller gave no sen. An unknown age is stored as a
    // null integer, so that it is not taken for age 0.
    setDefault(values, "sen", [&] {
        const PatientAge age = Mohasebe_Sen_Bimar(db, state, patient);
        if (notices && !age.message.isEmpty()) notices->append(age.message);
        return age.years ? QVariant(*age.years) : QVariant(QMetaType(QMetaType::Int));
    });
    // Unlike the defaults above, a money column given as null is also replaced by 0, so the totals
    // of a new sheet start as numbers.
    for (const QString& c : kNewSheetMoney) {
        if (values.value(c).isNull()) values.insert(c, QVariant::fromValue(Money()));
    }
    return values;
}

namespace {
// The numbers, codes and days a sheet keeps as text are stored in Latin digits however they
// reached it: the sheet is found, matched and claimed by them.
QVariant storedForm(const QString& column, const QVariant& v) {
    // The names are compared in lower case, as insertSheet passes them. Values that are not text,
    // such as numbers and timestamps, pass unchanged.
    static const QStringList numbers = {"sh_bimeh", "sh_parvandeh", "sh_hologram", "serialn", "dd_code_tashkhis"};
    if (v.typeId() != QMetaType::QString || v.isNull()) return v;
    if (numbers.contains(column) || column.startsWith("tarikh") || column == "rd_tarikh_aval" || column == "ld_tarikh_akhar")
        return toLatinDigits(v.toString()).trimmed();   // kept as they are searched
    return v;
}
}  // namespace

qint64 insertSheet(Database& db, const QVariantHash& values) {
    // Column names come from the program; each must be a column of the table before it is
    // written into the statement.
    const QStringList known = db.columns("noskhehha");
    // The keys of values must already be lower case, as completeNewSheet leaves them: the column
    // list is lowered, and each value is then fetched by that lowered name.
    QStringList columns;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString c = it.key().toLower();
        // A code given by the caller is dropped; the sheet's code comes only from newSheetCode
        // below.
        if (c == QLatin1String("code_noskheh")) continue;
        if (!known.contains(c)) throw DbError(QStringLiteral("noskhehha has no column %1").arg(c));
        columns << c;
    }
    // QHash has no fixed order. Sorting gives the same set of columns the same statement, and the
    // parameters are then added in this very order after the code.
    std::sort(columns.begin(), columns.end());
    const qint64 code = newSheetCode(db);
    QVariantList params{code};
    for (const QString& c : columns) params << storedForm(c, values.value(c));
    db.exec(QStringLiteral("INSERT INTO noskhehha (code_noskheh%1) VALUES (%2)")
                .arg(columns.isEmpty() ? QString() : ", " + columns.join(", "), placeholders(int(params.size()))),
            params);
    return code;
}

qint64 createSheet(Database& db, const AppState& state, const QVariantHash& values, const AskInsuranceNumber& ask,
                   QStringList* notices) {
    // Completed outside the retried part, so a second attempt takes a new code but does not ask
    // the user again or repeat the notices.
    const QVariantHash complete = completeNewSheet(db, state, values, ask, notices);
    qint64 code = 0;
    withRetry(db, [&] { code = insertSheet(db, complete); });
    return code;
}

QVariantHash valuesFromLine(const QVariantHash& given, bool duplicateConfirmed) {
    QVariantHash line;
    for (auto it = given.cbegin(); it != given.cend(); ++it) line.insert(it.key().toLower(), it.value());
    QVariantHash v;
    // A column missing from the line is still inserted, as a null value.
    for (const char* c : {"code_bimar", "code_pezeshk", "code_bimeh", "code_bakhsh", "tarikh"})
        v.insert(QString::fromLatin1(c), line.value(QString::fromLatin1(c)));
    // The line and the sheet spell this column differently: khedmat on the line, khadamat on the
    // sheet.
    v.insert("code_noa_khadamat", line.value("code_noa_khedmat"));
    // Anything but 1 becomes 0: a 2, a null or a missing value is stored as 0.
    v.insert("code_gens", line.value("code_gens").toLongLong() == 1 ? 1 : 0);
    // With the key present, completeNewSheet keeps the line's shift; without it, the sheet gets
    // the shift of the login state.
    if (duplicateConfirmed) v.insert("code_shift", line.value("code_shift"));
    return v;
}

void Mohasebe_SarJame_Nosakh(Database& db, const insurance::claims::SheetFilter& filter, const TotalsProgress& progress) {
    // The sheet's own addition and discount are read under other names, own_mabeh and own_takhfif,
    // because the same columns are overwritten below. paid_apart is the amount of the sheet's
    // payment line.
    const Rows sheets = db.rows(
        QStringLiteral("SELECT n.code_noskheh, n.tarikh_noskheh, n.RD_Tarikh_Aval, n.LD_Tarikh_Akhar,"
                       " n.DD_Code_Tashkhis, n.code_bakhsh, n.r_mabeh AS own_mabeh, n.r_takhfif AS own_takhfif,"
                       " n.%4 AS whole_sheet, %3 AS paid_apart FROM noskhehha n WHERE %1 ORDER BY %2")
            .arg(filter.condition(), insurance::claims::orderText(filter), reception::visit::sheetPaymentPaidExpression("n"),
                 QString::fromLatin1(records::sheet::kWholeSheet)),
        filter.values());
    // These three are needed whatever kTotals holds. The lineShare call below also reads r_azad,
    // r_bimeh, r_yaraneh and r_mokammel, which are selected only because kTotals lists them.
    QStringList lineColumns{"m.code_noskheh", "m.code_bakhsh", "m.not_bimeh"};
    QStringList sets;
    for (const TotalColumn& t : kTotals) {
        const QString c = "m." + QString::fromLatin1(t.line);
        if (!lineColumns.contains(c)) lineColumns << c;
        sets << QString::fromLatin1(t.sheet) + "=?";
    }
    // The lines of all listed sheets in one read, each sheet's in the order of their codes.
    QHash<qint64, Rows> linesOf;
    for (const Row& l : db.rows(QStringLiteral("SELECT %1 FROM morajeat m WHERE m.code_noskheh IN"
                                               " (SELECT n.code_noskheh FROM noskhehha n WHERE %2)"
                                               " ORDER BY m.code_noskheh, m.code_morajeh")
                                    .arg(lineColumns.join(", "), filter.condition()),
                                filter.values()))
        linesOf[l.integer("code_noskheh")].push_back(l);
    // The parameters must follow this order: the totals as in kTotals, the balance, the
    // department, the two service dates, the diagnosis and last the code.
    const QString update =
        QStringLiteral("UPDATE noskhehha SET %1, r_mandeh=?, code_bakhsh=?, RD_Tarikh_Aval=?, LD_Tarikh_Akhar=?,"
                       " DD_Code_Tashkhis=? WHERE code_noskheh=?")
            .arg(sets.join(", "));
    Transaction tx(db);
    int done = 0;
    for (const Row& sheet : sheets) {
        const qint64 code = sheet.integer("code_noskheh");
        // A sheet without lines gets an empty list here, so its sums start from 0 and it is still
        // updated.
        const Rows lines = linesOf.value(code);
        QVariantList params;
        Money payable, paid;
        // A sheet that keeps its patient's money on itself (the pharmacy's, the laboratory's)
        // keeps its own addition and discount, and its payable is its desk's, from the shares
        // of every line (less the insurer's, subsidy's and supplementary insurer's): a settled
        // sheet stays settled.
        const bool whole = sheet.integer("whole_sheet") != 0;
        Money lineShares;
        for (const Row& l : lines) {
            auto m = [&](const char* c) { return Money::fromVariant(l.value(QString::fromLatin1(c))); };
            lineShares += records::sheet::lineShare(m("r_azad"), m("r_bimeh"), m("r_yaraneh"), m("r_mokammel"));
        }
        const Money ownAddition = Money::fromVariant(sheet.value("own_mabeh"));
        const Money ownDiscount = Money::fromVariant(sheet.value("own_takhfif"));
        // On an ordinary sheet, an insured line with r_azad 400 and r_bed 120 and a free line with
        // r_azad 100 and r_bed 100 give r_noskheh 400 but r_bed 220.
        for (const TotalColumn& t : kTotals) {
            const QLatin1String column(t.sheet);
            Money sum;
            for (const Row& l : lines) {
                if (!t.insuredOnly || l.integer("not_bimeh") == 0)
                    sum += Money::fromVariant(l.value(QString::fromLatin1(t.line)));
            }
            if (whole && column == QLatin1String("r_mabeh")) sum = ownAddition;
            if (whole && column == QLatin1String("r_takhfif")) sum = ownDiscount;
            // The payable of such a sheet is built from the line shares with its own addition and
            // discount; the r_bed sum of its lines is discarded.
            if (whole && column == QLatin1String("r_bed")) sum = records::sheet::payable(lineShares, ownAddition, ownDiscount);
            if (column == QLatin1String("r_bes")) sum += Money::fromVariant(sheet.value("paid_apart"));
            if (column == QLatin1String("r_bes")) paid = sum;
            if (column == QLatin1String("r_bed")) payable = sum;
            params << sum.toVariant();
        }
        // With a payable of 220, r_bes 50 on the lines and 70 on the payment line, paid is 120 and
        // the balance 100. It may be negative when more was paid than is owed.
        params << (payable - paid).toVariant();
        // The lines were read in the order of code_morajeh, so the front one is the first line,
        // insured or not.
        params << (lines.empty() ? sheet.value("code_bakhsh") : lines.front().value("code_bakhsh"));
        const QVariant date = sheet.value("tarikh_noskheh");
        params << (blank(sheet.value("RD_Tarikh_Aval")) ? date : sheet.value("RD_Tarikh_Aval"));
        params << (blank(sheet.value("LD_Tarikh_Akhar")) ? date : sheet.value("LD_Tarikh_Akhar"));
        params << (blank(sheet.value("DD_Code_Tashkhis")) ? QVariant(QStringLiteral("0")) : sheet.value("DD_Code_Tashkhis"));
        params << code;
        db.exec(update, params);
        // Progress is heard before the commit, so a sheet counted as done is not yet saved for
        // good.
        if (progress) progress(++done, int(sheets.size()));
    }
    tx.commit();
}

void quickTotals(Database& db, const insurance::claims::SheetFilter& filter) {
    // Closes each UPDATE below, and each one binds filter.values() for it again. It ends inside
    // the WHERE, which lets the department statement add its AND EXISTS; that condition keeps a
    // sheet without lines from getting a NULL department.
    const QString listed =
        QStringLiteral(" WHERE code_noskheh IN (SELECT n.code_noskheh FROM noskhehha n WHERE %1)").arg(filter.condition());
    QStringList targets, sums;
    const QString whole = QStringLiteral("noskhehha.%1 <> 0").arg(QString::fromLatin1(records::sheet::kWholeSheet));
    for (const TotalColumn& t : kTotals) {
        const QLatin1String sheetColumn(t.sheet);
        targets << QString::fromLatin1(t.sheet);
        const QString column = "m." + QString::fromLatin1(t.line);
        // unitsSum adds in units of a ten-thousandth, so 12500 units come back as 1.25. A free
        // line adds 0 to the insurer's columns, and COALESCE gives 0 to a sheet without lines.
        QString sum = QStringLiteral("COALESCE(%1, 0) / 10000.0")
                          .arg(money::unitsSum(t.insuredOnly ? QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END").arg(kInsured, column)
                                                             : column));
        // A sheet that keeps its patient's money on itself keeps its addition and discount,
        // and its payable is its desk's (as in Mohasebe_SarJame_Nosakh).
        if (sheetColumn == QLatin1String("r_mabeh") || sheetColumn == QLatin1String("r_takhfif"))
            sum = QStringLiteral("CASE WHEN %1 THEN noskhehha.%2 ELSE %3 END").arg(whole, sheetColumn, sum);
        // The line shares are summed in units and divided back before payableSql adds the sheet's
        // own addition and discount, which are plain amounts.
        if (sheetColumn == QLatin1String("r_bed"))
            sum = QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END")
                      .arg(whole,
                           records::sheet::payableSql(QStringLiteral("%1 / 10000.0").arg(money::unitsSum(records::sheet::lineShareSql("m"))),
                                                      "noskhehha.r_mabeh", "noskhehha.r_takhfif"),
                           sum);
        sums << sum;
    }
    // The order of the statements matters. The first sets r_bes afresh from the lines, the second
    // adds the payment line to it, and only then can the balance be taken. Run without the first,
    // the second would add the payment again each time; one transaction keeps the half-made totals
    // from being saved.
    Transaction tx(db);
    // The money totals of the lines.
    db.exec(QStringLiteral("UPDATE noskhehha SET (%1) = (SELECT %2 FROM morajeat m"
                           " WHERE m.code_noskheh = noskhehha.code_noskheh)")
                    .arg(targets.join(", "), sums.join(", ")) +
                listed,
            filter.values());
    // The sheet's payment line joins the paid amount; the balance follows.
    db.exec(QStringLiteral("UPDATE noskhehha SET r_bes = r_bes + %1").arg(reception::visit::sheetPaymentPaidExpression("noskhehha")) +
                listed,
            filter.values());
    db.exec(QStringLiteral("UPDATE noskhehha SET r_mandeh = r_bed - r_bes") + listed, filter.values());
    // The department of the first line, insured or not.
    db.exec(QStringLiteral("UPDATE noskhehha SET code_bakhsh = (SELECT m.code_bakhsh FROM morajeat m"
                           " WHERE m.code_noskheh = noskhehha.code_noskheh ORDER BY m.code_morajeh LIMIT 1)") +
                listed +
                QStringLiteral(" AND EXISTS (SELECT 1 FROM morajeat m WHERE m.code_noskheh = noskhehha.code_noskheh)"),
            filter.values());
    // Blank service dates take the sheet date; a blank diagnosis becomes 0.
    db.exec(QStringLiteral(
                "UPDATE noskhehha SET"
                " RD_Tarikh_Aval = CASE WHEN TRIM(COALESCE(RD_Tarikh_Aval, '')) = '' THEN tarikh_noskheh"
                " ELSE RD_Tarikh_Aval END,"
                " LD_Tarikh_Akhar = CASE WHEN TRIM(COALESCE(LD_Tarikh_Akhar, '')) = '' THEN tarikh_noskheh"
                " ELSE LD_Tarikh_Akhar END,"
                " DD_Code_Tashkhis = CASE WHEN TRIM(COALESCE(DD_Code_Tashkhis, '')) = '' THEN '0'"
                " ELSE DD_Code_Tashkhis END") +
                listed,
            filter.values());
    tx.commit();
}

void registerSheetOperations() {
    procedures::Procedure p;
    p.name = QuickTotalsOperation;
    p.body = [](Database& db, const AppState&, const procedures::Params&) {
        // Called without a filter, so the operation covers all sheets; its parameters are not read
        // and its result carries nothing.
        quickTotals(db);
        return procedures::Result{};
    };
    procedures::registerProcedure(std::move(p));
}

}  // namespace clinic::insurance::sheets
