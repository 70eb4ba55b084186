/*
 * Turns the criteria of a visit search into conditions with bound values and the parameters for
 * the reports. SearchLimits::of loads what the user is restricted to, and buildFilter lets those
 * limits override the choices made in the search. The small helpers add nothing for an empty box
 * or a zero code; addCodes differs, since its empty list must match no line. Unreadable text
 * throws InputError, and as the filter is built in a local value, a refused search returns nothing
 * half done.
 */
#include "reception/search/SearchConditions.h"
#include "reception/search/RangeConditions.h"
#include "reception/search/SearchMessages.h"
#include "core/date/DateText.h"
#include "core/db/Database.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/text/LikePattern.h"
#include "core/text/NumberInput.h"
#include <QRegularExpression>
#include <algorithm>

namespace clinic::reception::search {

// Gathers the limits once, so that buildFilter needs neither the database nor the state. For
// doctor, user and department a value above 0 means the restriction is in force.
SearchLimits SearchLimits::of(Database& db, const AppState& state) {
    SearchLimits l;
    l.workingDate = state.Program_Tarikh;
    // A missing setting converts to 0.
    l.codeDarmanDaryaftSandogh = db.scalar("SELECT code_darman_daryaft_sandogh FROM settinga").toLongLong();
    l.doctor = state.restriction("restricted_code_pezeshk");
    l.user = state.restriction("restricted_code_user");
    l.department = state.restriction("restricted_code_bakhsh");
    l.departments = visit::departmentCodes(state.restrictionText("restricted_code_bakhshha"));
    l.toDate = state.right("restricted_to_tarikh");
    return l;
}

// Allows the working date and the day before it: with 1403/05/12 as working date, only that day
// and 1403/05/11 pass.
bool SearchLimits::dateAllowed(const QString& tarikh) const {
    return tarikh == workingDate || tarikh == date::addDays(workingDate, -1);
}

// Accepts a plain list such as "1,3" or the SQL-like form "and (code_shift=1 or code_shift=3)";
// both give 1 and 3. The text itself never reaches the statement, only the numbers taken from it.
QList<qint64> readShiftCodes(const QString& text) {
    const QString t = toLatinDigits(text).trimmed();
    if (t.isEmpty()) return {};
    static const QRegularExpression example(
        QStringLiteral("^and\\s*\\(\\s*code_shift\\s*=\\s*\\d+(\\s+or\\s+code_shift\\s*=\\s*\\d+)*\\s*\\)$"),
        QRegularExpression::CaseInsensitiveOption);
    // Codes may be parted by a Latin comma, a Persian comma or white space.
    static const QRegularExpression list(QStringLiteral("^\\d+(\\s*[,،\\s]\\s*\\d+)*$"));
    if (!example.match(t).hasMatch() && !list.match(t).hasMatch()) throw InputError(msg::wrongShifts(cap::MultiShift));
    QList<qint64> codes;
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (auto it = number.globalMatch(t); it.hasNext();) {
        bool ok = false;
        // The patterns admit any number of digits, so a code beyond 64 bits is caught only here.
        const qint64 c = it.next().captured().toLongLong(&ok);
        if (!ok) throw InputError(text::numberTooLargeText(cap::MultiShift));
        // Repeated codes are dropped and the typed order is kept: "3,1,3" gives 3 and 1.
        if (!codes.contains(c)) codes << c;
    }
    return codes;
}

namespace {

// One code as "col=?", several as "col IN (?,...)"; an empty list matches no line.
void addCodes(Conditions& f, const QString& column, const QList<qint64>& codes) {
    // An always-false condition stands in for the empty IN list. Adding nothing would instead
    // widen the search to every line.
    if (codes.isEmpty()) {
        f.add("1=0");
        return;
    }
    QVariantList values;
    for (qint64 c : codes) values << c;
    addIn(f, column, values);
}

void addCode(Conditions& f, const QString& column, qint64 code) {
    if (code != 0) f.add(column + "=?", {code});
}

// A whole-number box as its own criterion.
void addNumberBox(Conditions& f, const QString& column, const QString& text, const QString& caption) {
    if (const auto v = text::readInteger(text, caption)) f.add(column + "=?", {*v});
}

// Null means an empty box, so a typed 0 still counts as a bound, unlike the codes, where 0 means
// no choice.
QVariant integerOrNull(const QString& text, const QString& caption) {
    const auto v = text::readInteger(text, caption);
    return v ? QVariant(*v) : QVariant();
}

QVariant moneyOrNull(const QString& text, const QString& caption) {
    const auto v = text::readMoney(text, caption);
    return v ? v->toVariant() : QVariant();
}

void addMoneyRange(Conditions& f, const QString& column, const TextRange& r, const QString& caption) {
    addRange(f, column, moneyOrNull(r.from, caption), moneyOrNull(r.to, caption));
}

// A moment is typed to the minute: one end alone means that minute, both ends run to the
// end of the last minute (the stamps carry seconds).
void addMomentRange(Conditions& f, const QString& column, const TextRange& r, const QString& caption) {
    const auto from = readMoment(r.from, caption), to = readMoment(r.to, caption);
    if (!from && !to) return;
    // A missing end borrows the other one. 08:30 alone gives from 08:30:00 up to but excluding
    // 08:31:00; 08:30 to 09:00 runs up to but excluding 09:01:00.
    const QDateTime start = from ? *from : *to;
    const QDateTime last = to ? *to : *from;
    f.add(column + ">=? AND " + column + "<?", {start, last.addSecs(60)});
}

// The several-choice list when in force, else the single choice.
void addChoice(Conditions& f, const QString& column, const QList<qint64>& list, qint64 single) {
    if (!list.isEmpty()) addCodes(f, column, list);
    else addCode(f, column, single);
}

// Formats a heading from name and code: name X with code 12 gives "[X ][12]".
QString onvan(const QString& name, qint64 code) {
    return "[" + name + " ][" + QString::number(code) + "]";
}

}  // namespace

ReportFilter buildFilter(const SearchCriteria& c, const SearchLimits& l) {
    ReportFilter out;
    Conditions& f = out.conditions;
    ReportParams& p = out.params;

    // Dates first: the date-led indexes carry every search.
    QString from = toLatinDigits(c.dates.from).trimmed(), to = toLatinDigits(c.dates.to).trimmed();
    // Under this limit a date outside the two allowed days, an empty box included, is replaced by
    // the working date instead of being refused. This comes before the validity check, so
    // malformed text is replaced as well.
    if (l.toDate) {
        if (!l.dateAllowed(from)) from = l.workingDate;
        if (!l.dateAllowed(to)) to = l.workingDate;
    }
    addDateRange(f, c.byPrescriptionDate ? "m.tarikh_noskheh" : "m.tarikh", from, to, cap::DateFrom, cap::DateTo);
    // Taken from the adjusted dates, so the headings and the day sums agree with the condition.
    p.Tarikh_Az_Gozaresh = from.left(10);
    p.Tarikh_Ta_Gozaresh = to.left(10);

    addNumberBox(f, "m.code_shobeh", c.code_shobeh, cap::Shobeh);
    addCode(f, "m.code_bimar", c.code_bimar);

    // Departments: a user held to one department or a set of them never sees beyond it.
    if (l.department > 0) {
        f.add("m.code_bakhsh=?", {l.department});
    } else if (!l.departments.isEmpty()) {
        // With several permitted departments, the chosen list comes first, then the single choice,
        // then the whole permitted set.
        QList<qint64> chosen = !c.bakhshList.isEmpty() ? c.bakhshList
                              : c.code_bakhsh != 0   ? QList<qint64>{c.code_bakhsh}
                                                     : l.departments;
        // Cuts the choice down to what is permitted. With 2 and 5 permitted, choosing 5 and 9
        // leaves 5; choosing 9 alone leaves an empty list, which matches nothing.
        chosen.removeIf([&](qint64 d) { return !l.departments.contains(d); });
        addCodes(f, "m.code_bakhsh", chosen);
    } else {
        addChoice(f, "m.code_bakhsh", c.bakhshList, c.code_bakhsh);
    }
    addNumberBox(f, "m.code_tabagheh_darman", c.code_tabagheh_darman, cap::TabaghehDarman);
    addCode(f, "m.code_darman", c.code_darman);
    // A restricted doctor replaces both the list and the single choice.
    if (l.doctor > 0) f.add("m.code_pezeshk=?", {l.doctor});
    else addChoice(f, "m.code_pezeshk", c.pezeshkList, c.code_pezeshk);
    addCode(f, "m.code_dastyar", c.code_dastyar);
    addCode(f, "m.code_mokammel", c.code_mokammel);
    addCode(f, "m.code_yaraneh", c.code_yaraneh);
    // The restricted user wins over the chosen one. The same value goes into the parameters below,
    // which keeps condition and heading in step.
    const qint64 user = l.user > 0 ? l.user : c.code_user;
    addCode(f, "m.code_user_insert", user);
    const QList<qint64> shifts = readShiftCodes(c.multiShift);
    // Typed shift codes take precedence; the single shift counts only when that box is empty.
    addChoice(f, "m.code_shift", shifts, c.code_shift);
    addCode(f, "m.code_sandogh", c.code_sandogh);
    addCode(f, "m.code_pay", c.code_pay);
    addCode(f, "m.code_mahale_khedmat", c.code_mahale_khedmat);
    addCode(f, "m.code_nesbat", c.code_nesbat);
    addCode(f, "m.code_tabagheh", c.code_tabagheh);
    addCode(f, "m.code_job", c.code_job);
    addCode(f, "m.code_gens", c.code_gens);
    addCode(f, "m.code_moaref", c.code_moaref);
    addCode(f, "m.code_hadese", c.code_hadese);
    addCode(f, "m.code_bimari", c.code_bimari);
    addCode(f, "m.code_natije_morajeh", c.code_natije_morajeh);

    if (const QString t = c.sharh_darman.trimmed(); !t.isEmpty())
        f.add("m.sharh_darman LIKE ? ESCAPE '\\'", {text::likeContains(t)});
    if (const QString t = toLatinDigits(c.code_sharh_darman).trimmed(); !t.isEmpty())
        f.add("m.code_sharh_darman LIKE ? ESCAPE '\\'", {text::escapeLike(t)});
    // The chosen list replaces the typed pattern; the two are not combined.
    if (!c.ertebatList.isEmpty()) {
        addIn(f, "m.code_ertebat", QVariantList(c.ertebatList.begin(), c.ertebatList.end()));
    } else if (const QString t = toLatinDigits(c.code_ertebat).trimmed(); !t.isEmpty()) {
        f.add("m.code_ertebat LIKE ? ESCAPE '\\'", {text::escapeLike(t)});
    }
    if (const QString t = toLatinDigits(c.sh_kargozini).trimmed(); !t.isEmpty()) f.add("m.sh_kargozini=?", {t});
    addNumberBox(f, "m.code_daro", c.code_daro, cap::Daro);
    addNumberBox(f, "m.code_noa_khedmat", c.code_noa_khedmat, cap::NoaKhedmat);
    addNumberBox(f, "m.code_takhasos", c.code_takhasos, cap::Takhasos);

    if (c.notFinished) f.add("m.Not_Finished <> 0");
    if (c.finished) f.add("m.Not_Finished=0");
    if (c.adamMohasebeDarKarkerd) f.add("m.adam_mohasebe_dar_karkerd=0");
    if (c.adamNamayeshSandoghDarKarkerd) f.add("m.code_darman <> ?", {l.codeDarmanDaryaftSandogh});
    // A comparison with NULL is not true in SQL, so without the second half lines that never had
    // the flag set would vanish.
    if (c.hideRefunds) f.add("(m.esterdad=0 OR m.esterdad IS NULL)");
    if (c.onlyRefunds) f.add("m.esterdad=1");

    addRange(f, "m.code_morajeh", integerOrNull(c.visitCodes.from, cap::CodeFrom),
             integerOrNull(c.visitCodes.to, cap::CodeTo));
    addMoneyRange(f, "m.r_bed", c.r_bed, cap::RBed);
    addMoneyRange(f, "m.r_bes", c.r_bes, cap::RBes);
    addMoneyRange(f, "m.r_takhfif", c.r_takhfif, cap::RTakhfif);
    addMoneyRange(f, "m.r_mabeh", c.r_mabeh, cap::RMabeh);
    addMoneyRange(f, "m.r_mokammel", c.r_mokammel, cap::RMokammel);
    addMoneyRange(f, "m.r_yaraneh", c.r_yaraneh, cap::RYaraneh);
    addMoneyRange(f, "m.r_bimeh", c.r_bimeh, cap::RBimeh);
    addRange(f, "m.masraf_machine_orzhans", integerOrNull(c.orzhans.from, cap::Orzhans),
             integerOrNull(c.orzhans.to, cap::Orzhans));
    addMomentRange(f, "m.insert_time", c.insertTime, cap::InsertTime);
    addMomentRange(f, "m.edit_time", c.editTime, cap::EditTime);

    const std::pair<bool, const char*> flags[] = {
        {c.karBargashti, "m.Kar_Bargashti <> 0"}, {c.karKhob, "m.Kar_khob <> 0"},
        {c.karBad, "m.Kar_Bad <> 0"},             {c.karErjaei, "m.Kar_Erjaei <> 0"},
        {c.elateHadese, "m.elate_hadese <> 0"},   {c.elateBimari, "m.elate_bimari <> 0"},
        {c.bedSettled, "m.r_bed_tas <> 0"},       {c.bimehSettled, "m.r_bimeh_tas <> 0"},
    };
    // These conditions are fixed texts without values; a switch that is off adds nothing, so it
    // does not ask for the opposite.
    for (const auto& [on, condition] : flags)
        if (on) f.add(QString::fromLatin1(condition));
    // No restriction applies to insurers, so the user's list or single choice is taken as it
    // stands.
    addChoice(f, "m.code_bimeh", c.bimehList, c.code_bimeh);
    addCode(f, "m.code_ranandeh", c.code_ranandeh);

    // The report parameters.
    p.Code_Morajeh_Az_Gozaresh = c.visitCodes.from.trimmed().left(10);
    p.Code_Morajeh_Ta_Gozaresh = c.visitCodes.to.trimmed().left(10);
    // The service counts and the paid percentage add no condition here. They travel as parameters
    // only, and empty boxes become 0, 0 and 100.
    p.Tedad_Az_Gozaresh = text::readInteger(c.serviceCount.from, cap::Tedad).value_or(0);
    p.Tedad_Ta_Gozaresh = text::readInteger(c.serviceCount.to, cap::Tedad).value_or(0);
    p.Darsad_R_Bes_Gozaresh = text::readInteger(c.paidPercent, cap::Darsad).value_or(100);
    p.Code_User_Gozaresh = user;
    p.Name_User_Gozaresh = user ? c.names.value("code_user") : QString();
    // Carries the single choice only; codes typed in the shift list shape the condition but not
    // this parameter.
    p.Code_Shift_Gozaresh = c.code_shift;
    p.Code_Bakhsh_Entekhabi = l.department > 0 ? l.department : c.code_bakhsh;
    p.Code_Darman_Entekhabi = c.code_darman;
    p.Code_Pezeshk_Gozaresh = l.doctor > 0 ? l.doctor : c.code_pezeshk;
    // Without a doctor, both the name and the heading stay empty, so no "[ ][0]" is printed.
    if (p.Code_Pezeshk_Gozaresh) {
        p.Name_Pezeshk_Gozaresh = c.names.value("code_pezeshk");
        p.Onvan_Pezeshk_Gozaresh = onvan(p.Name_Pezeshk_Gozaresh, p.Code_Pezeshk_Gozaresh);
    }
    if (c.code_bimeh) p.Name_Bimeh_Gozaresh = c.names.value("code_bimeh");
    p.Code_Sharh_Darman_Gozaresh = c.code_sharh_darman.trimmed();
    p.Code_Dastyar_Gozaresh = c.code_dastyar;
    if (c.code_dastyar) p.Onvan_Dastyar_Gozaresh = onvan(c.names.value("code_dastyar"), c.code_dastyar);
    p.Code_Moaref_Gozaresh = c.code_moaref;
    if (c.code_moaref) p.Onvan_Moaref_Gozaresh = onvan(c.names.value("code_moaref"), c.code_moaref);
    p.Tartib_Namayesh_Bimar = c.byPatient;
    p.Update_Bedehi_Roz_Gozaresh = c.updateDayDebts;
    return out;
}

}  // namespace clinic::reception::search
