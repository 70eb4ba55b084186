/*
 * Reads and changes the stored pictures of patients, the per-user ticks on them and their links to
 * visits. The lists all run through list(), which joins the current user's ticks and adds the
 * caller's condition. Editing goes from beginAdd or beginEdit, which fill a Draft, to save, which
 * inserts or updates by the draft's id. Updates and deletes go through rowversion, while Result or
 * a refusal text carries a refusal back to the caller.
 */
#include "patients/image_bank/ImageBank.h"
#include "patients/image_bank/ImageBankTexts.h"
#include "core/date/StoredDate.h"
#include "core/db/Database.h"
#include "core/db/RowVersion.h"
#include "core/db/Stamp.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "patients/camera/StoredPicture.h"
#include "patients/PatientCodes.h"
#include "records/lookup/RecordLookups.h"
#include "records/visit/ServiceNames.h"

#include <QFile>

namespace clinic::patients::imagebank {

namespace {

// The user test stands in the join and not in WHERE, so pictures without a tick stay in the list
// with ticked 0. Its placeholder comes first, ahead of those in any added condition. WHERE 1=1
// lets every condition be added as " AND ...".
const QString ListColumns = QStringLiteral(
    "SELECT i.id, i.code_bimar, i.tarikh, CASE WHEN t.id IS NULL THEN 0 ELSE 1 END AS ticked "
    "FROM Bimaran_Image i LEFT JOIN Bimaran_Image_Tick t ON t.id=i.id AND t.code_user=? WHERE 1=1");
const QString RowColumns = QStringLiteral(
    "SELECT id, code_bimar, code_bimeh, code_bakhsh, code_morajeh, code_pezeshk, sharh, tarikh, code_user_insert, "
    "insert_time, code_user_edit, edit_time, row_version FROM Bimaran_Image WHERE id=?");
// The columns a draft writes, in the order they are compared.
const QStringList DraftColumns = {"code_bimar", "code_pezeshk", "code_bimeh", "code_bakhsh",
                                  "code_morajeh", "sharh", "tarikh"};

// Code 0 means not chosen and is stored as a typed NULL: 7 gives 7, 0 gives NULL.
QVariant codeOrNull(qint64 v) { return v ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong)); }

// Gives the value to store for a column of DraftColumns; a name not tested here falls through to
// the date, so a new column needs its own line. The visit is a variant because it can be NULL by
// itself, while the plain codes use 0 for that.
QVariant draftValue(const Draft& d, const QString& c) {
    if (c == "code_bimar") return d.code_bimar;
    if (c == "code_pezeshk") return codeOrNull(d.code_pezeshk);
    if (c == "code_bimeh") return codeOrNull(d.code_bimeh);
    if (c == "code_bakhsh") return codeOrNull(d.code_bakhsh);
    if (c == "code_morajeh") return d.code_morajeh.isNull() ? QVariant(QMetaType(QMetaType::LongLong)) : d.code_morajeh;
    if (c == "sharh") return d.sharh;
    return d.tarikh;
}

}  // namespace

ImageBank::ImageBank(Database& db, AppState& state) : m_db(db), m_state(state) {}

ImageList ImageBank::list(const QString& where, const QVariantList& params, const QString& tail) {
    const QString sql = ListColumns + where + tail;
    Add_Debug_Log(m_state, sql);
    ImageList out;
    // The user code is put before params to match the placeholder in the join; the other way round
    // each value would land on the wrong condition.
    for (const Row& r : m_db.rows(sql, QVariantList{m_state.Program_Code_User} + params))
        out.append({r.integer("id"), r.integer("code_bimar"), r.text("tarikh"), r.flag("ticked")});
    return out;
}

// With a patient, that patient's 20 newest pictures; without one, the 20 newest carrying the
// program's current date. Newest means highest id.
ImageList ImageBank::opening(qint64 code_bimar) {
    if (code_bimar > 0) return list(QStringLiteral(" AND i.code_bimar=?"), {code_bimar}, " ORDER BY i.id DESC LIMIT 20");
    return list(QStringLiteral(" AND i.tarikh=?"), {m_state.Program_Tarikh}, " ORDER BY i.id DESC LIMIT 20");
}

