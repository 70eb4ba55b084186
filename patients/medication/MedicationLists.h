#pragma once
// A patient's medication lists: dated lists (masraf_daro_hdr), each with its drugs
// (masraf_daro_itm), a dose and the amounts for morning, noon, afternoon and night.
#include "core/report/ReportData.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::patients {

namespace medication {

struct MedicationList {
    qint64 id_hdr = 0;
    qint64 code_bimar = 0;
    QString tarikh;
    qint64 version = 0;   // row_version as read
};

struct MedicationItem {
    qint64 id_itm = 0;
    qint64 id_hdr = 0;
    qint64 code_kala = 0;
    QString name_kala;   // empty when the drug is no longer among the active goods
    // NULL (an invalid QVariant) where nothing was entered.
    QVariant doze, sobeh, zohre, asr, shab;
    QString sharh;
    qint64 version = 0;   // row_version as read
};

// The texts of the window's questions and messages.
namespace texts {
QString noPatient();        // " لطفا بیمار انتخاب شود  "
QString askAdd();           // " مورد جدید اضافه شود  ؟ "
QString askDelete();        // " مورد حذف شود ؟ "
QString askEdit();          // " مورد ویرایش شود ؟ "
QString askSave();          // " مورد ذخیره شود ؟ "
QString noListForDrug();    // a drug picked while no list is on the screen
QString noRecords();        // "    هيچ ركوردي در بانك پيدا نشد    "
QString pickPatientCaption();   // " لطفا یک بیمار انتخاب نمایید  "
QString badDate();          // an edited list's date that is no date
}  // namespace texts

// The window's caption for a loaded patient: name, code and the number of lists.
QString patientCaption(const QString& name, qint64 code_bimar, int lists);

class MedicationLists {
public:
    MedicationLists(Database& db, const AppState& state) : m_db(db), m_state(state) {}

    // Newest list first within a date, dates ascending.
    QVector<MedicationList> lists(qint64 code_bimar);
    // In entry order; the name from the active goods.
    QVector<MedicationItem> items(qint64 id_hdr);

    // A new list of the working date, stamped with the user, branch, shift and time.
    qint64 addList(qint64 code_bimar);
    // Stores an edited list's date with the edit stamps taken when the edit began; returns
    // the new row version.
    qint64 saveList(const MedicationList& list, const QDateTime& editTime);
    // The list and its items, in one transaction.
    void deleteList(qint64 id_hdr, std::optional<qint64> version = std::nullopt);

    // A new item of the list with this drug: dose 1, no amounts. Throws std::invalid_argument
    // without a list (id_hdr 0) or drug.
    qint64 addItem(qint64 id_hdr, qint64 code_kala);
    // Stores the item's dose, amounts and description with the edit stamps; returns the
    // new row version.
    qint64 saveItem(const MedicationItem& item);
    // All three throw StaleRowError when another workstation changed or deleted the row (or,
    // for addItem, the list) since it was read.

    // Data of the templates: name_bimar, code_bimar, masraf_daro_hdr (every list of the
    // patient, each with its own masraf_daro_itm) and masraf_daro_itm (the current list's
    // items). Empty lists when the patient has none.
    report::ReportData printData(qint64 code_bimar, qint64 currentList);

private:
    Database& m_db;
    const AppState& m_state;
};

// Prints the patient's lists through template n (1..4) in report::ShowMode::Preview or
// Design; a patient without lists gets texts::noRecords() and nothing is shown (false).
bool printLists(Database& db, const AppState& state, qint64 code_bimar, qint64 currentList, int n, int mode);

// The templates of the print menu, 1 to 4, by their path under reports/.
QString templateFile(int n);

}  // namespace medication

}  // namespace clinic::patients
