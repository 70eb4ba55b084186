/*
 * Empties whole groups of tables on command, with each wipe described as data: the rows that
 * forbid it, the tables to empty in order, the messages and a kind for extra work. run() takes one
 * such description and does the guard count, the deletions and the audit row in a single
 * transaction, so a refused or failing wipe leaves the database as it was. Tables are locked
 * before they are counted or emptied. The users wipe also sets up a new administrator, and the
 * settings wipe blanks columns of the settings row and shrinks the database after the commit. The
 * questions in the catalogue are not asked here; the caller has to do that before run().
 */
#include "core/wipes/BulkWipes.h"
#include "core/audit/AuditLog.h"
#include "core/auth/FirstAdministrator.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

namespace clinic::wipes {

// Entries are filled by position: name, caption, two questions, guard, guard message, steps,
// completion message, audit code system, kind. Table names and guard conditions are pasted into
// SQL as they stand, so they must remain constants of the program. An empty guard condition counts
// all rows of its table, while "code_fac > 0" lets the warehouse wipe run as long as no hesab row
// has a positive code_fac. Steps run in the order written, so anbar_itm is emptied before
// anbar_hdr.
const std::vector<Wipe>& catalogue() {
    static const std::vector<Wipe> wipes = {
        {"BB_Del_Hesab", QStringLiteral("حذف كليه حسابها"),
         QStringLiteral(" آيا كليه اطلاعات حسابها حذف شود ؟  "),
         QStringLiteral("  آيا مطمئن هستيد كليه اطلاعات حسابها پاك شود ؟   "),
         {},
         {},
         {{"hesab", {}}, {"hesab_sandogh", {}}},
         QStringLiteral(".كليه اطلاعات حسابها حذف شد "), audit::Accounting, Kind::Tables},
        {"BB_Del_Moshtari", QStringLiteral("حذف كليه اشخاص و مشتريان"),
         QStringLiteral("  آيا اطلاعات كليه اشخاص و مشتريان پاك شود ؟  "),
         QStringLiteral(" آيا مطمئن هستيد اطلاعات كليه اشخاص و مشتريان حذف شود ؟   "),
         {{"hesab", ""}, {"anbar_itm", ""}},
         QStringLiteral(" حذف كامل اطلاعات از انبار و حسابداري صورت نگرفته است "),
         {{"moshtari", {}}},
         QStringLiteral(". كليه اطلاعات مشتريان حذف شد "), audit::Accounting, Kind::Tables},
        {"BB_Del_Anbar", QStringLiteral("حذف كليه تراكنشهاي انبار"),
         QStringLiteral("   آيا كليه تراكنشهاي انبار ها حذف شود ؟  "),
         QStringLiteral("   آيا مطمئن هستيد كليه تراكنشهاي انبار ها حذف شود ؟   "),
         {{"hesab", "code_fac > 0"}},
         QStringLiteral("  ابتدا بايد اسناد حسابداري حذف شود "),
         {{"anbar_itm", {}}, {"anbar_hdr", {}}},
         QStringLiteral(". كليه تراكنشهاي انبار حذف شد  "), audit::Warehouse, Kind::Tables},
        {"BB_Del_Morajeat", QStringLiteral("حذف كليه مراجعات بيماران"),
         QStringLiteral("  آيا كليه مراجعات بيماران حذف شود ؟ "),
         QStringLiteral("  آيا مطمئن هستيد كليه مراجعات بيماران حذف شود ؟   "),
         {},
         {},
         {{"morajeat", QStringLiteral(". كليه اطلاعات مراجعات بيمار حذف شد  ")}, {"noskhehha", {}}},
         QStringLiteral(". كليه نسخ ها حذف شد "), audit::Reception, Kind::Tables},
        {"BB_Del_Bimaran", QStringLiteral("حذف كليه  بيماران"),
         QStringLiteral("  آيا مشخصات كليه بيماران حذف شود ؟  "),
         QStringLiteral("   آيا مطمئن هستيد مشخصات كليه بيماران حذف شود ؟   "),
         {{"morajeat", ""}},
         QStringLiteral(" . ابتدا اطلاعات مراجعات بيمار بايد بطور كامل حذف شود "),
         {{"bimaran", {}}},
         QStringLiteral(". مشخصات كليه بيماران حذف شد   "), audit::Patients, Kind::Tables},
        {"BB_Del_Cheque", QStringLiteral("حذف کلیه چکها"),
         QStringLiteral(" ایا اطلاعات کلیه چکها حذف شود ؟  "),
         QStringLiteral(" آیا مطمئن هستید اطلاعات کلیه چکها حذف شود ؟   "),
         {},
         {},
         {{"cheque", {}}},
         QStringLiteral(". کلیه اطلاعات چکها حذف شد  "), audit::Accounting, Kind::Tables},
        {"BB_Del_Pezeshkan", QStringLiteral("حذف اطلاعات كليه پزشكان"),
         QStringLiteral("  آيا كليه مشخصات پزشكان حذف شود ؟  "),
         QStringLiteral("  آيا مطمئن هستيد كليه اطلاعات پزشكان حذف شود ؟  "),
         {{"morajeat", ""}},
         QStringLiteral(" . ابتدا اطلاعات مراجعات بيمار بايد بطور كامل حذف شود "),
         {{"pezeshkan", {}}, {"dastyaran", {}}},
         QStringLiteral(". كليه پزشكان و دستياران حذف گرديد "), audit::Reception, Kind::Tables},
        {"BB_Del_Darmanha", QStringLiteral("حذف اطلاعات كليه درمانها"),
         QStringLiteral("  آيا كليه درمانهاي تعريف شده حذف گردد ؟  "),
         QStringLiteral("   آيا مطمئن هستيد كليه درمانهاي تعريف شده حذف گردند ؟  "),
         {{"morajeat", ""}},
         QStringLiteral(" . ابتدا اطلاعات مراجعات بيمار بايد بطور كامل حذف شود "),
         {{"darmanha", {}}},
         QStringLiteral(". كليه درمانهاي تعريف شده حذف شد   "), audit::Reception, Kind::Tables},
        {"BB_Del_Users", QStringLiteral("حذف اطلاعات كليه كاربران"),
         QStringLiteral(" آيا كليه اطلاعات كاربران برنامه حذف شود ؟ "),
         QStringLiteral("  آيا مطمئن هستيد كليه اطلاعات كاربران برنامه حذف شود ؟   "),
         {{"hesab", ""}, {"anbar_itm", ""}, {"morajeat", ""}},
         QStringLiteral(" حذف كامل اطلاعات از انبار - حسابداري و مراجعات صورت نگرفته است "),
         {{"users", {}}},
         QStringLiteral(".  اطلاعات كليه كاربران حذف شد "), 0, Kind::Users},
        {"BB_Del_Variz", QStringLiteral("حذف کلیه واریز ها"),
         QStringLiteral(" آیا اطلاعات کل واریز ها حذف شود ؟  "),
         QStringLiteral(" آیا مطمئن هستید اطلاعات کل واریز ها حذف شود ؟  "),
         {},
         {},
         {{"variz_be_hesab_banki", {}}},
         QStringLiteral(". كليه واريز ها حذف شد "), audit::Accounting, Kind::Tables},
        {"BB_Del_Vaght_Dehi", QStringLiteral("حذف كليه وقتها"),
         QStringLiteral(" آيا كليه اطلاعات وقت دهي حذف شود ؟  "),
         QStringLiteral("  آيا مطمئن هستيد كليه اطلاعات  وقت دهي حذف شود ؟  "),
         {},
         {},
         {{"vaght_dehi", {}}},
         QStringLiteral(".كليه اطلاعات وقتها حذف شد "), audit::Appointments, Kind::Tables},
        {"BB_Del_SMS", QStringLiteral(" حذف كليه پيامكها"),
         QStringLiteral(" آيا كليه اطلاعات ارسال و دريافت پيامك ها حذف گردد ؟  "),
         QStringLiteral(" آيا كليه اطلاعات ارسال و دريافت پيامك ها حذف گردد ؟  "),
         {},
         {},
         {{"auto_sms", {}}, {"recive_sms", {}}},
         QStringLiteral(". كليه پيامكها حذف شد "), 0, Kind::Tables},
        {"BB_Del_In_Out", QStringLiteral("حذف كليه ورود و خروجها"),
         QStringLiteral("  ايا كليه ورود و خروج ها حذف گردد ؟ "),
         QStringLiteral("  ايا كليه ورود و خروج ها حذف گردد ؟  "),
         {},
         {},
         {{"in_out_person", {}}},
         QStringLiteral(". كليه ورود و خروج ها حذف شد "), 0, Kind::Tables},
        {"BB_Del_Setting_Log", QStringLiteral("حذف تنظيمات پيامك و آدرس"),
         QStringLiteral("  حذف تنظيمات ادرس و پيامك انجام شود ؟ "),
         QStringLiteral(" حذف تنظيمات ادرس و پيامك انجام شود ؟  "),
         {},
         {},
         {{"list_del_edit", {}}, {"syslog", {}}},
         QStringLiteral(" . كليه لوگها حذف گرديد "), 0, Kind::SettingsAndLogs},
        {"BB_Del_Kala", QStringLiteral("حذف كليه كالاها"),
         QStringLiteral("  آيا كليه كالاهاي  تعريف شده حذف گردد ؟  "),
         QStringLiteral("   آيا كليه كالاهاي  تعريف شده حذف گردد ؟؟  "),
         {{"anbar_itm", ""}},
         QStringLiteral(" . ابتدا تراكنشهاي انبار را حذف نماييد  "),
         {{"kala", {}}},
         QStringLiteral(". كليه كالاها حذف گرديد  "), audit::Warehouse, Kind::Tables},
    };
    // The list is built on the first call and then kept for the life of the program, which is what
    // makes the pointers returned by find() lasting.
    return wipes;
}

// The name must match exactly, including letter case; an unknown one gives null. The result points
// into the static catalogue, so the caller must not delete it.
const Wipe* find(const QString& name) {
    for (const Wipe& w : catalogue())
        if (w.name == name) return &w;
    return nullptr;
}

QString newAdministratorText() {
    return QStringLiteral(". كاربر جديد با نام ") + kNewAdministratorName +
           QStringLiteral(" بدون رمز ايجاد شد ، رمز آن در اولين ورود تعيين مي شود لطفا حقوق كاربري را مشخص نماييد  ");
}

namespace {
// The centre's names and the message and e-mail accounts that the settings wipe clears.
const QStringList kClearedSettings = {"address", "onvan", "SMS_Password", "SMS_UserName", "SMS_LibKey",
                                      "SMS_Number_Manager", "sms_host", "onvan_latin", "Email_ID_Manager",
                                      "Email_ID_Support", "Email_ID_Sender"};
const QString kSettingsClearedText = QStringLiteral(". تنظيمات مربوطه حذف گرديد ");

// Holds a table against other workstations until the transaction ends: none can add a row
// between the guard's count and the deletion. SQLite's write transaction already holds the
// whole database.
void holdTable(Database& db, const QString& table) {
    // This PostgreSQL mode conflicts with the lock that INSERT, UPDATE and DELETE take, and with
    // itself, but lets plain reads through. It lasts until the transaction ends, so it is of use
    // only inside one.
    if (db.engine() == Engine::Postgres) db.exec("LOCK TABLE " + table + " IN SHARE ROW EXCLUSIVE MODE");
}

// A table that does not exist counts as empty and does not stand in the way of the wipe. The lock
// comes before the count; in the other order a row could be added after the count and be missed.
qint64 guardCount(Database& db, const GuardCount& g) {
    if (!db.tableExists(g.table)) return 0;
    holdTable(db, g.table);
    // For the warehouse wipe this becomes "SELECT count(*) FROM hesab WHERE code_fac > 0"; without
    // a condition the WHERE is left out.
    return db.scalar("SELECT count(*) FROM " + g.table + (g.where.isEmpty() ? QString() : " WHERE " + g.where))
        .toLongLong();
}

// "table: rows" of each table emptied, for the audit row.
void emptyTable(Database& db, const QString& table, QStringList& counts) {
    // A missing table is passed over and leaves no entry in counts, whereas a table that was
    // already empty is still recorded, as "cheque: 0".
    if (!db.tableExists(table)) return;
    holdTable(db, table);
    counts << table + ": " + QString::number(db.execute("DELETE FROM " + table));
}

// Clears the centre's names and accounts; true when the row was changed (also when the
// columns were already empty: the row was updated all the same). They become empty texts:
// the settings columns are kept NOT NULL, and their readers take an empty text for none.
bool clearCentreSettings(Database& db) {
    if (!db.tableExists("setting")) return false;
    // Only columns that exist are set, so a database without some of them can still be wiped. The
    // list's names are lowered for the comparison, SMS_Password to sms_password, so db.columns()
    // has to give lower-case names.
    const QStringList present = db.columns("setting");
    QStringList sets;
    QVariantList values;
    for (const QString& c : kClearedSettings)
        if (present.contains(c.toLower())) {
            // Each placeholder is added together with its value, which keeps the two lists in
            // step.
            sets << c + " = ?";
            values << QString("");
        }
    // Raising the version makes a settings row read earlier elsewhere count as changed. The term
    // has no placeholder, so nothing is added to values for it.
    if (present.contains("row_version")) sets << "row_version = row_version + 1";
    if (sets.isEmpty()) return false;
    // There is no WHERE, so the update covers the whole table. It gives false when the table has
    // no row, and run() then reports no cleared settings.
    return db.execute("UPDATE setting SET " + sets.join(", "), values) > 0;
}
}  // namespace

// Returns the messages in the order in which the steps were done. A refusal is an ordinary result
// with refused set and the guard message; database errors leave as exceptions.
Outcome run(Database& db, const AppState& state, const Wipe& wipe) {
    Outcome out;
    {
        // The inner block ends the transaction before shrinkDatabase() is reached, which refuses
        // to run inside one.
        Transaction tx(db);
        // The key is the same for every wipe, not one per table, and it is taken before the guards
        // are counted.
        dialect::lockKey(db, QStringLiteral("bulk wipes"));
        // The guards are added up, so a single row in one of them is enough to refuse. For the
        // users wipe, 0 rows in hesab, 0 in anbar_itm and 3 in morajeat give 3, and nothing is
        // deleted.
        qint64 guarded = 0;
        for (const GuardCount& g : wipe.guard) guarded += guardCount(db, g);
        if (guarded > 0) {
            out.refused = true;
            out.messages << wipe.guardMessage;
            return out;   // rolled back: nothing was touched
        }
        QStringList counts;
        // The kind is tested first, so for other wipes clearCentreSettings() is not called and the
        // settings stay untouched.
        if (wipe.kind == Kind::SettingsAndLogs && clearCentreSettings(db)) {
            out.messages << kSettingsClearedText;
            counts << "setting: 1";
        }
        // A step's own message follows its table, ahead of the completion message. The visits wipe
        // thus reports morajeat first, then empties noskhehha, whose step has no message, and ends
        // with the completion text.
        for (const Step& s : wipe.steps) {
            emptyTable(db, s.table, counts);
            if (!s.messageAfter.isEmpty()) out.messages << s.messageAfter;
        }
        out.messages << wipe.completion;
        // Done in the same transaction as the deletion, so other workstations never see the
        // emptied users table without this step. It has to follow the steps, which would otherwise
        // delete the new administrator as well.
        if (wipe.kind == Kind::Users) {
            auth::ensureFirstAdministrator(db, kNewAdministratorName, auth::FirstRights::FlagOnly);
            out.newAdministrator = true;
            out.messages << newAdministratorText();
        }
        // Written after the deletions, so that emptying the audit log leaves this row of itself.
        Add_Record_List_Del_Edit(db, state.Program_Tarikh, state.Program_Code_User,
                                 Clock::now().toString("HH:mm:ss"), wipe.caption.trimmed(), audit::Delete,
                                 counts.join(", "), wipe.codeSystem, 0);
        // Until here an exception undoes the deletions, the cleared settings, the new
        // administrator and the audit row together.
        tx.commit();
    }
    // The deletions are already committed at this point, so an error while shrinking does not
    // bring them back.
    if (wipe.kind == Kind::SettingsAndLogs) shrinkDatabase(db);
    return out;
}

// Neither PostgreSQL nor SQLite runs VACUUM inside a transaction. The check turns a wrong call
// into a clear DbError before any statement is sent.
void shrinkDatabase(Database& db) {
    if (db.transactionDepth() > 0) throw DbError("the database is shrunk only outside a transaction");
    db.exec("VACUUM");
}

}  // namespace clinic::wipes
