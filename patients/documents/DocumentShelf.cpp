/*
 * Stores the Word documents of a patient or a visit in a table and lets one at a time be edited as
 * a copy on disk. add() inserts a template's bytes and passes the new row to open(), which writes
 * the working copy and remembers its path, id, row version and hash in the m_pending fields.
 * save() writes the copy back against that version, discard() gives it up, and clearPending() ends
 * the edit. While a copy is pending, add() and remove() refuse to act. The Kind decides the table,
 * owner column, folders and file prefix throughout.
 */
#include "patients/documents/DocumentShelf.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "core/db/Stamp.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"
#include "core/time/Clock.h"
#include "patients/documents/DocxFiles.h"
#include "core/auth/NoRight.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace clinic::patients::documents {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

QByteArray hashOf(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1); }

// A file that can't be opened gives an empty result, which never equals a stored 20-byte hash.
// pendingChanged() therefore counts such a copy as changed, and it is kept or asked about instead
// of being dropped.
QByteArray hashOfFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(&f);
    return h.result();
}

}  // namespace

// The table and column names are joined straight into SQL text, so a Kind must be made of fixed
// names and never of typed input.
const Kind& patientDocuments() {
    static const Kind k{QStringLiteral("bimaran_tozihat"), QStringLiteral("code_bimar"),
                        QStringLiteral("_Bimaran_Tozihat"), QStringLiteral("temp_"), false};
    return k;
}

const Kind& visitDocuments() {
    static const Kind k{QStringLiteral("morajeat_tozihat"), QStringLiteral("code_archive"),
                        QStringLiteral("_Morajeat_Tozihat"), QStringLiteral("temp__"), true};
    return k;
}

namespace text {
QString noRight() { return clinic::noRightText(); }
QString addQuestion() { return u(" آيا فايل جديد اضافه شود ؟ "); }
QString deleteQuestion() { return u(" آيا فايل مورد نظر حذف شود ؟ "); }
QString discardQuestion() { return u(" تغييرات فايل در حال ويرايش ذخيره نشده است . از تغييرات صرف نظر شود ؟ "); }
QString notDocx() { return u(" فايل ذخيره نشد : فايل در حال ويرايش سند Word (.docx) نيست "); }
QString unreadable() { return u(" فايل قابل خواندن نيست : "); }
QString noOpener() { return u(" برنامه اي براي باز كردن فايل پيدا نشد : "); }
QString copyMissing() { return u(" فايل در حال ويرايش پيدا نشد ، چيزي ذخيره نشد "); }
}  // namespace text

DocumentShelf::DocumentShelf(Database& db, AppState& state, const Kind& kind) : m_db(db), m_state(state), m_kind(kind) {}

// The test has to come before the removal: pendingChanged() compares the file on disk with the
// hash taken when it was opened or last saved.
DocumentShelf::~DocumentShelf() {
    // An untouched copy goes with the window; a changed one stays on disk rather than be lost.
    if (editing() && !pendingChanged()) QFile::remove(m_pending);
}

void DocumentShelf::say(const QString& t) const {
    if (inform) inform(t);
}

// Without an ask callback every question counts as "no", so nothing is added or deleted and no
// changed copy is discarded.
bool DocumentShelf::agree(const QString& t) const { return ask && ask(t); }

std::vector<DocumentRow> DocumentShelf::rows() {
    std::vector<DocumentRow> out;
    const qint64 key = m_kind.visit ? m_owner.codeArchive : m_owner.codeBimar;
    for (const Row& r : m_db.rows("SELECT id_archive, file_name, insert_time, edit_time, row_version FROM " +
                                      m_kind.table + " WHERE " + m_kind.ownerColumn + " = ? ORDER BY id_archive",
                                  {key}))
        out.push_back({r.integer("id_archive"), r.text("file_name"), dateTimeOf(r.value("insert_time")),
                       dateTimeOf(r.value("edit_time")), r.integer(rowversion::Column)});
    return out;
}

QString DocumentShelf::templateFolder() const { return ensureTemplateFolder(paths::programPath() + m_kind.folderName); }

QStringList DocumentShelf::templates(const QString& text) const { return templateFiles(templateFolder(), text); }

QString DocumentShelf::nameArchive() {
    const Row r = m_db.first("SELECT name, famil FROM bimaran WHERE code_bimar = ?", {m_owner.codeBimar});
    QString name = r.text("name") + QLatin1Char(' ') + r.text("famil");
    // A visit's name is the one its list shows, without blanks around it.
    if (m_kind.visit) name = name.trimmed();
    // 255 is the width of the name_archive column.
    return name.left(255);
}

