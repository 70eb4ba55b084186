/*
 * Keeps the register of letters in the nameha table and the one file each may carry in
 * file_archive, joined by the letter's key in code_archive. A new letter travels from beginAdd
 * through save to store, and an existing one from a read through beginEdit to the same store; the
 * key 0 or not decides between insert and update. Rights are tested in beginAdd, beginEdit,
 * remove, attach and removeFile, while save only asks its question. Each question and message
 * passes through agree and say, so the logic runs without a window. The row version read with a
 * letter goes back with its update, which is how a change from another workstation is noticed.
 */
#include "patients/letters/LetterBook.h"
#include "core/date/StoredDate.h"
#include "patients/documents/DocumentShelf.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "core/db/Stamp.h"
#include "core/lookup_tables/LookupStore.h"
#include "core/text/Digits.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "patients/documents/DocxFiles.h"

#include "core/state/Paths.h"
#include "core/db/Conditions.h"
#include "core/auth/NoRight.h"
#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <variant>

namespace clinic::patients::letters {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

// Shared by each SELECT that feeds letterOf, which looks values up by these names: a field added
// to Letter needs its column here as well. row_version must stay in the list, since store hands it
// back with an edit.
const QString kColumns = QStringLiteral(
    "id_nameh, shoamreh_nameh, tarikh, mozoa_nameh, sharh, code_noa_name, code_user_insert, insert_time, "
    "code_user_edit, edit_time, row_version");

Letter letterOf(const Row& r) {
    Letter l;
    l.id = r.integer("id_nameh");
    l.number = r.text("shoamreh_nameh");
    l.date = r.text("tarikh");
    l.party = r.text("mozoa_nameh");
    l.description = r.text("sharh");
    l.kind = int(r.integer("code_noa_name"));
    l.userInsert = r.integer("code_user_insert");
    l.inserted = dateTimeOf(r.value("insert_time"));
    l.userEdit = r.integer("code_user_edit");
    l.edited = dateTimeOf(r.value("edit_time"));
    l.version = r.integer("row_version");
    return l;
}

bool canInsert(const AppState& s) { return s.right(QStringLiteral("ab_insert_nameh")); }
bool canEdit(const AppState& s) { return s.right(QStringLiteral("ab_edit_nameh")); }
bool canDelete(const AppState& s) { return s.right(QStringLiteral("ab_del_nameh")); }
}  // namespace

// Any other number gives a null string, so a row with an unknown kind shows an empty cell.
QString kindName(int kind) {
    if (kind == Sent) return u("ارسالي");
    if (kind == Received) return u("دريافتي");
    return {};
}

// Only the part after the last dot counts, in lower case: "scan.PDF" passes as pdf,
// "letter.pdf.exe" is judged as exe and refused, and a name without a dot has an empty suffix,
// which is not in the set.
bool opensWithDesktop(const QString& fileName) {
    // Documents and pictures only: a stored program or script is never started by Show.
    static const QSet<QString> allowed{"pdf", "doc", "docx", "odt", "rtf", "txt", "xls", "xlsx", "ods", "csv",
                                       "ppt", "pptx", "odp", "jpg", "jpeg", "png", "bmp", "gif", "tif", "tiff",
                                       "webp"};
    return allowed.contains(QFileInfo(fileName).suffix().toLower());
}