// Falls back to the patient when the visit has no pictures: a visit with 3 gives those 3, a visit
// with none, or code 0, gives everything of the patient.
ImageList ImageBank::ofVisit(qint64 code_morajeh, qint64 code_bimar) {
    if (code_morajeh && m_db.scalar("SELECT COUNT(*) FROM Bimaran_Image WHERE code_morajeh=?", {code_morajeh})
                                .toLongLong() > 0)
        return list(QStringLiteral(" AND i.code_morajeh=?"), {code_morajeh}, " ORDER BY i.id DESC");
    return ofPatient(code_bimar);
}

ImageList ImageBank::ofPatient(qint64 code_bimar) {
    return list(QStringLiteral(" AND i.code_bimar=?"), {code_bimar}, " ORDER BY i.id DESC");
}

qint64 ImageBank::count(const Filter& f) {
    // The table keeps the alias i because the filter's conditions are shared with list(). There is
    // no tick join here, so the user code is not among the values.
    const QString sql = "SELECT COUNT(*) AS tedad FROM Bimaran_Image i WHERE 1=1" + f.andClause();
    Add_Debug_Log(m_state, sql);
    return m_db.scalar(sql, f.values()).toLongLong();
}

ImageList ImageBank::search(const Filter& f) { return list(f.andClause(), f.values(), " ORDER BY i.id DESC"); }

ImageList ImageBank::ticked(const Filter& f) {
    Add_Debug_Log(m_state, texts::TickedTrace);
    // Asking for a joined tick turns the outer join into the current user's ticks only. These come
    // oldest first, by date and then id, unlike the other lists.
    return list(f.andClause() + " AND t.id IS NOT NULL", f.values(), " ORDER BY i.tarikh, i.id");
}

// No value means a refusal, and its reason is then already in out->result, so callers return out
// as it is. out must not be null.
std::optional<Filter> ImageBank::reportFilter(const SearchBoxes& boxes, Listing* out) {
    if (!m_state.right("ab_report_image")) {
        out->result = Result::refused(texts::NoRight);
        return std::nullopt;
    }
    QString bad;
    std::optional<Filter> f = buildFilter(boxes, &bad);
    if (!f) out->result = Result::refused(bad);
    return f;
}

Listing ImageBank::searchList(const SearchBoxes& boxes) {
    Listing out;
    const std::optional<Filter> f = reportFilter(boxes, &out);
    if (!f) return out;
    // More than 100 adds a note but does not shorten the list: 100 rows pass without it, 101 are
    // listed with it.
    if (count(*f) > 100) out.notes << texts::ManyRows;
    out.rows = search(*f);
    return out;
}

Listing ImageBank::tickedList(const SearchBoxes& boxes) {
    Listing out;
    const std::optional<Filter> f = reportFilter(boxes, &out);
    if (!f) return out;
    out.rows = ticked(*f);
    if (out.rows.isEmpty()) out.notes << texts::NothingTicked;
    return out;
}

// The delete doubles as the test: if it removed a row the tick was on and is now off, otherwise
// one is inserted. The return value is the new state, true for ticked.
bool ImageBank::toggleTick(qint64 id) {
    Transaction t(m_db);
    const bool was = m_db.execute("DELETE FROM Bimaran_Image_Tick WHERE code_user=? AND id=?",
                                  {m_state.Program_Code_User, id}) > 0;
    if (!was) m_db.exec("INSERT INTO Bimaran_Image_Tick (code_user, id) VALUES (?, ?)", {m_state.Program_Code_User, id});
    t.commit();
    return !was;
}

// The first answer for a table is kept as long as this object lives, so a table created later is
// not noticed.
bool ImageBank::hasTable(const QString& table) {
    auto it = m_tables.find(table);
    if (it == m_tables.end()) it = m_tables.insert(table, m_db.tableExists(table));
    return *it;
}

