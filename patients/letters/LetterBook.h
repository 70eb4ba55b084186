#pragma once
// The centre's register of letters, sent and received, each with at most one attached file
// of any type kept in the database (File_Archive). Plain logic over the database and the
// login state: the letters window binds its boxes to it. Questions and messages go through
// ask and inform, the window's.
#include "core/db/Database.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::patients::letters {

// Code_Noa_Name.
enum Kind { Sent = 1, Received = 2 };
QString kindName(int kind);   // "ارسالي", "دريافتي", else empty

struct Letter {
    qint64 id = 0;   // 0: not stored yet
    QString number;
    QString date;
    QString party;
    QString description;
    int kind = Sent;
    qint64 userInsert = 0;
    QDateTime inserted;
    qint64 userEdit = 0;
    QDateTime edited;
    qint64 version = 0;   // the row version read, for the stale-row check of an edit
};

// The bottom panel's search boxes; each is trimmed, an empty one adds no condition.
struct LetterSearch {
    QString fromDate;
    QString toDate;
    QString description;
    QString party;
};

// The attached file of a letter.
struct LetterFile {
    qint64 id = 0;
    QString name;
    QByteArray bytes;
};

// Files larger than this are refused when attached.
inline constexpr qint64 kMaxFileBytes = 20LL * 1024 * 1024;

// Whether a file of this name is a document or picture that Show hands to the desktop's
// program; other types are only saved. Letter case does not matter.
bool opensWithDesktop(const QString& fileName);

namespace text {
QString noRight();             // " عدم مجوز "
QString addQuestion();
QString editQuestion();
QString saveQuestion();
QString deleteQuestion();
QString letterDeleted();
QString fileDeleteQuestion();
QString noFileToShow();
QString noFileToDelete();
QString fileDeleted();
QString notSavedYet();         // attaching or showing before the letter is stored
QString tooLarge();            // over kMaxFileBytes
QString unreadable();          // followed by the path
QString unwritable();          // followed by the path
QString savedNotOpened();      // followed by the path: a type Show does not open
QString noOpener();            // followed by the path
QString layoutSaved();         // ". ذخيره گرديد "
}  // namespace text

// The next order of a list sorted by clicking a column title: the same title clicked again
// turns ascending into descending and back; another title starts ascending.
// current is "field ASC" / "field DESC" (or empty); the result is in the same form.
QString nextSortOrder(const QString& current, const QString& field);
// Sorts the letters by an order of that form (fields: id_nameh, shoamreh_nameh, tarikh,
// mozoa_nameh, sharh, code_noa_name). Equal values keep their order.
void sortLetters(std::vector<Letter>& letters, const QString& order);

class LetterBook {
public:
    LetterBook(Database& db, AppState& state);

    std::function<void(const QString&)> inform;
    std::function<bool(const QString&)> ask;

    // The latest hundred letters, newest first (the window's opening list).
    std::vector<Letter> latest(int limit = 100);
    // The letters the search finds, oldest first.
    std::vector<Letter> search(const LetterSearch& s);
    std::optional<Letter> letter(qint64 id);

    // The largest key, 0 for an empty register, and the number a new letter proposes.
    qint64 maxId();
    QString proposedNumber();

    // Asks, checks the right and returns the new letter (not stored yet): the working date,
    // sent, the proposed number and the insert stamp. Nothing when stopped.
    std::optional<Letter> beginAdd();
    // Checks the right, asks and stamps the letter as edited by this user now. False when stopped.
    bool beginEdit(Letter& letter);
    // Asks, then stores. False when the user said No.
    bool save(Letter& letter);
    // Stores a new or edited letter without a question; the letter gets its key and version.
    // An edit over a letter that another workstation changed or deleted meanwhile throws
    // StaleRowError.
    void store(Letter& letter);

    // Asks, checks the right; a letter with a file asks the file's question too, and the
    // letter and its file go together in one transaction, or neither when either answer is
    // No. True when the letter was deleted. A letter another workstation deleted meanwhile
    // throws StaleRowError.
    bool remove(qint64 id);

    // The letter's file, if it has one.
    std::optional<LetterFile> file(qint64 letterId);
    // Checks the rights, needs a stored letter, asks chooseFile for a path (empty: cancelled),
    // refuses files over the size limit and stores the file as the letter's only one: a
    // second attachment replaces the first and stamps the edit. True when stored.
    bool attach(qint64 letterId, const std::function<QString()>& chooseFile);
    // Offers the stored name to chooseSavePath (empty: cancelled, nothing happens), writes the
    // bytes there and, for a document or picture, opens the copy with the desktop's program;
    // any other type is only saved and the user told. Returns the path written, else empty.
    QString show(qint64 letterId, const std::function<QString(const QString& proposedName)>& chooseSavePath);
    // Checks the right, asks and deletes the letter's file. True when deleted.
    bool removeFile(qint64 letterId);

    // "select code_user,name_user from users" as a map, for the stamps.
    QHash<qint64, QString> userNames();

private:
    void say(const QString& t) const;
    bool agree(const QString& t) const;
    std::vector<Letter> read(const QString& sql, const QVariantList& params);

    Database& m_db;
    AppState& m_state;
};

// The tables (migration step).
void createLetterTables(Database& db);

}  // namespace clinic::patients::letters