namespace text {
QString noRight() { return clinic::noRightText(); }
QString addQuestion() { return u("  آيا نامه جديد ايجاد شود؟ "); }
QString editQuestion() { return u("  آيا مورد ويرايش شود ؟ "); }
QString saveQuestion() { return u(" آيا مورد ذخيره شود ؟ "); }
QString deleteQuestion() { return u("  آيا مورد حذف شود؟ "); }
QString letterDeleted() { return u(". مشخصات نامه حذف گرديد "); }
// Asked by removeFile for the file alone and by remove as the second question when the letter has
// a file.
QString fileDeleteQuestion() { return u("  آيا فايل حذف شود ؟  "); }
QString noFileToShow() { return u(" هيچ فايلي موجود نيست "); }
QString noFileToDelete() { return u(" .هيچ فايلي مربوط به اين نامه جهت حذف وجود ندارد "); }
QString fileDeleted() { return u(" فايل مربوطه حذف گرديد "); }
QString notSavedYet() { return u(" ابتدا نامه را ذخيره نماييد "); }
QString tooLarge() { return u(" حجم فايل بيش از 20 مگابايت است و ذخيره نمي شود "); }
QString unreadable() { return u(" فايل قابل خواندن نيست : "); }
QString unwritable() { return u(" فايل قابل نوشتن نيست : "); }
QString savedNotOpened() { return u(" فايل ذخيره شد ولي نوع آن براي باز شدن مجاز نيست : "); }
QString noOpener() { return documents::text::noOpener(); }
QString layoutSaved() { return u(". ذخيره گرديد "); }
}  // namespace text

// With "tarikh ASC" a click on tarikh gives "tarikh DESC", the next click "tarikh ASC" again, and
// a click on sharh "sharh ASC". The field is compared as a prefix of the current order, which
// works because none of the sortable field names begins another.
QString nextSortOrder(const QString& current, const QString& field) {
    if (current.startsWith(field, Qt::CaseInsensitive) && !current.contains(QStringLiteral(" DESC")))
        return field + QStringLiteral(" DESC");
    return field + QStringLiteral(" ASC");
}

// The first word of the order is the field, in any letter case; DESC is recognised only in
// capitals after a space, the form nextSortOrder writes.
void sortLetters(std::vector<Letter>& letters, const QString& order) {
    const QString field = order.section(QLatin1Char(' '), 0, 0).toLower();
    const bool desc = order.contains(QStringLiteral(" DESC"));
    QCollator collator(QLocale(QLocale::Persian, QLocale::Iran));
    // Digits inside text compare as numbers, so letter number "9" comes before "10", which plain
    // text order would reverse.
    collator.setNumericMode(true);
    // The key and the kind compare as integers, the rest as text. An empty order or an unknown
    // field falls through to the key, so the list still gets a definite order.
    auto key = [&](const Letter& l) -> std::variant<qint64, QString> {
        if (field == "id_nameh") return l.id;
        if (field == "code_noa_name") return qint64(l.kind);
        if (field == "shoamreh_nameh") return l.number;
        if (field == "tarikh") return l.date;
        if (field == "mozoa_nameh") return l.party;
        if (field == "sharh") return l.description;
        return l.id;
    };
    auto less = [&](const Letter& a, const Letter& b) {
        const auto ka = key(a), kb = key(b);
        // Both keys come from the same field and so hold the same type; testing one of them is
        // enough.
        if (std::holds_alternative<qint64>(ka)) return std::get<qint64>(ka) < std::get<qint64>(kb);
        return collator.compare(std::get<QString>(ka), std::get<QString>(kb)) < 0;
    };
    // Descending swaps the two arguments rather than negating the result: a negated less would
    // call equal letters smaller than each other, which the sort does not allow, and equal letters
    // would not keep their order.
    if (desc)
        std::stable_sort(letters.begin(), letters.end(), [&](const Letter& a, const Letter& b) { return less(b, a); });
    else
        std::stable_sort(letters.begin(), letters.end(), less);
}

LetterBook::LetterBook(Database& db, AppState& state) : m_db(db), m_state(state) {}

void LetterBook::say(const QString& t) const {
    if (inform) inform(t);
}

// Without an ask function the answer is No, so adding, editing, saving and deleting all stop
// instead of going ahead unasked.
bool LetterBook::agree(const QString& t) const { return ask && ask(t); }

std::vector<Letter> LetterBook::read(const QString& sql, const QVariantList& params) {
    std::vector<Letter> out;
    for (const Row& r : m_db.rows(sql, params)) out.push_back(letterOf(r));
    return out;
}

