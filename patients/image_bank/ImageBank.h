#pragma once
// The image bank: pictures of patients kept as JPEG bytes in Bimaran_Image. Lists read only
// the row keys and the columns the grid shows, never the picture; the current row's picture
// is read on its own. Ticks for the multi-picture prints are kept per user
// (Bimaran_Image_Tick), so one user's choice never changes another's.
#include "patients/image_bank/ImageSearch.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::patients {

namespace imagebank {

// One line of the grid.
struct ListRow {
    qint64 id = 0;
    qint64 code_bimar = 0;
    QString tarikh;
    bool ticked = false;   // by the user at the desk
};
using ImageList = QList<ListRow>;

// A picture row being added or edited, until it is saved or dropped.
struct Draft {
    qint64 id = 0;                          // 0: a new row
    qint64 code_bimar = 0;
    qint64 code_pezeshk = 0, code_bimeh = 0, code_bakhsh = 0;
    QVariant code_morajeh;                  // null: no visit
    QString sharh, tarikh;
    std::optional<QByteArray> picture;      // chosen JPEG bytes (a new row, or a replacement)
    std::optional<qint64> version;          // the row's version as read (edits)
    QDateTime editTime;                     // edits: when the edit began
};

// A visit of the patient, for the visit link.
struct VisitChoice {
    qint64 code_morajeh = 0;
    QString tarikh, name_darman;
    qint64 code_darman = 0;
};

// The outcome of a command: done, or refused with the message shown to the user.
struct Result {
    bool ok = true;
    QString message;
    static Result refused(const QString& m) { return {false, m}; }
};

// A list asked for through the search boxes: refused (result), or the rows with the notes
// shown on the way (the warning of a long list, the message of an empty one).
struct Listing {
    Result result;
    QStringList notes;
    ImageList rows;
};

class ImageBank {
public:
    ImageBank(Database& db, AppState& state);

    // The first list: the 20 newest pictures of the patient (a code above 0), else of the
    // working date.
    ImageList opening(qint64 code_bimar);
    // Admission's visit: its pictures, or the patient's when the visit has none.
    ImageList ofVisit(qint64 code_morajeh, qint64 code_bimar);
    // The search panel's patient button: all of the patient's pictures, no right asked.
    ImageList ofPatient(qint64 code_bimar);
    // The pictures under the filter, newest first; rows counts them first.
    qint64 count(const Filter& f);
    ImageList search(const Filter& f);
    // The user's ticked pictures under the filter, by date and key (the prints' order).
    ImageList ticked(const Filter& f);

    // The search (ab_report_image): warns above 100 rows and lists them anyway.
    Listing searchList(const SearchBoxes& boxes);
    // The ticked pictures for the prints (ab_report_image); an empty list says so.
    Listing tickedList(const SearchBoxes& boxes);

    // Flips the user's tick of a picture; returns the new state.
    bool toggleTick(qint64 id);

    // The row's fields (no picture) with the names the panel and the prints show: name_bimar,
    // sen_bimar, tarikh_tavalod, code_meli, sh_bimeh, name_pezeshk, name_bimeh, name_bakhsh,
    // name_user_insert, name_user_edit; "selected" is the user's tick. Empty when gone.
    QVariantMap record(qint64 id);
    // The stored bytes (empty for none) and the decoded picture (null when none decodes).
    QByteArray storedBytes(qint64 id);
    QImage picture(qint64 id);

    // Add / Edit: the draft to work on, or the refusal.
    Result beginAdd(Draft* draft);
    Result beginEdit(qint64 id, Draft* draft);
    // A picture file's bytes as stored (JPEG); nullopt with a message when none is readable.
    static std::optional<QByteArray> storedFromFile(const QString& path, QString* message);
    // Saves a draft (insert or edit, with the stamps); the new key in *id. A row another
    // workstation changed since it was read throws StaleRowError.
    Result save(Draft& draft, qint64* id = nullptr);
    // Deletes the picture (and every user's tick of it), when the right allows.
    Result remove(qint64 id);

    // The visit link: the refusal for this row (empty: allowed), the patient's visits, and
    // the link itself (the visit alone: no edit stamps).
    QString visitLinkRefusal(qint64 id);
    QList<VisitChoice> visitsOf(qint64 code_bimar);
    Result linkVisit(qint64 id, qint64 code_morajeh);

    // A lookup's name, empty when its table is not in this database.
    QString lookupName(const QString& table, const QString& codeColumn, const QString& nameColumn, qint64 code);

private:
    ImageList list(const QString& where, const QVariantList& params, const QString& tail);
    bool hasTable(const QString& table);
    // The search boxes' filter under the search-and-print right; else the refusal in out.
    std::optional<Filter> reportFilter(const SearchBoxes& boxes, Listing* out);
    Database& m_db;
    // What this database holds of the neighbours' tables, read once per window.
    QHash<QString, bool> m_tables;
    std::optional<QStringList> m_patientColumns;
    AppState& m_state;
};

// The latest date of a picture in the bank; empty when there is none (the main window's
// latest data date after login asks it).
QString latestPictureDate(Database& db);

}  // namespace imagebank

}  // namespace clinic::patients
