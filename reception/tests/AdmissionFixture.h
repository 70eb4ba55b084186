/*
 * Seeds the database and the signed-in state before each test, and gives tests helpers to add
 * services, switch settings and build priced visit lines. The seeded rows fit together: line()
 * uses doctor 5, patient 100 and service 7 by default, and takes the insurer and code_bakhsh from
 * the service's own row. A fixture that overrides SetUp has to call this one before adding rows or
 * rights of its own.
 */
#pragma once
// A desk on a fresh database: a receptionist with the desk's rights, one doctor, patients,
// two services and the working date.
#include "reception/admission/AdmissionServices.h"
#include "reception/admission/DeskContext.h"
#include "reception/admission/VisitEditDelete.h"
#include "reception/admission/VisitSave.h"
#include "core/settings/SettingsReaders.h"
#include "core/testing/TestDatabase.h"

namespace clinic::test {

class AdmissionTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        reception::admission::resetServices();
        state.Program_Code_User = 3;
        state.Program_Name_User = "reception";
        state.Program_Code_Shift = 1;
        state.Program_Name_Shift = "morning";
        state.Program_code_shobeh = 1;
        state.Program_Tarikh = "1403/05/10";
        state.Computer_Name = "desk-1";
        // Rights outside this list, such as ab_show_list_paziresh, are inserted by the tests that
        // need them; a test for a refusal removes one again.
        for (const char* r : {"show_paziresh", "ab_insert_darman", "ab_edit_darman", "ab_delete_darman",
                              "mohasebe_mandeh_dar_khat_paziresh", "ab_alarm_print_paziresh", "ab_edit_r_bes",
                              "ab_edit_code_bimar_paziresh", "ab_edit_code_pezeshk_paziresh"})
            state.rights.insert(r, 1);
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active, darsad, code_takhasos) VALUES (5,'Dr A',1,40,2)");
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active, code_bimeh) VALUES (100,'Ali','Rezaei',1,2)");
        // Patient 101 has Active 0, so a save for this patient can be refused once the setting
        // that checks it is on.
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active, code_bimeh) VALUES (101,'Sara','Ahmadi',0,2)");
        service(7, "12345", 2, 1, 22);
        service(8, "50000", 2, 2, 22);
        service(9, "20000", 2, 1, 21);   // a visit booked through the appointment book
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (2,'Tamin')");
    }
public:
    AppState& appState() { return state; }
    void service(qint64 code, const char* price, qint64 bimeh, qint64 bakhsh, qint64 kind) {
        // The one price goes into r_azad, r_bimar and r_bed alike, so service 7 carries 12345 in
        // all three.
        db.exec("INSERT INTO darmanha (code_darman, name_darman, code_bimeh, code_bakhsh, code_noa_khedmat, r_azad,"
                " r_bimar, r_bed) VALUES (?,?,?,?,?,?,?,?)",
                {code, QStringLiteral("service %1").arg(code), bimeh, bakhsh, kind, Money::parse(price).toVariant(),
                 Money::parse(price).toVariant(), Money::parse(price).toVariant()});
    }
    void set(const char* table, const char* column, const QVariant& v) {
        // There is no WHERE, so every row of the table changes, and an empty table stays empty.
        // Table and column become part of the SQL text and must be plain identifiers; only the
        // value is bound.
        db.exec(QStringLiteral("UPDATE %1 SET %2=?").arg(table, column), {v});
    }
    reception::admission::DeskContext desk() { return reception::admission::DeskContext(db, state); }
    // A priced line of the patient for the service, as the desk builds it.
    reception::visit::VisitLine line(reception::admission::DeskContext& ctx, qint64 bimar = 100, qint64 darman = 7) {
        reception::visit::VisitLine l = reception::admission::newLine(ctx, bimar, {});
        l.set("code_pezeshk", 5);
        l.set("code_darman", darman);
        // Reading both codes from the service keeps the line in step with its tariff: service 8
        // gives code_bakhsh 2, service 7 gives 1.
        const Row s = db.first("SELECT code_bimeh, code_bakhsh FROM darmanha WHERE code_darman=?", {darman});
        l.set("code_bimeh", s.integer("code_bimeh"));
        l.set("code_bakhsh", s.integer("code_bakhsh"));
        // An empty answer means the tariff was filled in. EXPECT is used because ASSERT cannot
        // return from a function that yields a value. The line is not stored here; tests pass it
        // to saveLine.
        EXPECT_TRUE(reception::admission::services().tariffFill(ctx, l, true).isEmpty());
        return l;
    }
    qint64 count(const QString& sql, const QVariantList& p = {}) { return db.scalar(sql, p).toLongLong(); }
};

}  // namespace clinic::test