std::vector<Letter> LetterBook::latest(int limit) {
    return read("SELECT " + kColumns + " FROM nameha ORDER BY id_nameh DESC LIMIT ?", {limit});
}

std::vector<Letter> LetterBook::search(const LetterSearch& s) {
    Conditions where;
    const QString from = date::stored(s.fromDate), to = date::stored(s.toDate);
    // Two dates make a range with both ends included. A single date, in either box, finds that day
    // only, not everything after or before it.
    if (!from.isEmpty() && !to.isEmpty()) where.add(QStringLiteral("tarikh BETWEEN ? AND ?"), {from, to});
    else if (!from.isEmpty() || !to.isEmpty()) where.equal(QStringLiteral("tarikh"), from.isEmpty() ? to : from);
    // Folded (Persian letter forms) on both sides, so these keep their own pattern.
    if (const QString d = s.description.trimmed(); !d.isEmpty())
        where.add(lookups::foldedColumn(QStringLiteral("sharh")) + " LIKE ?",
                  {QStringLiteral("%") + foldPersian(d).toLower() + QStringLiteral("%")});
    if (const QString p = s.party.trimmed(); !p.isEmpty())
        where.add(lookups::foldedColumn(QStringLiteral("mozoa_nameh")) + " LIKE ?",
                  {QStringLiteral("%") + foldPersian(p).toLower() + QStringLiteral("%")});
    return read("SELECT " + kColumns + " FROM nameha" + where.where() + " ORDER BY id_nameh", where.values());
}

std::optional<Letter> LetterBook::letter(qint64 id) {
    const auto found = read("SELECT " + kColumns + " FROM nameha WHERE id_nameh = ?", {id});
    if (found.empty()) return std::nullopt;
    return found.front();
}

// MAX over an empty table yields NULL, which converts to 0, so the first proposed number is "1".
qint64 LetterBook::maxId() { return m_db.scalar("SELECT MAX(id_nameh) AS max_id_nameh FROM nameha", {}, 0).toLongLong(); }

// Only a suggestion for the number text: with 41 as the largest key it proposes "42". Nothing is
// reserved, the user may overwrite it, and the real key comes from the database at the insert.
QString LetterBook::proposedNumber() { return QString::number(maxId() + 1); }

std::optional<Letter> LetterBook::beginAdd() {
    if (!agree(text::addQuestion())) return std::nullopt;
    if (!canInsert(m_state)) {
        say(text::noRight());
        return std::nullopt;
    }
    // The id stays 0, which store later takes as the sign to insert.
    Letter l;
    l.date = m_state.Program_Tarikh;
    l.kind = Sent;
    l.number = proposedNumber();
    l.userInsert = m_state.Program_Code_User;
    l.inserted = Clock::now();
    return l;
}

// The stamps are set only after both the right and the answer are there, so a refused edit leaves
// the letter as it was. store writes these stamps as they are and does not fill them in for an
// edit.
bool LetterBook::beginEdit(Letter& letter) {
    if (!canEdit(m_state)) {
        say(text::noRight());
        return false;
    }
    if (!agree(text::editQuestion())) return false;
    letter.userEdit = m_state.Program_Code_User;
    letter.edited = Clock::now();
    return true;
}

bool LetterBook::save(Letter& letter) {
    if (!agree(text::saveQuestion())) return false;
    store(letter);
    return true;
}