// Returns 0 when nothing was added. Once the row is inserted its id is returned even if open()
// then fails, so a nonzero result says the document is stored, not that it is being edited.
qint64 DocumentShelf::add(const QString& templateFile) {
    if (templateFile.isEmpty() || editing()) return 0;
    // A bare file name is taken from the template folder, whose path must end in a separator for
    // this joining to work.
    const QString path = QFileInfo(templateFile).isAbsolute() ? templateFile : templateFolder() + templateFile;
    const QString fileName = QFileInfo(path).fileName();
    if (!agree(text::addQuestion() + fileName)) return 0;
    if (!m_state.right(QStringLiteral("AB_Insert_Darman"))) {
        say(text::noRight());
        return 0;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        say(text::unreadable() + path);
        return 0;
    }
    const QByteArray bytes = f.readAll();
    const QDateTime now = Clock::now();
    QString columns = QStringLiteral("code_bimar, name_archive, file_name, file_archive, code_user_insert, insert_time, edit_time");
    // The cut follows the file_name column: 500 characters for visits, 255 for patients. Both
    // times start out equal.
    QVariantList values{m_owner.codeBimar, nameArchive(), fileName.left(m_kind.visit ? 500 : 255), bytes,
                        m_state.Program_Code_User, now, now};
    if (m_kind.visit) {
        columns += QStringLiteral(", code_archive");
        values << m_owner.codeArchive;
    }
    // Columns, values and question marks must stay in step: seven for a patient's document, eight
    // for a visit's, with code_archive last in both lists.
    const qint64 id = m_db.insertReturningId("INSERT INTO " + m_kind.table + " (" + columns +
                                                 ") VALUES (?, ?, ?, ?, ?, ?, ?" + (m_kind.visit ? ", ?)" : ")"),
                                             values, QStringLiteral("id_archive"));
    open(id);
    return id;
}

// Document 12 of patient 345 becomes temp_12_345.docx; for visit 7 of that patient it is
// temp__12_7_345.docx. The name depends only on these codes, so opening a document again reuses
// the same path.
QString DocumentShelf::workingCopy(qint64 id) const {
    QString name = m_kind.copyPrefix + QString::number(id) + QLatin1Char('_');
    if (m_kind.visit) name += QString::number(m_owner.codeArchive) + QLatin1Char('_');
    name += QString::number(m_owner.codeBimar) + QStringLiteral(".docx");
    return workingFolder(m_kind.folderName) + name;
}

// The owner is part of the condition, so an id belonging to another patient or visit finds no row
// and gives false.
bool DocumentShelf::open(qint64 id) {
    const qint64 key = m_kind.visit ? m_owner.codeArchive : m_owner.codeBimar;
    const Row r = m_db.first("SELECT file_archive, row_version FROM " + m_kind.table + " WHERE id_archive = ? AND " +
                                 m_kind.ownerColumn + " = ?",
                             {id, key});
    if (r.isEmpty()) return false;
    const QByteArray bytes = r.value("file_archive").toByteArray();
    // A copy pending for another document is dropped first; opening the same one again writes
    // its copy anew from the stored bytes.
    if (editing() && m_pendingId != id) QFile::remove(m_pending);
    const QString path = workingCopy(id);
    QFile::remove(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        say(text::unreadable() + path);
        return false;
    }
    f.close();
    f.setPermissions(paths::kOwnerOnlyFile);
    // Set only after the whole copy is on disk. Version and bytes come from the same read, which
    // lets save() detect a change made since, and the hash of those bytes marks the copy as
    // unchanged until another program writes to it.
    m_pending = path;
    m_pendingId = id;
    m_pendingVersion = r.integer(rowversion::Column);
    m_pendingHash = hashOf(bytes);
    // A missing opener is only reported: the copy exists and is pending, so the user can still
    // open it by hand and save() will work.
    if (!openWithDesktop(path)) say(text::noOpener() + path);
    return true;
}

// A copy that has vanished counts as unchanged, so discard() asks nothing about it.
bool DocumentShelf::pendingChanged() const {
    if (!editing() || !QFileInfo::exists(m_pending)) return false;
    return hashOfFile(m_pending) != m_pendingHash;
}