// Placeholders can bind only values, so table and column names are joined into the SQL; pass fixed
// names, never typed text. Code 0 returns an empty name without a query.
QString ImageBank::lookupName(const QString& table, const QString& codeColumn, const QString& nameColumn, qint64 code) {
    if (!code) return {};
    return m_db.scalar("SELECT " + nameColumn + " FROM " + table + " WHERE " + codeColumn + "=?", {code}).toString();
}

// Gathers the row, the names behind its codes and the patient's particulars into one map with
// lower-case column names. An empty map means there is no such picture, which beginEdit relies on.
QVariantMap ImageBank::record(qint64 id) {
    const Row r = m_db.first(RowColumns, {id});
    if (!r.has("id")) return {};
    QVariantMap m;
    for (int i = 0; i < r.count(); ++i) m.insert(r.name(i).toLower(), r.at(i));
    const qint64 bimar = r.integer("code_bimar");
    m.insert("name_bimar", bimar ? records::Name_Kamel_Bimar_With_Code(m_db, bimar) : QString());
    // The patient's particulars the prints show, of those columns this database has.
    if (!m_patientColumns) m_patientColumns = m_db.columns("bimaran");
    const QStringList& have = *m_patientColumns;
    const std::pair<const char*, const char*> particulars[] = {
        {"sen", "sen_bimar"}, {"tavalod", "tarikh_tavalod"}, {"code_meli", "code_meli"}, {"sh_bimeh", "sh_bimeh"}};
    QStringList cols;
    for (const auto& [col, field] : particulars) {
        // Every particular gets an empty entry first, so a database without the column sen still
        // yields the key sen_bimar.
        m.insert(field, QString());
        if (have.contains(col)) cols << col;
    }
    // With none of the columns present the SELECT list would be empty and the statement invalid,
    // so the query is skipped.
    if (bimar && !cols.isEmpty()) {
        const Row p = m_db.first("SELECT " + cols.join(",") + " FROM bimaran WHERE code_bimar=?", {bimar});
        for (const auto& [col, field] : particulars)
            if (p.has(col)) m.insert(field, p.value(col));
    }
    m.insert("name_pezeshk", lookupName("pezeshkan", "code_pezeshk", "name_pezeshk", r.integer("code_pezeshk")));
    m.insert("name_bimeh", lookupName("bimeha", "code_bimeh", "name_bimeh", r.integer("code_bimeh")));
    m.insert("name_bakhsh", lookupName("bakhshha", "code_bakhsh", "name_bakhsh", r.integer("code_bakhsh")));
    m.insert("name_user_insert", lookupName("users", "code_user", "name_user", r.integer("code_user_insert")));
    m.insert("name_user_edit", lookupName("users", "code_user", "name_user", r.integer("code_user_edit")));
    // Selected tells whether the current user has ticked the picture; another user's tick does not
    // count.
    m.insert("selected", m_db.scalar("SELECT COUNT(*) FROM Bimaran_Image_Tick WHERE code_user=? AND id=?",
                                     {m_state.Program_Code_User, id}).toLongLong() > 0);
    return m;
}

QByteArray ImageBank::storedBytes(qint64 id) {
    return m_db.scalar("SELECT image_bimar FROM Bimaran_Image WHERE id=?", {id}).toByteArray();
}

QImage ImageBank::picture(qint64 id) { return pictures::storedImage(storedBytes(id)); }

// Clears whatever the draft held and proposes the program's current date; nothing is written to
// the database until save.
Result ImageBank::beginAdd(Draft* draft) {
    if (!m_state.right("ab_insert_image")) return Result::refused(texts::NoRight);
    *draft = Draft{};
    draft->tarikh = m_state.Program_Tarikh;
    return {};
}

