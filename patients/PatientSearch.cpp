#include "patients/PatientSearch.h"
#include "core/text/LikePattern.h"
#include "core/text/TextChecks.h"
#include "core/db/Database.h"
#include "core/text/Digits.h"
#include "patients/PatientCodes.h"
#include "patients/PatientColumns.h"
#include "patients/PatientsSchema.h"
#include "core/db/Conditions.h"
#include <algorithm>

namespace clinic::patients {

namespace {

bool isKeyColumn(const QString& c) { return c == NameKey || c == FamilKey || c == PedarKey; }

bool inTrigramIndex(const QString& c) {
    static const QStringList cols = {NameKey, FamilKey, PedarKey, "mobil", "code_meli", "unid"};
    return cols.contains(c.toLower());
}

QString prepared(const QString& column, const QString& text) {
    return sql::searchText(column, isKeyColumn(column) ? searchKey(text) : toLatinDigits(text.trimmed()));
}

using text::escapeLike;

// Substring criteria that the SQLite trigram table answers, gathered so that one MATCH
// finds the rows of all of them at once.
struct FtsTerm { QStringList cols; QString text; };
thread_local std::vector<FtsTerm>* t_ftsTerms = nullptr;

// The list's conditions and the count's, built side by side: the same, except where the
// count takes a form that counts faster than the one the list walks its order with.
struct Criteria {
    Conditions list, count;
    bool countDiffers = false;
    void add(const QString& condition, const QVariantList& values = {}) {
        list.add(condition, values);
        count.add(condition, values);
    }
};

// Any of the columns contains the text (several joined by OR in one condition).
Conditions anyOf(const QStringList& parts, const QVariantList& values) {
    return Conditions().add(parts.size() == 1 ? parts.front() : "( " + parts.join(" OR ") + " )", values);
}

// The substring test on the row itself: exact, no wildcards, any length.
Conditions rowContains(Engine e, const QStringList& cols, const QString& t) {
    QStringList parts;
    QVariantList values;
    for (const QString& c : cols) {
        parts << (e == Engine::Postgres ? "strpos(" + c + ", ?) > 0" : "instr(" + c + ", ?) > 0");
        values << t;
    }
    return anyOf(parts, values);
}

// One substring condition over several columns (any may contain the text).
void containsAny(Database& db, Criteria& w, const QStringList& cols, const QString& text) {
    const QString t = prepared(cols.front(), text);
    if (t.isEmpty()) return;
    const bool pg = db.engine() == Engine::Postgres;
    bool indexed = text::charCount(t) >= 3 && hasTrigramSearch(db);   // trigrams count characters
    for (const QString& c : cols) indexed = indexed && inTrigramIndex(c);
    if (indexed && !pg && t_ftsTerms) {
        t_ftsTerms->push_back({cols, t});
        return;
    }
    if (!indexed || !pg) {
        const Conditions c = rowContains(db.engine(), cols, t);
        w.list.append(c);
        w.count.append(c);
        return;
    }
    QStringList parts;
    QVariantList values;
    for (const QString& c : cols) {
        parts << c + " LIKE ?";
        values << "%" + escapeLike(t) + "%";
    }
    const Conditions c = anyOf(parts, values);
    w.list.append(c);
    w.count.append(c);
}

// Rows the trigram table holds for all the terms, counted up to `cap`.
QString matchExpression(const std::vector<FtsTerm>& terms) {
    QStringList parts;
    for (const FtsTerm& f : terms) {
        QString phrase = f.text;
        phrase.replace('"', "\"\"");
        parts << "{" + f.cols.join(' ') + "} : \"" + phrase + "\"";
    }
    return parts.join(" AND ");
}

// Below this many matches the list reads the matching rows and sorts them; above it the
// list walks the date order and stops at its first page.
constexpr qint64 kSelective = 2000;

bool toNumber(const QString& text, qint64& out) {
    bool ok = false;
    out = toLatinDigits(text.trimmed()).toLongLong(&ok);
    return ok;
}

// A range of one-or-both bounds: only one given is that value; both: between.
template <typename Parse>
void range(Criteria& w, const QString& expr, const QString& from, const QString& to, Parse parse, bool& impossible) {
    const QString a = from.trimmed(), b = to.trimmed();
    if (a.isEmpty() && b.isEmpty()) return;
    QVariant va, vb;
    if (!a.isEmpty() && !parse(a, va)) { impossible = true; return; }
    if (!b.isEmpty() && !parse(b, vb)) { impossible = true; return; }
    if (!a.isEmpty() && !b.isEmpty()) w.add(expr + " between ? and ?", {va, vb});
    else w.add(expr + "=?", {a.isEmpty() ? vb : va});
}

bool parseText(const QString& t, QVariant& v) { v = toLatinDigits(t); return true; }
bool parseInt(const QString& t, QVariant& v) {
    qint64 n;
    if (!toNumber(t, n)) return false;
    v = n;
    return true;
}
bool parseMoney(const QString& t, QVariant& v) {
    Money m;
    if (!Money::tryParse(t, m)) return false;
    v = m.toVariant();
    return true;
}

}  // namespace

QString orderClause(Engine e, PatientOrder order) {
    const bool pg = e == Engine::Postgres;
    switch (order) {
    case PatientOrder::None: return {};
    case PatientOrder::LastVisit:
        return pg ? " order by tarikh DESC NULLS LAST, code_nesbat NULLS FIRST, code_bimar"
                  : " order by tarikh DESC , code_nesbat , code_bimar";
    case PatientOrder::Relation:
        return pg ? " order by code_nesbat NULLS FIRST, code_bimar" : " order by code_nesbat , code_bimar";
    case PatientOrder::Code: return " ORDER BY code_bimar";
    case PatientOrder::Mobile: return " ORDER BY Mobil";
    case PatientOrder::LargestDebt: return " order by bedehi DESC, code_bimar";
    case PatientOrder::LargestCredit: return " order by bedehi, code_bimar";
    case PatientOrder::NationalCodeThenSurname: return " order by code_meli, famil_key, code_bimar";
    case PatientOrder::Surname: return " order by famil_key, code_bimar";
    case PatientOrder::NationalCodeDown: return " order by code_meli DESC, code_bimar";
    }
    return {};
}

namespace sql {
QString searchText(const QString& column, const QString& text) {
    // A key column is as wide as the name it folds.
    QString base = column.toLower();
    if (isKeyColumn(base)) base.chop(4);
    const Column* c = patients::column(base);
    const int width = c && c->width > 0 ? c->width : SearchTextCap;
    return text::leftChars(text, std::min(width, SearchTextCap));
}

}  // namespace sql

namespace {

void contains(Database& db, Criteria& w, const QString& column, const QString& text) {
    containsAny(db, w, {column}, text);
}

// A box holding a whole number rather than a part of one: a national code of ten digits, a
// mobile number 09 and nine digits, an insurance number of eight digits or more (insurers
// number their members differently, but no part of a number a clerk types to narrow the
// list is that long). Digits only, Persian and Arabic ones folded first.
enum class Whole { NationalCode, Mobile, Insurance };

bool isWhole(Whole kind, const QString& t) {
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    switch (kind) {
    case Whole::NationalCode: return t.size() == 10;
    case Whole::Mobile: return t.size() == 11 && t.startsWith(QLatin1String("09"));
    case Whole::Insurance: return t.size() >= 8;
    }
    return false;
}

// A whole number is looked up on its column's index: one probe, and the patients holding it
// are the list. Only when nobody holds it as a whole does the substring search run, as for a
// part: a number stored with something around it is still found, and what the box finds then
// is what it always found. A longer number that merely contains the typed one is another
// number and no longer shows beside the patients holding the typed one.
void wholeOrContains(Database& db, Criteria& w, const QStringList& cols, const QString& text, Whole kind) {
    const QString t = prepared(cols.front(), text);
    if (isWhole(kind, t)) {
        Conditions eq;
        if (cols.size() == 1) {
            eq.add(cols.front() + "=?", {t});
        } else {
            // Each column's own index, however the list is ordered.
            QStringList parts;
            QVariantList values;
            for (const QString& c : cols) {
                parts << "SELECT code_bimar FROM bimaran WHERE " + c + "=?";
                values << t;
            }
            eq.add("code_bimar IN (" + parts.join(" UNION ALL ") + ")", values);
        }
        if (db.first("SELECT 1 AS found FROM bimaran WHERE 1>0" + eq.andClause() + " LIMIT 1", eq.values()).has("found")) {
            w.list.append(eq);
            w.count.append(eq);
            return;
        }
    }
    containsAny(db, w, cols, text);
}

void startsWith(Database& db, Criteria& w, const QString& column, const QString& text) {
    const QString t = prepared(column, text);
    if (t.isEmpty()) return;
    if (db.engine() == Engine::Postgres) {
        w.add(column + " LIKE ?", {escapeLike(t) + "%"});
        return;
    }
    // A range on the index: every text that begins with t sorts between t and t + the
    // last code point. A prefix that many rows share is tested on the rows while the
    // list walks its date order ("+" keeps the index out), so the first page comes at once;
    // the count still takes it from the index.
    const QString upper = t + QString::fromUcs4(U"\U0010FFFF");
    const qint64 n = db.scalar("SELECT count(*) FROM (SELECT 1 FROM bimaran WHERE " + column + " >= ? AND " + column +
                                   " < ? LIMIT ?) x",
                               {t, upper, kSelective + 1}).toLongLong();
    const QString indexed = column + " >= ? and " + column + " < ?";
    if (n <= kSelective) {
        w.add(indexed, {t, upper});
        return;
    }
    w.list.add("+" + column + " >= ? and +" + column + " < ?", {t, upper});
    w.count.add(indexed, {t, upper});
    w.countDiffers = true;
}

void finishTerms(Database& db, PatientFilter& f, Criteria& w, const std::vector<FtsTerm>& terms) {
    if (!terms.empty()) {
        const QString match = matchExpression(terms);
        const QString in = "code_bimar IN (SELECT rowid FROM bimaran_fts WHERE bimaran_fts MATCH ?)";
        w.count.add(in, {match});
        w.countDiffers = true;
        const qint64 n = db.scalar("SELECT count(*) FROM (SELECT rowid FROM bimaran_fts WHERE bimaran_fts MATCH ? "
                                   "LIMIT ?) x", {match, kSelective + 1}).toLongLong();
        if (n <= kSelective) w.list.add(in, {match});
        else
            for (const FtsTerm& t : terms) w.list.append(rowContains(db.engine(), t.cols, t.text));
    }
    f.where = w.list;
    f.countWhere = w.countDiffers ? w.count : Conditions();
}

}  // namespace

PatientFilter buildFilter(Database& db, const SearchCriteria& c) {
    std::vector<FtsTerm> terms;
    t_ftsTerms = &terms;
    struct Reset { ~Reset() { t_ftsTerms = nullptr; } } reset;
    PatientFilter f;
    Criteria w;
    f.order = PatientOrder::LastVisit;
    auto nameCriterion = [&](const QString& key, const QString& text, bool starts) {
        if (text.trimmed().isEmpty()) return;
        if (starts) startsWith(db, w, key, text);
        else contains(db, w, key, text);
    };
    nameCriterion(NameKey, c.name, c.nameStarts);
    nameCriterion(FamilKey, c.famil, c.familStarts);
    nameCriterion(PedarKey, c.pedar, false);
    wholeOrContains(db, w, {"sh_bimeh"}, c.sh_bimeh, Whole::Insurance);
    if (!c.code_bimar.trimmed().isEmpty()) {
        qint64 code;
        if (toNumber(c.code_bimar, code)) w.add("code_bimar=?", {code});
        else f.impossible = true;
    }
    contains(db, w, "shsh", c.shsh);
    contains(db, w, "barcode", c.barcode);
    if (!c.code_meli.trimmed().isEmpty()) wholeOrContains(db, w, {"code_meli", "unid"}, c.code_meli, Whole::NationalCode);
    if (!c.tel.trimmed().isEmpty()) containsAny(db, w, {"tel", "Tel2"}, c.tel);
    wholeOrContains(db, w, {"Mobil"}, c.mobil, Whole::Mobile);
    contains(db, w, "moaref", c.moaref);
    if (!c.sh_kargozini.trimmed().isEmpty()) {
        w.add("sh_kargozini=?", {toLatinDigits(c.sh_kargozini.trimmed())});
        f.order = PatientOrder::Relation;
    }
    range(w, c.onLastVisit ? "Last_tarikh" : "tarikh", c.tarikhFrom, c.tarikhTo, parseText, f.impossible);
    range(w, "substr(tavalod,6,10)", c.tavalodFrom, c.tavalodTo, parseText, f.impossible);
    range(w, "sen", c.senFrom, c.senTo, parseInt, f.impossible);
    range(w, "bedehi", c.bedehiFrom, c.bedehiTo, parseMoney, f.impossible);
    range(w, "tedad_morajeat", c.tedadFrom, c.tedadTo, parseInt, f.impossible);
    const std::pair<const char*, qint64> choices[] = {
        {"code_moaref", c.code_moaref}, {"code_pezeshk", c.code_pezeshk}, {"code_gens", c.code_gens},
        {"code_tabagheh", c.code_tabagheh}, {"code_job", c.code_job}, {"code_bimeh", c.code_bimeh},
        {"code_nesbat", c.code_nesbat}};
    for (const auto& [col, v] : choices)
        if (v > 0) w.add(QString(col) + "=?", {v});
    if (c.bedehkar) w.add("bedehkar <> 0");
    if (c.foreigners) w.add("foreigners <> 0");
    if (c.notFinished) w.add("not_finished <> 0");
    finishTerms(db, f, w, terms);
    return f;
}

PatientFilter substringFilter(Database& db, const std::vector<std::pair<QString, QString>>& terms,
                              PatientOrder order) {
    std::vector<FtsTerm> fts;
    t_ftsTerms = &fts;
    struct Reset { ~Reset() { t_ftsTerms = nullptr; } } reset;
    PatientFilter f;
    Criteria w;
    f.order = order;
    for (const auto& [column, text] : terms) contains(db, w, column, text);
    finishTerms(db, f, w, fts);
    return f;
}

const QStringList& listColumns() {
    static const QStringList cols = {"code_bimar", "code_nesbat", "code_bimeh", "name", "famil", "pedar", "tel",
                                     "Mobil", "Tel2", "Active", "code_meli", "sh_kargozini", "sh_bimeh", "s_r_bed",
                                     "s_r_bes", "bedehi", "tedad_morajeat", "tarikh", "last_tarikh", "tavalod", "sen",
                                     "bad_ghol", "bad_hesab", "not_finished", "sabeghe_bimari", "tarikh_etebar_daftar"};
    return cols;
}

namespace {
QString selectList() { return "SELECT " + listColumns().join(", ") + " FROM bimaran"; }
}  // namespace

Rows searchPage(Database& db, const PatientFilter& f, int limit, int offset) {
    if (f.impossible) return {};
    QVariantList params = f.where.values();
    params << limit << offset;
    return db.rows(selectList() + " WHERE 1>0" + f.where.andClause() + orderClause(db.engine(), f.order) + " LIMIT ? OFFSET ?", params);
}

std::vector<qint64> matchingCodes(Database& db, const PatientFilter& f) {
    std::vector<qint64> codes;
    if (f.impossible) return codes;
    for (const Row& r : db.rows("SELECT code_bimar FROM bimaran WHERE 1>0" + f.where.andClause() + orderClause(db.engine(), f.order),
                                f.where.values()))
        codes.push_back(r.integer("code_bimar"));
    return codes;
}

Rows listRowsOf(Database& db, const QList<qint64>& codes) {
    if (codes.isEmpty()) return {};
    QVariantList params;
    for (qint64 c : codes) params << c;
    const Rows found = db.rows(selectList() + " WHERE code_bimar IN (" + placeholders(int(params.size())) + ")", params);
    QHash<qint64, const Row*> byCode;
    for (const Row& r : found) byCode.insert(r.integer("code_bimar"), &r);
    Rows out;
    for (qint64 c : codes)
        if (const Row* r = byCode.value(c)) out.push_back(*r);
    return out;
}

qint64 countMatches(Database& db, const PatientFilter& f, qint64 cap) {
    if (f.impossible) return 0;
    const Conditions& c = f.countWhere.isEmpty() ? f.where : f.countWhere;
    QVariantList params = c.values();
    params << cap + 1;
    return db.scalar("SELECT count(*) FROM (SELECT 1 FROM bimaran WHERE 1>0" + c.andClause() + " LIMIT ?) t", params)
        .toLongLong();
}

Rows openingList(Database& db, qint64 code) {
    return code != 0 ? db.rows(selectList() + " WHERE code_bimar=?", {code})
                     : db.rows(selectList() + " ORDER BY code_bimar DESC LIMIT ?", {100});
}

PatientFilter debtorsFilter() {
    PatientFilter f;
    f.where.add("bedehi > 0");
    f.order = PatientOrder::LargestDebt;
    return f;
}

PatientFilter creditorsFilter() {
    PatientFilter f;
    f.where.add("bedehi < 0");
    f.order = PatientOrder::LargestCredit;
    return f;
}

bool liveSearchRuns(LiveBox box, const QString& text) {
    switch (box) {
    case LiveBox::Name:
    case LiveBox::Famil:
    case LiveBox::CodeBimar: return text::charCount(text.trimmed()) > 1;
    case LiveBox::CodeMeli: return text::charCount(text.trimmed()) > 9;
    case LiveBox::Tel:
    case LiveBox::Mobil: return text::charCount(text) > 3;
    default: return true;
    }
}

QString foundCaption(qint64 count, bool more) {
    return QString::fromUtf8(" موارد پيدا شده :  ") + QString::number(count) + (more ? "+" : "");
}

}  // namespace clinic::patients
