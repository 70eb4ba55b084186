#pragma once
// The audit of deletions and edits (table List_Del_Edit). A window that deletes or edits a
// patient, a visit line, an appointment, a prescription sheet, a good or a warehouse
// document writes one audit row with it.
//
// The row is written in the SAME transaction as the change it records: call
// Add_Record_List_Del_Edit on the caller's Database inside the caller's Transaction, next to
// the delete/update. A failed or cancelled change rolls the audit row back with it; a change
// that commits always has its row. Called outside a transaction it throws DbError.
#include "core/db/Conditions.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <utility>
#include <vector>

namespace clinic {

class Database;

namespace audit {
// code_amaliat
inline constexpr int Delete = 1;
inline constexpr int Edit = 2;
// code_system: whose data
inline constexpr int Reception = 1;     // "پذيرش"
inline constexpr int Patients = 2;      // "بيماران"
inline constexpr int Appointments = 3;  // "وقت دهي"
inline constexpr int Warehouse = 4;     // "انبار"
inline constexpr int Accounting = 5;    // "حسابداري"
inline constexpr int Laboratory = 6;    // "لابراتوار"
inline constexpr int Prescriptions = 7; // "نسخ"
// The viewer's names of code_system 1..7, in value order.
QStringList systemNames();
QString systemName(int code_system);   // empty for an unknown value
QString operationName(int code_amaliat);  // "حذف" / "ويرايش"
}  // namespace audit

// time_text is what the caller passes as the current date and time; it is not stored:
// post_time comes from Clock::now(). sharh is cut to 200 characters, tozihat to 250.
// id_delete: code or id of the deleted row; 0 for edits.
void Add_Record_List_Del_Edit(Database& db, const QString& tarikh, qint64 code_user, const QString& time_text,
                              const QString& sharh, int code_amaliat, const QString& tozihat, int code_system,
                              qint64 id_delete);

// One audit row as the viewer shows it.
struct AuditRow {
    qint64 id = 0;
    qint64 code_user = 0;
    QString name_user;
    QString tarikh;
    QDateTime post_time;
    QString sharh;
    int code_amaliat = 0;
    QString tozihat;
    int code_system = 0;
    qint64 id_delete = 0;
};

// The viewer's filter; empty / 0 parts filter nothing.
struct AuditFilter {
    int code_amaliat = 0;       // 1 delete, 2 edit
    qint64 code_user = 0;
    int code_system = 0;        // 1..7
    QString sharh;              // contained text (a LIKE pattern: % and _ act as wildcards)
    QString tozihat;
    QString tarikhFrom, tarikhTo;  // only one given: that single day; both: between
};

// " and ..." conditions with '?' placeholders and their values, in the viewer's order.
Conditions buildAuditFilter(const AuditFilter& f);

// Rows of List_Del_Edit that satisfy the filter, ordered by tarikh, id; with the user names.
std::vector<AuditRow> searchAudit(Database& db, const AuditFilter& f);

// The users the viewer's user picker offers: (code_user, name_user), by name.
std::vector<std::pair<qint64, QString>> auditUserChoices(Database& db);

// The printed list: a title line, heads "رديف", "تاريخ", "توضيحات" and, per row, its
// running number, post_time and tozihat (HTML for the page renderer).
QString auditPrintHtml(const std::vector<AuditRow>& rows);

// Registers the viewer's menu entry (called by the core module's registration).
void registerAuditViewer();

}  // namespace clinic
