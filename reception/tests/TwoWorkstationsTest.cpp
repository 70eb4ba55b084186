// Two workstations opening the same row: a patient, a visit line, a lookup row, a user, a
// service of the catalogue.
// Whatever the order, the second change over a row the first one changed is refused,
// nothing is lost, and each applied change has exactly one audit row.
#include "AdmissionFixture.h"
#include "reception/visit/VisitStore.h"
#include "patients/PatientStore.h"
#include "reception/catalogue/Catalogue.h"
#include "patients/PatientsSchema.h"
#include "records/schema/RecordTables.h"
#include "core/lookup_tables/LookupStore.h"
#include "core/users/UsersEditor.h"
#include "core/audit/AuditLog.h"
#include "core/db/RowVersion.h"

#include <QElapsedTimer>
#include <thread>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;
using clinic::reception::visit::VisitLine;

namespace {

// One workstation's copy of the row, as its window read it.
struct Copy {
    patients::PatientRecord patient;
    VisitLine line;
    QVariantMap lookup;
    std::optional<qint64> lookupVersion;
    users::UserRecord user;
    std::optional<reception::catalogue::ServiceRow> service;
};

class TwoWorkstationsTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        // The registry's own columns of the patient table (reception alone makes a smaller one).
        records::tables::patientTable(db);
        rowversion::addColumn(db, {"bimaran"});
        state.Program_admin = true;
        for (const char* r : {"ab_insert_bimar", "ab_edit_bimar", "ab_edit_bimar_manfi", "ab_del_bimar"})
            state.rights.insert(r, 1);
        seed();
    }
    // The four rows, put back as new, and no audit rows.
    void seed() {
        db.exec("DELETE FROM bimaran WHERE code_bimar=200");
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, pedar, Active, name_key, famil_key, pedar_key) "
                "VALUES (200,'Reza','Karimi','',1,?,?,?)",
                {patients::searchKey("Reza"), patients::searchKey("Karimi"), patients::searchKey("")});
        db.exec("DELETE FROM bimeha WHERE code_bimeh=30");
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (30,'Sina')");
        DeskContext ctx = desk();
        VisitLine l = line(ctx);
        EXPECT_TRUE(saveLine(ctx, l, true).saved());
        lineCode = l.code();
        db.exec("DELETE FROM users WHERE name_user='clerk'");
        users::UsersEditor ed(db, state);
        users::UserRecord u = ed.newUser();
        u.name_user = "clerk";
        userCode = ed.save(u, true).code_user;
        db.exec("DELETE FROM darmanha WHERE code_darman=8");
        service(8, "50000", 2, 2, 22);   // no line uses it
        db.exec("DELETE FROM List_Del_Edit");
    }
    qint64 lineCode = 0, userCode = 0;
};
CLINIC_ON_ENGINES(TwoWorkstationsTest);

// How one desk reads, edits (a text column) and deletes its row.
struct Desk {
    const char* name;
    std::function<Copy(TwoWorkstationsTest&, Database&)> read;
    std::function<void(TwoWorkstationsTest&, Database&, Copy&, const QString&)> edit;
    std::function<void(TwoWorkstationsTest&, Database&, Copy&)> remove;
    std::function<QString(Database&)> stored;   // the edited column now; "(gone)" without the row
    int auditSystem;                             // 0: the desk writes no audit rows
};

QString orGone(Database& db, const QString& sql, const QVariantList& p) {
    const Row r = db.first(sql, p);
    return r.record().isEmpty() ? QStringLiteral("(gone)") : r.record().value(0).toString();
}

