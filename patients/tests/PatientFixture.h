#pragma once
#include "core/db/Schema.h"
#include "core/testing/TestDatabase.h"
#include "core/lookup/LookupCombo.h"
#include "patients/PatientCodes.h"
#include "patients/PatientRecord.h"

namespace clinic::test {

// A migrated database with a logged-in receptionist and a helper to put patients in.
class PatientTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Tarikh = "1402/05/10";
        state.Program_Tarikh_Shift = "1402/05/10";
        state.Program_Code_User = 3;
        state.Program_Name_User = "reception";
        state.Program_Code_Shift = 1;
        for (const char* r : {"ab_insert_bimar", "ab_edit_bimar", "ab_edit_bimar_manfi", "ab_del_bimar",
                              "ab_insert_bimar_kholase", "ab_edit_active_bimar"})
            state.rights.insert(r, 1);
    }
    void setting(const QString& table, const QString& column, const QVariant& v) {
        db.exec("UPDATE " + table + " SET " + column + "=?", {v});
    }
    // The registry saves no patient without an insurer: a form under test names one from its
    // insurer list (the insurer row is made when the database has none with that code).
    template <class Window>
    void chooseInsurer(Window& w, const char* box = "DBE_code_bimeh", qint64 code = 1) {
        if (db.scalar("SELECT count(*) FROM bimeha WHERE code_bimeh=?", {code}).toLongLong() == 0)
            db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh, active) VALUES (?, 'free', 1)", {code});
        auto* c = w.template findChild<LookupCombo*>(box);
        ASSERT_TRUE(c) << box;
        c->reload();
        c->setCode(code);
    }
    // Inserts a patient directly; columns as name=value pairs.
    void put(qint64 code, const QVariantHash& cols = {}) {
        QStringList names{"code_bimar", "name_key", "famil_key", "pedar_key"};
        QVariantList vals{code, patients::searchKey(cols.value("name").toString()),
                          patients::searchKey(cols.value("famil").toString()),
                          patients::searchKey(cols.value("pedar").toString())};
        for (auto it = cols.begin(); it != cols.end(); ++it) { names << it.key(); vals << it.value(); }
        QStringList marks;
        for (int i = 0; i < names.size(); ++i) marks << "?";
        db.exec("INSERT INTO bimaran (" + names.join(",") + ") VALUES (" + marks.join(",") + ")", vals);
    }
    // The visit table is the shared records' (a balance reads the line's sheet too: a pharmacy
    // sheet counts as the sheet). It numbers no line itself: the tests' lines get 1, 2, ... in
    // the order written.
    qint64 nextVisitCode() { return ++lastVisitCode; }
    qint64 lastVisitCode = 0;
};

}  // namespace clinic::test