bool DocumentShelf::save() {
    // Either right is enough, so a user who may only insert can still fill in the document just
    // added.
    if (!m_state.right(QStringLiteral("AB_Edit_Darman")) && !m_state.right(QStringLiteral("AB_Insert_Darman"))) {
        say(text::noRight());
        return false;
    }
    if (!editing()) return false;
    if (!QFileInfo::exists(m_pending)) {
        say(text::copyMissing());
        clearPending();
        return false;
    }
    // Only a Word document goes into the database; anything else stays pending to be fixed.
    if (!isDocxFile(m_pending)) {
        say(text::notDocx());
        return false;
    }
    QFile f(m_pending);
    if (!f.open(QIODevice::ReadOnly)) {
        say(text::unreadable() + m_pending);
        return false;
    }
    const QByteArray bytes = f.readAll();
    f.close();
    // Written only over the version the copy was made from: a save by another workstation
    // meanwhile is not overwritten.
    rowversion::Edit e;
    e.row = {m_kind.table, QStringLiteral("id_archive"), m_pendingId, m_pendingVersion};
    e.changes = {{QStringLiteral("file_archive"), bytes}};
    // The save stamps its time only: the editing user is not recorded for documents.
    e.stamps = {{QStringLiteral("edit_time"), Clock::now()}};
    try {
        // The returned version replaces the old one. Without that, a second save of a copy still
        // held by the word processor would be compared with the version before this save and be
        // refused as stale.
        m_pendingVersion = *rowversion::update(m_db, e);
    } catch (const StaleRowError&) {
        say(rowversion::staleMessage());
        // The edit ends; the working copy keeps the user's changes on disk until the
        // document is opened again, from the bytes as they are now.
        clearPending();
        return false;
    }
    // From here the saved content is the baseline, so only edits made after this save count as
    // changes.
    m_pendingHash = hashOf(bytes);
    // A copy the word processor still holds stays pending: its later saves are stored again.
    if (!isHeld(m_pending) && QFile::remove(m_pending)) clearPending();
    return true;
}

bool DocumentShelf::discard() {
    if (!editing()) return true;
    if (pendingChanged() && !agree(text::discardQuestion())) return false;
    // A copy that was already gone also ends the edit. One that exists but can't be removed stays
    // pending although the result is true, so true means the user didn't object, not that the
    // shelf is free.
    if (QFile::remove(m_pending) || !QFileInfo::exists(m_pending)) clearPending();
    return true;
}

// The version is the one the caller listed, so a document changed since then is not deleted
// unseen.
bool DocumentShelf::remove(qint64 id, qint64 version) {
    if (editing()) return false;
    if (!m_state.right(QStringLiteral("AB_Delete_Darman"))) {
        say(text::noRight());
        return false;
    }
    if (!agree(text::deleteQuestion())) return false;
    const qint64 key = m_kind.visit ? m_owner.codeArchive : m_owner.codeBimar;
    // Only the owner's documents (the owner of a document never changes); one deleted by
    // another workstation since it was listed is told like one changed.
    const Row owner = m_db.first("SELECT " + m_kind.ownerColumn + " AS doc_owner FROM " + m_kind.table +
                                 " WHERE id_archive = ?", {id});
    // A document of another owner is refused without a message. A row no longer there passes this
    // test and reaches the stale message below.
    if (owner.has(QStringLiteral("doc_owner")) && owner.integer("doc_owner") != key) return false;
    try {
        // The empty catch is intended: a version mismatch, a missing row and any result but
        // Deleted all fall through to the same message.
        if (owner.has(QStringLiteral("doc_owner")) &&
            rowversion::remove(m_db, {m_kind.table, QStringLiteral("id_archive"), id, version}) ==
                rowversion::DeleteResult::Deleted)
            return true;
    } catch (const StaleRowError&) {
    }
    say(rowversion::staleMessage());
    return false;
}

// The four fields describe one copy and are emptied together; a leftover version or hash would be
// compared with the wrong document.
void DocumentShelf::clearPending() {
    m_pending.clear();
    m_pendingId = 0;
    m_pendingVersion = 0;
    m_pendingHash.clear();
}

namespace {
// The given length must match the cut add() makes in the file name, 255 or 500, or a long name
// would no longer fit its column.
QStringList commonColumns(int fileNameLength) {
    return {"id_archive {ID}",
            "code_bimar INTEGER",
            "name_archive VARCHAR(255)",
            "file_name VARCHAR(" + QString::number(fileNameLength) + ")",
            "file_archive {BLOB}",
            "code_user_insert INTEGER",
            "insert_time {STAMP}",
            "code_user_edit INTEGER",
            "edit_time {STAMP}"};
}
}  // namespace

void createPatientDocumentsTable(Database& db) {
    schema::ensureTable(db, "bimaran_tozihat", commonColumns(255));
    schema::ensureIndex(db, "ix_bimaran_tozihat_bimar", "bimaran_tozihat", "code_bimar");
}

void createVisitDocumentsTable(Database& db) {
    QStringList cols = commonColumns(500);
    // Position 1 places code_archive right after the id. It is the column rows() filters visits
    // by, hence the index on it.
    cols.insert(1, "code_archive INTEGER");
    schema::ensureTable(db, "morajeat_tozihat", cols);
    schema::ensureIndex(db, "ix_morajeat_tozihat_archive", "morajeat_tozihat", "code_archive");
}

}  // namespace clinic::patients::documents