std::vector<Desk> desks(AppState& state, qint64& lineCode, qint64& userCode) {
    return {
        {"patient",
         [](TwoWorkstationsTest&, Database& db) { return Copy{patients::load(db, 200), {}, {}, {}, {}}; },
         [&state](TwoWorkstationsTest&, Database& db, Copy& c, const QString& v) {
             patients::PatientRecord rec = c.patient;
             rec.set("famil", v);
             patients::save(db, state, patients::RegistrySettings{}, rec, patients::RowState::Editing,
                            patients::CodeSeries::TemporaryDown, false, &c.patient);
         },
         [&state](TwoWorkstationsTest&, Database& db, Copy& c) {
             EXPECT_EQ(patients::deletePatient(db, state, c.patient), QString());
         },
         [](Database& db) { return orGone(db, "SELECT famil FROM bimaran WHERE code_bimar=200", {}); },
         audit::Patients},
        {"visit line",
         [&lineCode](TwoWorkstationsTest&, Database& db) {
             Copy c;
             c.line = *reception::visit::load(db, lineCode);
             return c;
         },
         [&state](TwoWorkstationsTest&, Database& db, Copy& c, const QString& v) {
             DeskContext ctx(db, state);
             VisitLine l = c.line;
             beginEdit(ctx, l);
             l.set("sharh_darman", v);
             EXPECT_TRUE(saveLine(ctx, l, false).saved());
         },
         [&state](TwoWorkstationsTest&, Database& db, Copy& c) {
             DeskContext ctx(db, state);
             EXPECT_TRUE(deleteLine(ctx, c.line).deleted);
         },
         [&lineCode](Database& db) {
             return orGone(db, "SELECT sharh_darman FROM morajeat WHERE code_morajeh=?", {lineCode});
         },
         audit::Reception},
        {"lookup row",
         [](TwoWorkstationsTest&, Database& db) {
             const Row r = lookups::findRow(db, lookups::lookupTable("bimeha"), 30);
             Copy c;
             c.lookupVersion = r.integer("row_version");
             return c;
         },
         [](TwoWorkstationsTest&, Database& db, Copy& c, const QString& v) {
             lookups::updateRow(db, lookups::lookupTable("bimeha"), 30, {{"name_bimeh", v}}, c.lookupVersion);
         },
         [](TwoWorkstationsTest&, Database& db, Copy& c) {
             EXPECT_EQ(lookups::deleteRow(db, lookups::lookupTable("bimeha"), 30, c.lookupVersion),
                       lookups::DeleteOutcome::Deleted);
         },
         [](Database& db) { return orGone(db, "SELECT name_bimeh FROM bimeha WHERE code_bimeh=30", {}); }, 0},
        {"user",
         [&state, &userCode](TwoWorkstationsTest&, Database& db) {
             Copy c;
             c.user = users::UsersEditor(db, state).load(userCode);
             return c;
         },
         [&state](TwoWorkstationsTest&, Database& db, Copy& c, const QString& v) {
             users::UserRecord u = c.user;
             u.name_user = v;
             users::UsersEditor(db, state).save(u, false);
         },
         [&state](TwoWorkstationsTest&, Database& db, Copy& c) {
             users::UsersEditor(db, state).deleteUser(c.user.code_user, c.user.row_version);
         },
         [&userCode](Database& db) { return orGone(db, "SELECT name_user FROM users WHERE code_user=?", {userCode}); },
         users::kAuditSystemUsers},
        {"service",
         [](TwoWorkstationsTest&, Database& db) {
             Copy c;
             c.service = reception::catalogue::findService(db, 8);
             return c;
         },
         [&state](TwoWorkstationsTest&, Database& db, Copy& c, const QString& v) {
             reception::catalogue::ServiceRow s = *c.service;
             s.name_darman = v;
             EXPECT_TRUE(reception::catalogue::saveService(db, state, s, false, true, &*c.service).saved);
         },
         [](TwoWorkstationsTest&, Database& db, Copy& c) {
             EXPECT_EQ(reception::catalogue::deleteService(db, 8, c.service->row_version), reception::catalogue::DeleteResult::Deleted);
         },
         [](Database& db) { return orGone(db, "SELECT name_darman FROM darmanha WHERE code_darman=8", {}); }, 0},
    };
}

TEST_P(TwoWorkstationsTest, TheSecondChangeOverAChangedRowIsRefused) {
    auto second = openSecond();
    // What the second workstation does after the first saved "first".
    enum class Then { Edit, Delete };
    for (const Desk& d : desks(state, lineCode, userCode)) {
        for (Then then : {Then::Edit, Then::Delete}) {
            SCOPED_TRACE(std::string(d.name) + (then == Then::Edit ? " / edit over edit" : " / delete over edit"));
            seed();
            auto audits = [&] {
                return db.scalar("SELECT count(*) FROM List_Del_Edit WHERE code_system=?", {d.auditSystem}).toInt();
            };
            Copy mine = d.read(*this, db), theirs = d.read(*this, *second);
            d.edit(*this, db, mine, "first");
            if (then == Then::Edit) EXPECT_THROW(d.edit(*this, *second, theirs, "second"), StaleRowError);
            else EXPECT_THROW(d.remove(*this, *second, theirs), StaleRowError);
            EXPECT_EQ(d.stored(db), "first");
            if (d.auditSystem) {
                EXPECT_EQ(audits(), 1);
            }

            // The first workstation reads again: its delete now goes through, audited once.
            Copy fresh = d.read(*this, db);
            d.remove(*this, db, fresh);
            EXPECT_EQ(d.stored(db), "(gone)");
            // An edit over the deleted row is refused too, and writes nothing.
            EXPECT_THROW(d.edit(*this, *second, theirs, "late"), StaleRowError);
            EXPECT_EQ(d.stored(db), "(gone)");
            if (d.auditSystem) {
                EXPECT_EQ(audits(), 2);
            }
        }
    }
}