void LetterBook::store(Letter& l) {
    l.date = date::stored(l.date);
    // The cuts match the column widths in createLetterTables and apply to the stored values only,
    // not to the letter in memory. The order must match both the INSERT's column list and the
    // columns list of the update below, because values are paired by position.
    const QVariantList values{l.number.left(50), l.date.left(10), l.party.left(50), l.description.left(255), l.kind};
    if (l.id == 0) {
        // Stamps set by beginAdd are kept; only a letter that came here without them gets the
        // present time and user.
        if (!l.inserted.isValid()) l.inserted = Clock::now();
        if (l.userInsert == 0) l.userInsert = m_state.Program_Code_User;
        l.id = m_db.insertReturningId(
            "INSERT INTO nameha (shoamreh_nameh, tarikh, mozoa_nameh, sharh, code_noa_name, code_user_insert, "
            "insert_time) VALUES (?, ?, ?, ?, ?, ?, ?)",
            values + QVariantList{l.userInsert, l.inserted}, QStringLiteral("id_nameh"));
        l.version = 0;
        return;
    }
    rowversion::Edit e;
    // The version is the one read with the letter, not a fresh one; reading it again here would
    // hide a change made in between.
    e.row = {QStringLiteral("nameha"), QStringLiteral("id_nameh"), l.id, l.version};
    const QStringList columns{"shoamreh_nameh", "tarikh", "mozoa_nameh", "sharh", "code_noa_name"};
    for (int i = 0; i < columns.size(); ++i) e.changes.push_back({columns[i], values[i]});
    e.stamps = {{"code_user_edit", l.userEdit}, {"edit_time", l.edited}};
    // Taking over the new version lets the same letter be edited and stored again without being
    // read anew.
    if (const auto v = rowversion::update(m_db, e)) l.version = *v;
}

// Both questions are answered before the transaction opens, so no transaction stays open while a
// dialog waits for the user.
bool LetterBook::remove(qint64 id) {
    if (!agree(text::deleteQuestion())) return false;
    if (!canDelete(m_state)) {
        say(text::noRight());
        return false;
    }
    // A letter's file belongs to it: both go, or neither (no file row is left without its letter).
    if (file(id) && !agree(text::fileDeleteQuestion())) return false;
    Transaction tx(m_db);
    // Only the key is known here, so no version is passed. The file row is deleted inside the same
    // transaction by the letter's key, as the table declares no foreign key that would do it.
    const auto result = rowversion::remove(m_db, {QStringLiteral("nameha"), QStringLiteral("id_nameh"), id, std::nullopt},
                                           {}, [&] { m_db.exec("DELETE FROM file_archive WHERE code_archive = ?", {id}); });
    // Gone meanwhile: another workstation deleted it; the caller reads the list again.
    if (result != rowversion::DeleteResult::Deleted) throw StaleRowError(rowversion::staleMessage());
    tx.commit();
    // Told after the commit, so a failed commit is not reported as a deletion.
    say(text::letterDeleted());
    return true;
}

// Loads the whole file content, also where remove and removeFile only need to know whether a file
// exists or what its key is.
std::optional<LetterFile> LetterBook::file(qint64 letterId) {
    const Row r = m_db.first(
        "SELECT id_archive, name_archive, file_archive FROM file_archive WHERE code_archive = ? ORDER BY id_archive",
        {letterId});
    if (r.isEmpty()) return std::nullopt;
    return LetterFile{r.integer("id_archive"), r.text("name_archive"), r.value("file_archive").toByteArray()};
}

bool LetterBook::attach(qint64 letterId, const std::function<QString()>& chooseFile) {
    // Either right is enough, since attaching belongs to both adding and editing a letter.
    if (!canInsert(m_state) && !canEdit(m_state)) {
        say(text::noRight());
        return false;
    }
    if (letterId <= 0 || !letter(letterId)) {
        say(text::notSavedYet());
        return false;
    }
    const QString path = chooseFile ? chooseFile() : QString();
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    // Checked before reading, so an oversized file is not loaded into memory. The limit itself is
    // allowed: 20971520 bytes pass, one more is refused.
    if (info.size() > kMaxFileBytes) {
        say(text::tooLarge());
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        say(text::unreadable() + path);
        return false;
    }
    const QByteArray bytes = f.readAll();
    // The file may have grown between the size check and the read.
    if (bytes.size() > kMaxFileBytes) {
        say(text::tooLarge());
        return false;
    }
    const QString name = info.fileName().left(255);
    const QDateTime now = Clock::now();
    Transaction tx(m_db);
    // One file per letter (a unique index backs it): a second attachment replaces the first.
    const int replaced = m_db.execute(
        "UPDATE file_archive SET name_archive = ?, file_archive = ?, code_user_edit = ?, edit_time = ? "
        "WHERE code_archive = ?",
        {name, bytes, m_state.Program_Code_User, now, letterId});
    // No row updated means the letter had no file yet, so one is inserted. A replacement keeps its
    // row and insert stamp and gets only the edit stamp.
    if (replaced == 0)
        m_db.exec("INSERT INTO file_archive (code_archive, name_archive, file_archive, code_user_insert, insert_time) "
                  "VALUES (?, ?, ?, ?, ?)",
                  {letterId, name, bytes, m_state.Program_Code_User, now});
    tx.commit();
    return true;
}

