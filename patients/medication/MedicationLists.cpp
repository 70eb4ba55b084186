/*
 * Keeps a patient's dated medication lists and their items in a header and an item table, and
 * prints them. Drug names are looked up by code whenever items are read, with one lookup for the
 * whole set. Lists and items carry the row version they were read with, and saveList() and
 * saveItem() hand it back, so callers read before they save. printLists() gathers the patient's
 * data through printData() and passes it to the report.
 */
#include "patients/medication/MedicationLists.h"
#include "core/db/Database.h"
#include "core/db/RowVersion.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"
#include "core/text/TextChecks.h"
#include "core/time/Clock.h"
#include "records/lookup/RecordLookups.h"
#include "patients/medication/DrugSearch.h"

#include <QHash>
#include <stdexcept>

namespace clinic::patients::medication {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
// A number column: NULL stays NULL so that an amount never entered prints as nothing.
QVariant amount(const QVariant& v) { return v.isNull() || !v.isValid() ? QVariant() : QVariant(v.toDouble()); }

// The trailing space lets callers append WHERE or JOIN directly, and i.* keeps a joined header's
// columns, such as its own tarikh, out of the row.
const char* const ItemSelect = "SELECT i.* FROM masraf_daro_itm i ";

// The drugs' names of these items, from the warehouse's goods register in one question.
QHash<qint64, QString> drugNames(Database& db, const Rows& items) {
    QList<qint64> codes;
    for (const Row& r : items) codes << r.integer("code_kala");
    return activeGoodsNames(db, codes);
}

// An item whose code is missing from names is still returned, with an empty name_kala.
MedicationItem itemOf(const Row& r, const QHash<qint64, QString>& names) {
    MedicationItem it;
    it.id_itm = r.integer("id_itm");
    it.id_hdr = r.integer("id_hdr");
    it.code_kala = r.integer("code_kala");
    it.name_kala = names.value(it.code_kala);
    it.doze = amount(r.value("doze"));
    it.sobeh = amount(r.value("sobeh"));
    it.zohre = amount(r.value("zohre"));
    it.asr = amount(r.value("asr"));
    it.shab = amount(r.value("shab"));
    it.sharh = r.text("sharh");
    it.version = r.integer(rowversion::Column);
    return it;
}

// Every column of the row under its own (lower-case) name.
report::ReportData rowData(const Row& r) {
    report::ReportData d;
    for (int c = 0; c < r.count(); ++c) d.setValue(r.name(c).toLower(), r.at(c));
    return d;
}
}  // namespace

namespace texts {
QString noPatient() { return u(" لطفا بیمار انتخاب شود  "); }
QString askAdd() { return u(" مورد جدید اضافه شود  ؟ "); }
QString askDelete() { return u(" مورد حذف شود ؟ "); }
QString askEdit() { return u(" مورد ویرایش شود ؟ "); }
QString askSave() { return u(" مورد ذخیره شود ؟ "); }
QString noListForDrug() { return u(" ابتدا یک لیست دارو اضافه نمایید  "); }
QString noRecords() { return u("    هيچ ركوردي در بانك پيدا نشد    "); }
QString badDate() { return u(" تاريخ صحيح نيست  "); }
QString pickPatientCaption() { return u(" لطفا یک بیمار انتخاب نمایید  "); }
}  // namespace texts

QString patientCaption(const QString& name, qint64 code_bimar, int lists) {
    return name + " " + QString::number(code_bimar) + u("  تعداد موارد ") + QString::number(lists);
}

QVector<MedicationList> MedicationLists::lists(qint64 code_bimar) {
    QVector<MedicationList> out;
    // Lists come in ascending tarikh, and within one date the higher id_hdr comes first: ids 4 and
    // 9 on the same date give 9, then 4. printData() sorts the same way, so change both together.
    for (const Row& r : m_db.rows("SELECT id_hdr, code_bimar, tarikh, row_version FROM masraf_daro_hdr WHERE 1 > 0 "
                                  "AND code_bimar = ? ORDER BY tarikh, id_hdr DESC",
                                  {code_bimar}))
        out.push_back({r.integer("id_hdr"), r.integer("code_bimar"), r.text("tarikh").trimmed(),
                       r.integer(rowversion::Column)});
    return out;
}