TEST_P(TwoWorkstationsTest, AnEditThatChangesNothingWritesNothing) {
    for (const Desk& d : desks(state, lineCode, userCode)) {
        SCOPED_TRACE(d.name);
        Copy c = d.read(*this, db);
        d.edit(*this, db, c, d.stored(db));
        const Copy after = d.read(*this, db);
        EXPECT_EQ(after.patient.integer("row_version"), c.patient.integer("row_version"));
        // A visit line opened for editing records who opened it even when saved unchanged:
        // its stamps alone move its version, and nothing else of it changes.
        const bool visitLine = QString(d.name) == "visit line";
        EXPECT_EQ(after.line.rowVersion(), c.line.rowVersion() + (visitLine ? 1 : 0));
        if (visitLine) {
            EXPECT_EQ(after.line.text("sharh_darman"), c.line.text("sharh_darman"));
        }
        EXPECT_EQ(after.lookupVersion, c.lookupVersion);
        EXPECT_EQ(after.user.row_version, c.user.row_version);
        EXPECT_EQ(after.service ? after.service->row_version : -1, c.service ? c.service->row_version : -1);
    }
    EXPECT_EQ(count("SELECT count(*) FROM List_Del_Edit"), 0);
}

TEST_P(TwoWorkstationsTest, OnlyTheChangedColumnsAreWritten) {
    // A copy another desk writes without moving the version (a balance copy, a running
    // balance) is not put back to the value this window read when it saves another column.
    auto second = openSecond();
    patients::PatientRecord read = patients::load(db, 200);
    second->exec("UPDATE bimaran SET pedar='written elsewhere' WHERE code_bimar=200");
    patients::PatientRecord edited = read;
    edited.set("famil", "Karimi-Rad");
    patients::save(db, state, patients::RegistrySettings{}, edited, patients::RowState::Editing,
                   patients::CodeSeries::TemporaryDown, false, &read);
    const patients::PatientRecord now = patients::load(db, 200);
    EXPECT_EQ(now.text("famil"), "Karimi-Rad");
    EXPECT_EQ(now.text("pedar"), "written elsewhere");

    DeskContext ctx = desk();
    VisitLine l = *reception::visit::load(db, lineCode);
    second->exec("UPDATE morajeat SET tozihat='written elsewhere' WHERE code_morajeh=?", {lineCode});
    beginEdit(ctx, l);
    l.set("sharh_darman", "mine");
    EXPECT_TRUE(saveLine(ctx, l, false).saved());
    EXPECT_EQ(db.scalar("SELECT tozihat FROM morajeat WHERE code_morajeh=?", {lineCode}).toString(), "written elsewhere");
    EXPECT_EQ(db.scalar("SELECT sharh_darman FROM morajeat WHERE code_morajeh=?", {lineCode}).toString(), "mine");
}

TEST_P(TwoWorkstationsTest, AnAdmissionEditLeavesAnAuditRowOnlyWhenSaved) {
    DeskContext ctx = desk();
    auto audits = [&] { return count("SELECT count(*) FROM List_Del_Edit WHERE code_system=?", {audit::Reception}); };
    // Started and cancelled: nothing.
    VisitLine l = *reception::visit::load(db, lineCode);
    beginEdit(ctx, l);
    EXPECT_EQ(audits(), 0);
    // Saved: one row, with the values before the change.
    l = *reception::visit::load(db, lineCode);
    beginEdit(ctx, l);
    l.set("sharh_darman", "mine");
    EXPECT_TRUE(saveLine(ctx, l, false).saved());
    EXPECT_EQ(audits(), 1);
    EXPECT_TRUE(db.first("SELECT tozihat FROM List_Del_Edit").text("tozihat").endsWith("][Edit]"));
    // Refused by a save on another workstation: still one.
    VisitLine stale = *reception::visit::load(db, lineCode);
    auto second = openSecond();
    DeskContext other(*second, state);
    VisitLine theirs = *reception::visit::load(*second, lineCode);
    beginEdit(other, theirs);
    theirs.set("sharh_darman", "theirs");
    EXPECT_TRUE(saveLine(other, theirs, false).saved());
    beginEdit(ctx, stale);
    stale.set("sharh_darman", "late");
    EXPECT_THROW(saveLine(ctx, stale, false), StaleRowError);
    EXPECT_EQ(audits(), 2);
    EXPECT_EQ(db.scalar("SELECT sharh_darman FROM morajeat WHERE code_morajeh=?", {lineCode}).toString(), "theirs");
}

