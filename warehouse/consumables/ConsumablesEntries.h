#pragma once
// Receipts into the consumables store (Vorod_Daro rows with Tedad above 0): the lists the
// entry window shows and the add, edit and delete behind its commands. The consumption
// rows that the stock card derives (Tedad 0) are never listed or written here.
#include <QString>
#include <optional>
#include <vector>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::warehouse {

namespace consumables {

struct Entry {
    qint64 id = 0;
    QString codeErtebat;
    QString nameDarman;     // from list_code_ertebat
    qint64 tedad = 0;
    qint64 tedadOut = 0;
    qint64 tedadMandeh = 0;
    QString tarikh;
    QString expTarikh;
    qint64 codeBakhsh = 0;
    QString nameBakhsh;     // from bakhshha
    QString sharh;
    qint64 idAnbarHdr = 0;  // the issue document a transfer took it from
    qint64 version = 0;
};

// What the boxes hold, as typed.
struct EntryInput {
    QString tarikh;
    QString codeErtebat;
    QString tedad;
    QString codeBakhsh;
    QString expTarikh;
    QString sharh;
};

// The search row: every filled box adds its condition.
struct EntryFilter {
    QString codeBakhsh;
    QString codeErtebat;
    QString sharh;
    QString from, to;
    QString expFrom, expTo;
};

class ConsumablesEntries {
public:
    ConsumablesEntries(Database& db, const AppState& state) : m_db(db), m_state(state) {}

    static bool mayAdd(const AppState& state);
    static bool mayEdit(const AppState& state);
    static bool mayDelete(const AppState& state);

    // The window's opening list: the entries of one date, newest first.
    std::vector<Entry> ofDate(const QString& tarikh);
    // One code's entries in date order ("كاردكس ورود").
    std::vector<Entry> history(const QString& codeErtebat);
    // The search row's list, in date order. Throws InputError for letters in the department box.
    std::vector<Entry> search(const EntryFilter& filter);
    std::optional<Entry> find(qint64 id);

    // A new row as the window starts it: entry and expiry dates are the working date.
    Entry blank() const;
    // Each throws InputError (" عدم مجوز " without the right; a refused box otherwise) and
    // writes nothing; edit and remove throw StaleRowError when another workstation changed
    // or deleted the row since `read` was read.
    qint64 add(const EntryInput& in);
    void edit(const Entry& read, const EntryInput& in);
    void remove(const Entry& read);

private:
    struct Checked {
        QString tarikh, codeErtebat, expTarikh, sharh;
        qint64 tedad = 0, codeBakhsh = 0;
    };
    Checked check(const EntryInput& in);
    std::vector<Entry> list(const QString& where, const QVariantList& params, const QString& order);

    Database& m_db;
    const AppState& m_state;
};

}  // namespace consumables

}  // namespace clinic::warehouse