QString LetterBook::show(qint64 letterId, const std::function<QString(const QString&)>& chooseSavePath) {
    if (letterId <= 0) {
        say(text::notSavedYet());
        return {};
    }
    const auto f = file(letterId);
    if (!f) {
        say(text::noFileToShow());
        return {};
    }
    const QString path = chooseSavePath ? chooseSavePath(f->name) : QString();
    if (path.isEmpty()) return {};
    QFile out(path);
    // A short write, such as on a full disk, counts as a failure just like a file that cannot be
    // opened.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(f->bytes) != f->bytes.size()) {
        say(text::unwritable() + path);
        return {};
    }
    // Closing writes out what is still buffered, so the desktop's program finds the complete file.
    out.close();
    paths::giveUsualMode(path);
    // Judged by the path chosen for saving, not by the stored name: a stored "scan.pdf" saved as
    // "scan.bin" is not opened.
    if (!opensWithDesktop(path)) {
        say(text::savedNotOpened() + path);
        return path;
    }
    // The path is returned even when no program opens the file, because the copy has been written.
    if (!documents::openWithDesktop(path)) say(text::noOpener() + path);
    return path;
}

bool LetterBook::removeFile(qint64 letterId) {
    if (!canDelete(m_state)) {
        say(text::noRight());
        return false;
    }
    if (!agree(text::fileDeleteQuestion())) return false;
    const auto f = file(letterId);
    if (!f) {
        say(text::noFileToDelete());
        return false;
    }
    m_db.exec("DELETE FROM file_archive WHERE id_archive = ?", {f->id});
    say(text::fileDeleted());
    return true;
}

QHash<qint64, QString> LetterBook::userNames() {
    QHash<qint64, QString> names;
    for (const Row& r : m_db.rows("SELECT code_user, name_user FROM users"))
        names.insert(r.integer("code_user"), r.text("name_user"));
    return names;
}

// A change of a column width here needs the same change in the cuts of store and attach. The
// kind's default of 1 is Sent.
void createLetterTables(Database& db) {
    schema::ensureTable(db, "nameha",
                        {"id_nameh {ID}", "shoamreh_nameh VARCHAR(50)", "tarikh VARCHAR(10)", "mozoa_nameh VARCHAR(50)",
                         "sharh VARCHAR(255)", "code_noa_name INTEGER DEFAULT 1", "code_user_insert INTEGER",
                         "insert_time {STAMP}", "code_user_edit INTEGER", "edit_time {STAMP}", rowversion::columnDdl()});
    schema::ensureIndex(db, "ix_nameha_tarikh", "nameha", "tarikh");
    schema::ensureTable(db, "file_archive",
                        {"id_archive {ID}", "code_archive INTEGER", "name_archive VARCHAR(255)", "file_archive {BLOB}",
                         "code_user_insert INTEGER", "insert_time {STAMP}", "code_user_edit INTEGER",
                         "edit_time {STAMP}"});
    // The unique index keeps the one-file rule when two workstations attach to the same letter at
    // once: both may find nothing to update, but the second insert then fails instead of adding
    // another row.
    schema::ensureIndex(db, "ux_file_archive_code_archive", "file_archive", "code_archive", true);
}

}  // namespace clinic::patients::letters