TEST_P(TwoWorkstationsTest, ALineForAPatientThatIsNotThereIsRefused) {
    DeskContext ctx = desk();
    VisitLine l = line(ctx, 999);
    const SaveOutcome o = saveLine(ctx, l, true);
    EXPECT_EQ(o.status, SaveStatus::Refused);
    EXPECT_EQ(o.message, missingPatientMessage(999));
    EXPECT_EQ(count("SELECT count(*) FROM morajeat WHERE code_bimar=999"), 0);
}

// A patient's deletion and a first visit of that patient on two workstations at once: one
// of the two is refused, whichever holds the patient row first, and no line is left
// pointing at a deleted patient.
TEST_P(TwoWorkstationsTest, APatientDeleteRacingAVisitSaveLeavesNoOrphanLine) {
    enum class First { Delete, Save };
    for (First first : {First::Delete, First::Save}) {
        SCOPED_TRACE(first == First::Delete ? "delete first" : "save first");
        db.exec("DELETE FROM morajeat WHERE code_bimar=200");
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active) SELECT 200,'Reza','Karimi',1 WHERE NOT EXISTS "
                "(SELECT 1 FROM bimaran WHERE code_bimar=200)");
        const patients::PatientRecord rec = patients::load(db, 200);
        DeskContext ctx = desk();
        VisitLine l = line(ctx, 200);

        // The first one runs in a transaction left open on this connection, so the second,
        // on its own connection in another thread, meets it halfway.
        Transaction held(db);
        QString deleteRefusal;
        SaveOutcome saved;
        if (first == First::Delete) deleteRefusal = patients::deletePatient(db, state, rec);
        else saved = saveLine(ctx, l, true);
        std::thread other([&] {
            Database mine;
            mine.open(params);
            AppState st = state;
            st.db = &mine;
            if (first == First::Delete) {
                DeskContext c(mine, st);
                VisitLine ll = l;
                saved = saveLine(c, ll, true);
            } else {
                deleteRefusal = patients::deletePatient(mine, st, rec);
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        held.commit();
        other.join();

        EXPECT_EQ(count("SELECT count(*) FROM morajeat m WHERE NOT EXISTS "
                        "(SELECT 1 FROM bimaran b WHERE b.code_bimar=m.code_bimar) AND m.code_bimar<>0"), 0);
        if (first == First::Delete) {
            EXPECT_TRUE(deleteRefusal.isEmpty());
            EXPECT_EQ(saved.status, SaveStatus::Refused);
            EXPECT_EQ(saved.message, missingPatientMessage(200));
        } else {
            EXPECT_TRUE(saved.saved());
            EXPECT_FALSE(deleteRefusal.isEmpty());
            EXPECT_TRUE(patients::load(db, 200).has("code_bimar"));
        }
    }
}

// SQLite: a save that cannot get the write lock gives up after the busy timeout with a
// message of its own, and writes nothing.
TEST_P(TwoWorkstationsTest, ABusyDatabaseRefusesQuicklyAndWritesNothing) {
    if (GetParam() != Engine::Sqlite) GTEST_SKIP() << "SQLite's file lock only";
    ConnectionParams p = params;
    p.busyTimeoutMs = 300;
    Database mine;
    mine.open(p);
    auto writer = openSecond();
    Transaction held(*writer);   // another workstation in the middle of a write
    writer->exec("UPDATE bimaran SET tel='x' WHERE code_bimar=100");
    AppState st = state;
    st.db = &mine;
    DeskContext ctx(mine, st);
    VisitLine l = line(ctx);
    const qint64 before = count("SELECT count(*) FROM morajeat");
    QElapsedTimer t;
    t.start();
    try {
        saveLine(ctx, l, true);
        ADD_FAILURE() << "the save went through";
    } catch (const BusyError& e) {
        EXPECT_EQ(e.message(), BusyError::text());
    }
    EXPECT_LT(t.elapsed(), 3000);
    held.commit();
    EXPECT_EQ(count("SELECT count(*) FROM morajeat"), before);
}

}  // namespace
