#pragma once
// A database with the appointment, doctor and cheque columns the message generators read
// (the patient and visit tables are the shared records' own), a calendar of summer 1403 and
// the working date 1403/05/10.
#include "core/db/Schema.h"
#include "core/settings/SettingsReaders.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"

namespace clinic::test {

class GeneratorTest : public DbTest {
protected:
    static constexpr const char* Today = "1403/05/10";
    static constexpr const char* Yesterday = "1403/05/09";
    static constexpr const char* Tomorrow = "1403/05/11";

    void SetUp() override {
        DbTest::SetUp();
        state.db = &db;
        state.Program_Tarikh = Today;
        state.Program_Tarikh_Shift = Today;
        state.Program_Code_Shift = 2;
        state.Program_Name_Shift = "asr";
        state.Program_Name_User = "ali";
        state.Program_Code_User = 7;
        state.Program_Vahed_Pool = "ریال";
        Clock::setNow(QDateTime(QDate(2024, 7, 31), QTime(10, 15)));
        schema::ensureTable(db, "vaght_dehi", {"id {ID}", "code_bimar INTEGER", "code_pezeshk INTEGER",
                                               "tarikh VARCHAR(10)", "saat VARCHAR(5)", "code_week SMALLINT DEFAULT 0",
                                               "code_bakhsh INTEGER DEFAULT 0", "entezar {FLAG} DEFAULT 0",
                                               "canceli {FLAG} DEFAULT 0", "not_come {FLAG} DEFAULT 0"});
        schema::ensureTable(db, "pezeshkan", {"code_pezeshk INTEGER NOT NULL PRIMARY KEY", "name_pezeshk VARCHAR(100)",
                                              "mobil VARCHAR(50)", "darsad DOUBLE PRECISION DEFAULT 0"});
        schema::ensureTable(db, "cheque", {"id {ID}", "sarresid VARCHAR(10)", "mablagh {MONEY}", "code_noa INTEGER"});
        schema::ensureTable(db, "bakhshha", {"code_bakhsh INTEGER NOT NULL PRIMARY KEY", "name_bakhsh VARCHAR(50)"});
        for (int m = 4; m <= 5; ++m)
            for (int d = 1; d <= 31; ++d)
                db.exec("INSERT INTO tarikh (tarikh) VALUES (?)",
                        {QStringLiteral("1403/%1/%2").arg(m, 2, 10, QChar('0')).arg(d, 2, 10, QChar('0'))});
        setSetting(db, "setting", "onvan", "Clinic");
        setSetting(db, "setting", "SMS_Number_Manager", "09120000000");
    }
    void TearDown() override {
        Clock::reset();
        DbTest::TearDown();
    }

    struct Patient {
        qint64 code;
        QString mobile = "09121111111";
        QString tavalod;
        QString lastVisit;
        QString debt = "0";
        int gens = 0;
        QString name = "Sara", famil = "Amini";
    };
    void patient(const Patient& p) {
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, Mobil, tavalod, code_gens, last_tarikh, bedehi)"
                " VALUES (?,?,?,?,?,?,?,?)",
                {p.code, p.name, p.famil, p.mobile, p.tavalod, p.gens, p.lastVisit, p.debt});
    }
    struct Visit {
        qint64 bimar = 0;
        QString tarikh = Yesterday;
        QString bed = "0", bes = "0", bimeh = "0";
        int pay = 1, shift = 1;
        qint64 pezeshk = 0;
        int survey = 0;
    };
    // The visit table numbers no line itself: the lines get 1, 2, ... in the order written.
    void visit(const Visit& v) {
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, r_bed, r_bes, r_bimeh, code_pay, code_shift,"
                " code_pezeshk, nazarsanji) VALUES (?,?,?,?,?,?,?,?,?,?)",
                {++lastVisit, v.bimar, v.tarikh, v.bed, v.bes, v.bimeh, v.pay, v.shift, v.pezeshk, v.survey});
    }
    qint64 lastVisit = 0;
    struct Slot {
        qint64 bimar;
        qint64 pezeshk = 1;
        QString tarikh = Tomorrow;
        QString saat = "10:00";
        int entezar = 0, canceli = 0, notCome = 0;
    };
    void slot(const Slot& s) {
        db.exec("INSERT INTO vaght_dehi (code_bimar, code_pezeshk, tarikh, saat, entezar, canceli, not_come)"
                " VALUES (?,?,?,?,?,?,?)",
                {s.bimar, s.pezeshk, s.tarikh, s.saat, s.entezar, s.canceli, s.notCome});
    }
    void doctor(qint64 code, const QString& mobile, double darsad = 0, const QString& name = "Dr Rad") {
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, mobil, darsad) VALUES (?,?,?,?)",
                {code, name, mobile, darsad});
    }


    qint64 rows(const QString& where = "1=1", const QVariantList& p = {}) {
        return db.scalar("SELECT count(*) FROM auto_sms WHERE " + where, p).toLongLong();
    }
    QStringList texts(int heading) {
        QStringList out;
        for (const Row& r : db.rows("SELECT SMS_MSG FROM auto_sms WHERE code_babat=? ORDER BY id", {heading}))
            out << r.text("SMS_MSG");
        return out;
    }
};

}  // namespace clinic::test