Result ImageBank::beginEdit(qint64 id, Draft* draft) {
    if (!m_state.right("ab_edit_image")) return Result::refused(texts::NoRight);
    const QVariantMap r = record(id);
    // An empty record means the picture is gone, so the caller gets the stale-row message and its
    // draft is left untouched.
    if (r.isEmpty()) return Result::refused(rowversion::staleMessage());
    Draft d;
    d.id = id;
    d.code_bimar = r.value("code_bimar").toLongLong();
    d.code_pezeshk = r.value("code_pezeshk").toLongLong();
    d.code_bimeh = r.value("code_bimeh").toLongLong();
    d.code_bakhsh = r.value("code_bakhsh").toLongLong();
    // NULL is kept apart from a number here, since toLongLong would turn it into 0 and save would
    // then see a changed visit.
    d.code_morajeh = r.value("code_morajeh").isNull() ? QVariant() : QVariant(r.value("code_morajeh").toLongLong());
    d.sharh = r.value("sharh").toString();
    d.tarikh = r.value("tarikh").toString();
    // The version read now goes back with the update in save, tying the edit to the row as it was
    // when opened.
    d.version = r.value("row_version").toLongLong();
    // The time editing began, which save writes as edit_time.
    d.editTime = Clock::now();
    *draft = d;
    return {};
}

// A file that cannot be opened and one that gives no JPEG end the same way, with jpeg empty and
// the path in the message. message may be null.
std::optional<QByteArray> ImageBank::storedFromFile(const QString& path, QString* message) {
    QFile f(path);
    QByteArray jpeg;
    if (f.open(QIODevice::ReadOnly)) jpeg = pictures::toStoredJpeg(f.readAll());
    if (jpeg.isEmpty()) {
        if (message) *message = texts::NotAPicture + path;
        return std::nullopt;
    }
    return jpeg;
}

// Draft id 0 inserts and any other id updates, each under its own right. The draft is changed too:
// its date is put into stored form, and the id or the new version is written back.
Result ImageBank::save(Draft& d, qint64* newId) {
    if (!m_state.right(d.id ? "ab_edit_image" : "ab_insert_image")) return Result::refused(texts::NoRight);
    if (const QString bad = dateCheck(d.tarikh, m_state.Program_Tarikh); !bad.isEmpty()) return Result::refused(bad);
    d.tarikh = date::stored(d.tarikh);
    const QDateTime now = Clock::now();
    if (!d.id) {
        // A new picture record may be saved without an image; the column is then NULL.
        const QVariant blob = d.picture ? QVariant(*d.picture) : QVariant(QMetaType(QMetaType::QByteArray));
        d.id = m_db.insertReturningId(
            "INSERT INTO Bimaran_Image (code_bimar, image_bimar, code_bimeh, code_bakhsh, code_morajeh, code_pezeshk, "
            "sharh, tarikh, code_user_insert, insert_time, selected) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
            {d.code_bimar, blob, draftValue(d, "code_bimeh"), draftValue(d, "code_bakhsh"), draftValue(d, "code_morajeh"),
             draftValue(d, "code_pezeshk"), d.sharh, d.tarikh, m_state.Program_Code_User, now},
            "id");
        if (newId) *newId = d.id;
        return {};
    }
    const QVariantMap read = record(d.id);
    rowversion::Edit e;
    e.row = {"Bimaran_Image", "id", d.id, d.version};
    // Compares the draft with the row as it is now and passes on only the columns that differ; if
    // just the note text changed, only sharh is written.
    e.changes = rowversion::changed(DraftColumns, [&](const QString& c) { return read.value(c); },
                                    [&](const QString& c) { return draftValue(d, c); });
    // A picture in the draft is added without comparing, since record() does not read the image.
    // The reset after the update keeps the next save from writing it again.
    if (d.picture) e.changes.push_back({"image_bimar", *d.picture});
    e.stamps = {{"code_user_edit", m_state.Program_Code_User}, {"edit_time", d.editTime.isValid() ? d.editTime : now}};
    if (const auto v = rowversion::update(m_db, e)) d.version = *v;
    d.picture.reset();
    if (newId) *newId = d.id;
    return {};
}

