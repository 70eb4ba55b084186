#pragma once
// Word documents kept in the database, either of a patient (bimaran_tozihat) or of one visit
// (morajeat_tozihat). A document starts as a copy of a template of the kind's folder under the
// program folder; to edit it, its bytes are written to a working copy in this user's folder of
// working copies and handed to the desktop's word processor; Save reads the copy back. One
// working copy is pending at a time. Messages go through inform and ask (the window's).
#include "core/db/Database.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::patients::documents {

struct Kind {
    QString table;         // the documents' table
    QString ownerColumn;   // whose documents the rows are: code_bimar, or code_archive (the visit)
    QString folderName;    // the templates' folder under the program folder, also the working copies'
    QString copyPrefix;    // the working copy's name begins so
    bool visit = false;    // the copy's name and the rows carry the visit as well
};
const Kind& patientDocuments();
const Kind& visitDocuments();

// The owner the documents belong to; codeArchive is the visit (visit documents only).
struct Owner {
    qint64 codeBimar = 0;
    qint64 codeArchive = 0;
};

struct DocumentRow {
    qint64 id = 0;
    QString fileName;
    QDateTime inserted;
    QDateTime edited;
    qint64 version = 0;   // row_version as read
};

// The texts shown.
namespace text {
QString noRight();               // " عدم مجوز "
QString addQuestion();           // followed by the template's name
QString deleteQuestion();
QString discardQuestion();       // a changed working copy would be thrown away
QString notDocx();               // the copy saved by the word processor is no .docx
QString unreadable();            // followed by the path
QString noOpener();              // followed by the path
QString copyMissing();           // the working copy is gone before Save
}

class DocumentShelf {
public:
    DocumentShelf(Database& db, AppState& state, const Kind& kind);
    ~DocumentShelf();
    DocumentShelf(const DocumentShelf&) = delete;
    DocumentShelf& operator=(const DocumentShelf&) = delete;

    std::function<void(const QString&)> inform;
    std::function<bool(const QString&)> ask;

    const Kind& kind() const { return m_kind; }
    // The owner whose rows are read and added; a pending edit is not touched.
    void setOwner(const Owner& owner) { m_owner = owner; }
    const Owner& owner() const { return m_owner; }

    // The owner's documents, oldest first.
    std::vector<DocumentRow> rows();

    // The kind's template folder (created with the blank document when missing) and its
    // templates whose names contain text.
    QString templateFolder() const;
    QStringList templates(const QString& text = {}) const;

    // Asks, checks the right, stores the template (a name in the template folder or a full
    // path) as a new document of the owner and opens it. The new document's number, 0 when
    // nothing was added.
    qint64 add(const QString& templateFile);
    // Writes the document to its working copy and hands the copy to the word processor; the
    // copy becomes the pending edit. False when the document is not the owner's or the copy
    // cannot be written.
    bool open(qint64 id);
    // Stores the pending working copy into its document. Only a Word document is stored; a copy
    // the word processor still holds stays pending (and is stored again by a later Save).
    // True when bytes were stored. A document another workstation saved or deleted since it
    // was opened is not overwritten: the stale-row message is said and the edit ends (the
    // copy stays on disk).
    bool save();
    // Ends the pending edit without storing: a copy changed since it was written or stored is
    // thrown away only when the user agrees. False when the edit stays pending.
    bool discard();
    // Checks the right, asks and deletes the owner's document as it was listed (`version`).
    // True when deleted; a document changed or deleted by another workstation since it was
    // listed stays, with the stale-row message said.
    bool remove(qint64 id, qint64 version);

    bool editing() const { return !m_pending.isEmpty(); }
    QString pendingFile() const { return m_pending; }
    qint64 pendingId() const { return m_pendingId; }
    // Whether the pending copy differs from what was last written or stored.
    bool pendingChanged() const;
    // The working copy's path of a document of the owner.
    QString workingCopy(qint64 id) const;

private:
    void say(const QString& t) const;
    bool agree(const QString& t) const;
    QString nameArchive();
    void clearPending();

    Database& m_db;
    AppState& m_state;
    const Kind& m_kind;
    Owner m_owner;
    QString m_pending;
    qint64 m_pendingId = 0;
    qint64 m_pendingVersion = 0;   // the document's row_version when its copy was written
    QByteArray m_pendingHash;
};

// The tables (migration steps).
void createPatientDocumentsTable(Database& db);
void createVisitDocumentsTable(Database& db);

}  // namespace clinic::patients::documents