QVector<MedicationItem> MedicationLists::items(qint64 id_hdr) {
    QVector<MedicationItem> out;
    const Rows rows = m_db.rows(QString(ItemSelect) + "WHERE i.id_hdr = ? ORDER BY i.id_itm", {id_hdr});
    const QHash<qint64, QString> names = drugNames(m_db, rows);
    for (const Row& r : rows) out.push_back(itemOf(r, names));
    return out;
}

qint64 MedicationLists::addList(qint64 code_bimar) {
    return m_db.insertReturningId(
        "INSERT INTO masraf_daro_hdr (code_bimar, tarikh, code_user_insert, insert_time, code_shobeh, code_shift) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {code_bimar, m_state.Program_Tarikh, m_state.Program_Code_User, Clock::now(), m_state.Program_code_shobeh,
         m_state.Program_Code_Shift},
        "id_hdr");
}

// Only the date is written from the list; a changed code_bimar is ignored. The caller supplies
// editTime, whereas saveItem() reads the clock itself.
qint64 MedicationLists::saveList(const MedicationList& list, const QDateTime& editTime) {
    rowversion::Edit e;
    e.row = {"masraf_daro_hdr", "id_hdr", list.id_hdr, list.version};
    // An edit that was saved stamps the list even when its date stayed.
    e.changes = {{"tarikh", list.tarikh}, {"code_user_edit", m_state.Program_Code_User}, {"edit_time", editTime}};
    return *rowversion::update(m_db, e);
}

// The items go by id_hdr inside the callback, with no check of their own versions; only the list's
// version is passed on.
void MedicationLists::deleteList(qint64 id_hdr, std::optional<qint64> version) {
    // The list is locked first, so an item another workstation adds meanwhile is either
    // deleted with it or refused for want of its list.
    rowversion::remove(m_db, {"masraf_daro_hdr", "id_hdr", id_hdr, version}, {},
                       [&] { m_db.exec("DELETE FROM masraf_daro_itm WHERE id_hdr = ?", {id_hdr}); });
}

qint64 MedicationLists::addItem(qint64 id_hdr, qint64 code_kala) {
    if (id_hdr == 0) throw std::invalid_argument("no medication list");
    if (code_kala == 0) throw std::invalid_argument("no drug");
    // The lock on the list has to hold until the item is in, so both sit in one transaction. If
    // the list cannot be locked, StaleRowError is thrown before anything is inserted.
    Transaction t(m_db);
    if (!rowversion::lockReferenced(m_db, "masraf_daro_hdr", "id_hdr", id_hdr))
        throw StaleRowError(rowversion::staleMessage());
    // A new item starts with doze 1.0; sobeh, zohre, asr, shab and sharh are not written until
    // saveItem().
    const qint64 id = m_db.insertReturningId(
        "INSERT INTO masraf_daro_itm (id_hdr, code_kala, doze, code_user_insert, insert_time, code_shobeh, code_shift) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {id_hdr, code_kala, 1.0, m_state.Program_Code_User, Clock::now(), m_state.Program_code_shobeh,
         m_state.Program_Code_Shift},
        "id_itm");
    t.commit();
    return id;
}