Result ImageBank::remove(qint64 id) {
    if (!m_state.right("ab_del_image")) return Result::refused(texts::NoRight);
    // Through the shared guard: the row is locked, its ticks go with it, and a picture
    // another workstation deleted meanwhile is reported instead of passing for a delete.
    Transaction t(m_db);
    // No version is given, so the delete does not depend on which edit the caller last saw. The
    // ticks are removed in the callback, inside the same transaction.
    const auto result = rowversion::remove(m_db, {QStringLiteral("Bimaran_Image"), QStringLiteral("id"), id, std::nullopt},
                                           {}, [&] { m_db.exec("DELETE FROM Bimaran_Image_Tick WHERE id=?", {id}); });
    // This returns before the commit, so only a real delete is committed.
    if (result != rowversion::DeleteResult::Deleted) return Result::refused(rowversion::staleMessage());
    t.commit();
    return {};
}

// Returns the reason the picture may not be linked, or an empty text when it may. A picture
// without a patient is refused whatever the rights.
QString ImageBank::visitLinkRefusal(qint64 id) {
    const Row r = m_db.first("SELECT code_bimar, code_morajeh FROM Bimaran_Image WHERE id=?", {id});
    if ((!m_state.right("ab_insert_image") && !m_state.right("ab_edit_image")) || r.integer("code_bimar") == 0)
        return texts::NoVisitRight;
    // The insert right is enough for a first link; replacing an existing one needs the edit right.
    // A user with only the insert right can therefore link a picture once.
    if (!r.value("code_morajeh").isNull() && !m_state.right("ab_edit_image")) return texts::NoVisitEditRight;
    return {};
}

QList<VisitChoice> ImageBank::visitsOf(qint64 code_bimar) {
    QList<VisitChoice> out;
    // A database without the visits table gives an empty list instead of a failing query.
    if (!hasTable("morajeat")) return out;
    const QString sql = QStringLiteral("SELECT m.code_morajeh, m.code_darman, m.tarikh FROM morajeat m WHERE m.code_bimar=? "
                                       "ORDER BY m.code_morajeh DESC");
    Add_Debug_Log(m_state, sql);
    QList<qint64> services;
    for (const Row& r : m_db.rows(sql, {code_bimar})) {
        // The service name stays blank until the codes of all visits are collected and looked up
        // together.
        out.append({r.integer("code_morajeh"), r.text("tarikh"), QString(), r.integer("code_darman")});
        services << out.last().code_darman;
    }
    // The services' names from reception's catalogue, in one question for every visit.
    const QHash<qint64, QString> names = records::visit::serviceNames(m_db, services);
    for (VisitChoice& v : out) v.name_darman = names.value(v.code_darman);
    return out;
}

// The refusal is checked again here, so the call holds even if the caller did not ask
// visitLinkRefusal first.
Result ImageBank::linkVisit(qint64 id, qint64 code_morajeh) {
    if (const QString no = visitLinkRefusal(id); !no.isEmpty()) return Result::refused(no);
    const Row r = m_db.first("SELECT code_morajeh, row_version FROM Bimaran_Image WHERE id=?", {id});
    rowversion::Edit e;
    e.row = {"Bimaran_Image", "id", id, std::nullopt};
    // The present link is compared with the new one, so choosing the same visit again counts as no
    // change.
    e.changes = rowversion::changed({"code_morajeh"}, [&](const QString&) { return r.value("code_morajeh"); },
                                    [&](const QString&) { return QVariant(code_morajeh); });
    // Linking names the visit only: the picture is not edited, so no edit stamps.
    rowversion::update(m_db, e);
    return {};
}

// On an empty table max() is NULL, which comes back as an empty text.
QString latestPictureDate(Database& db) {
    // max() reads the last entry of the table's index on tarikh.
    return db.scalar("SELECT max(tarikh) FROM Bimaran_Image").toString();
}

}  // namespace clinic::patients::imagebank
