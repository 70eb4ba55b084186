#include "messaging/MessagingSchema.h"
#include "core/db/Schema.h"

namespace clinic::messaging::tables {

void queueTables(Database& db) {
    schema::ensureTable(db, "auto_sms", {
        "id {ID}",
        "SMS_Mobile VARCHAR(50)",
        "SMS_MSG VARCHAR(255)",
        "tarikh VARCHAR(10)",
        "saat VARCHAR(5)",
        "code_babat INTEGER DEFAULT 0",
        "code_bimar INTEGER DEFAULT 0",
        "code_pezeshk INTEGER DEFAULT 0",
        "code_shift INTEGER DEFAULT 0",
        "code_user INTEGER",
        "SendAnswer BIGINT DEFAULT 0",
        "SendAnswer2 VARCHAR(1000)",
        // The sending window; a row written without one may go out any time of its day.
        "sdate VARCHAR(10)",
        "edate VARCHAR(10)",
        "stime VARCHAR(5) DEFAULT '00:00'",
        "etime VARCHAR(5) DEFAULT '23:59'",
        "code_bimar_morafei_shodeh INTEGER DEFAULT 0",
    });
    // The guards look rows up by patient or by number within a heading; the senders by
    // heading among the unsent.
    schema::ensureIndex(db, "ix_auto_sms_bimar", "auto_sms", "code_bimar, code_babat, tarikh");
    schema::ensureIndex(db, "ix_auto_sms_mobile", "auto_sms", "SMS_Mobile, code_babat, tarikh");
    schema::ensureIndex(db, "ix_auto_sms_send", "auto_sms", "code_babat, SendAnswer");

    schema::ensureTable(db, "babat_sms", {
        "code_babat INTEGER NOT NULL PRIMARY KEY",
        "name_babat VARCHAR(50)",
    });
    static const struct { int code; const char* name; } headings[] = {
        {1, "تبریک تولد"}, {2, "بدهی بیماران دوره"}, {3, "یادآوری نوبت فردا"},
        {4, "یادآوری نوبت امروز"}, {5, "معاینه دوره ای"}, {6, "درمان ناتمام"},
        {7, "نوبتهای فردا به پزشک"}, {8, "لیست نوبت فردای پزشک"}, {9, "درآمد روز"},
        {10, "دریافت وجه"}, {11, "پایان شیفت و روز"}, {12, "پیام پرونده بیمار"},
        {13, "یادآوری مراجعه دوره ای"}, {14, "تشکیل پرونده"}, {15, "لغو نوبت غیبت"},
        {16, "نظرسنجی"}, {17, "پیام دستی"}, {18, "حساب روز گذشته"},
        {19, "کارکرد پزشک"}, {21, "لغو نوبت به بیمار"}, {22, "لغو نوبت به پزشک"},
        {23, "سررسید چک"}, {24, "یادآوری بدهی"}, {25, "تشکر از تماس"},
        {26, "رونوشت لیست پزشک به مدیر"}, {27, "رونوشت کارکرد پزشک به مدیر"},
        {28, "پیام پرونده بیمار ۲"}, {29, "معرف بیمار جدید"}, {30, "اعتبار معرفی"},
        {31, "معرفی بیمار جدید به معرف"}, {32, "پیام نوبت دستی"}, {33, "پیام نوبت دستی ۲"},
        {34, "مراقبت درمان"}, {35, "پیام جشنواره"}, {36, "تشکیل پرونده موقت"},
    };
    for (const auto& h : headings)
        if (db.scalar("SELECT count(*) FROM babat_sms WHERE code_babat=?", {h.code}).toInt() == 0)
            db.exec("INSERT INTO babat_sms (code_babat, name_babat) VALUES (?,?)",
                    {h.code, QString::fromUtf8(h.name)});
}

void sendClaims(Database& db) {
    // A row is claimed before it is handed to the provider and its outcome written after
    // (see SmsSendRows.h); refusals are counted so that a row is tried at most three times.
    schema::ensureColumns(db, "auto_sms", {
        "claimed_at VARCHAR(19)",
        "claimed_by VARCHAR(100)",
        "answered_at VARCHAR(19)",
        "send_attempts INTEGER DEFAULT 0 NOT NULL",
        "send_state VARCHAR(10)",
    });
    // The senders look among the unsent rows only, by the last day of their window (the
    // general send) or by heading and that day. Partial indexes stay small however long
    // the queue grows; their condition is written as the senders' selection writes it.
    const QString unsent = QStringLiteral(" WHERE ((SendAnswer < 1) OR (SendAnswer IS NULL))");
    db.exec("CREATE INDEX IF NOT EXISTS ix_auto_sms_unsent_edate ON auto_sms (edate, id)" + unsent);
    db.exec("CREATE INDEX IF NOT EXISTS ix_auto_sms_unsent_babat ON auto_sms (code_babat, edate, id)" + unsent);
}

}  // namespace clinic::messaging::tables