qint64 MedicationLists::saveItem(const MedicationItem& it) {
    rowversion::Edit e;
    e.row = {"masraf_daro_itm", "id_itm", it.id_itm, it.version};
    // amount() is applied on the way in as well: text "2.5" is stored as 2.5, and a null stays
    // NULL instead of becoming 0. Neither code_kala nor id_hdr is among the changes, so this call
    // cannot move an item to another drug or list.
    e.changes = {{"doze", amount(it.doze)},   {"sobeh", amount(it.sobeh)}, {"zohre", amount(it.zohre)},
                 {"asr", amount(it.asr)},     {"shab", amount(it.shab)},   {"sharh", text::leftChars(it.sharh, 500)},
                 {"code_user_edit", m_state.Program_Code_User}, {"edit_time", Clock::now()}};
    return *rowversion::update(m_db, e);
}

// The result holds the items in two ways: masraf_daro_hdr has every list of the patient with its
// own items nested inside, while the top-level masraf_daro_itm has the items of currentList alone.
report::ReportData MedicationLists::printData(qint64 code_bimar, qint64 currentList) {
    report::ReportData data;
    const QString name = records::Name_Kamel_Bimar_With_Code(m_db, code_bimar);
    data.set("name_bimar", name);
    data.set("code_bimar", code_bimar);
    // Every item of the patient in one read, handed to its list below.
    QHash<qint64, std::vector<report::ReportData>> itemsOf;
    const Rows items = m_db.rows(QString(ItemSelect) +
                                     "JOIN masraf_daro_hdr h ON h.id_hdr = i.id_hdr WHERE h.code_bimar = ? "
                                     "ORDER BY i.id_itm",
                                 {code_bimar});
    const QHash<qint64, QString> names = drugNames(m_db, items);
    for (const Row& i : items) {
        report::ReportData d = rowData(i);
        // A drug no longer among the active goods prints without a name, as an empty column.
        const auto drug = names.constFind(i.integer("code_kala"));
        d.setValue("name_kala", drug != names.constEnd() ? QVariant(*drug) : QVariant(QMetaType::fromType<QString>()));
        d.set("name_bimar", name);
        // Items 1 and 3 of list 7 and item 2 of list 8 give list 7 two entries and list 8 one,
        // each group still in id_itm order.
        itemsOf[i.integer("id_hdr")].push_back(d);
    }
    std::vector<report::ReportData> hdrs;
    for (const Row& r : m_db.rows("SELECT * FROM masraf_daro_hdr WHERE code_bimar = ? ORDER BY tarikh, id_hdr DESC",
                                  {code_bimar})) {
        const qint64 id = r.integer("id_hdr");
        report::ReportData h = rowData(r);
        // Must follow rowData(), whose raw tarikh this replaces with the trimmed one.
        h.set("tarikh", r.text("tarikh").trimmed());
        h.set("name_bimar", name);
        h.setList("masraf_daro_itm", itemsOf.value(id));
        // If currentList is not one of this patient's lists, no top-level tarikh or id_hdr is set
        // and the top-level item list stays empty.
        if (id == currentList) {
            data.set("tarikh", r.text("tarikh").trimmed());
            data.set("id_hdr", id);
        }
        hdrs.push_back(h);
    }
    data.setList("masraf_daro_hdr", hdrs);
    data.setList("masraf_daro_itm", itemsOf.value(currentList));
    return data;
}

bool printLists(Database& db, const AppState& state, qint64 code_bimar, qint64 currentList, int n, int mode) {
    const QString file = templateFile(n);
    Add_Debug_Log(state, "Begin " + file);
    MedicationLists lists(db, state);
    bool shown = false;
    // The lists are read here just to see whether there are any; printData() runs its own query.
    // With none, the user gets a message, no report opens and the result is false.
    if (lists.lists(code_bimar).isEmpty()) {
        report::host().message(texts::noRecords());
    } else {
        report::FR_All_Report_Show_Design(report::templatePath(file), mode, lists.printData(code_bimar, currentList));
        shown = true;
    }
    Add_Debug_Log(state, " End " + file);
    return shown;
}

// For n = 2 this gives patients/medication/FR_masraf_daro_2_.html.
QString templateFile(int n) { return QString("patients/medication/FR_masraf_daro_%1_.html").arg(n); }

}  // namespace clinic::patients::medication
