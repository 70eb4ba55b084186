/*
 * Sets up a seeded database, a logged-in state and scripted prompts, and gives the inpatient tests
 * short ways to create episodes and lines. SetUp() must run first, since the helpers rely on its
 * patient, doctors and services. Data made here goes through the same functions the tests examine,
 * except for tariff and template rows, which are inserted directly. Prompts do not block: they
 * record their text and return the current answer.
 */
#pragma once
// A small centre for the inpatient tests: one patient, two doctors, three priced services of
// insurer 2, an inpatient type, the four inpatient rights and recorded prompts.
#include "core/money/Money.h"
#include "core/testing/TestDatabase.h"
#include "insurance/inpatient/Episodes.h"
#include "insurance/inpatient/InpatientTexts.h"
#include "insurance/inpatient/ServiceLines.h"

namespace clinic::test {

class InpatientTest : public DbTest {
protected:
    // Treating and Consulting differ so that a test can tell the episode's doctor from the one
    // picked for a line.
    static constexpr qint64 Patient = 100, Treating = 5, Consulting = 6, Type = 1;

    void SetUp() override {
        // Must come first, because the lines below already write to the database.
        DbTest::SetUp();
        state.Program_Code_User = 7;
        state.Program_Code_Shift = 2;
        state.Program_code_shobeh = 1;
        // Both dates are the same day, in month 5; the tests expect that date on new episodes and
        // lines.
        state.Program_Tarikh = state.Program_Tarikh_Shift = "1403/05/10";
        for (const char* r : {"ab_view_bastari", "ab_insert_bastari", "ab_edit_bastari", "ab_del_bastari"}) state.rights[r] = 1;
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active) VALUES (?,?,?,1)", {Patient, "Sara", "Karimi"});
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active) VALUES (?,?,1)", {Treating, "Dr Treating"});
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active) VALUES (?,?,1)", {Consulting, "Dr Consulting"});
        // The payable is free price less insurer share: 300 - 200 = 100, 1,000 - 700 = 300 and 250
        // - 0 = 250. Expected totals in the tests are built on these figures.
        service(11, "Bed day", 300, 100, 200, 30, 40);
        service(12, "Nursing", 1000, 300, 700, 0, 0);
        service(13, "Visit", 250, 250, 0, 0, 50);
        db.exec("INSERT INTO noa_bastari (code_noa_bastari, name_noa_bastari) VALUES (?,?)", {Type, "Surgery"});
        // The lambdas hold the fixture's address, so even a copy of prompts follows later changes
        // of answer and records into the same lists.
        prompts.ask = [this](const QString& q) { asked << q; return answer; };
        prompts.tell = [this](const QString& t) { told << t; };
    }
    void service(qint64 code, const char* name, qint64 azad, qint64 bimar, qint64 bimeh, qint64 mabeh, qint64 pezeshk) {
        db.exec("INSERT INTO darmanha (code_darman, name_darman, code_bimeh, code_bakhsh, code_tabagheh_darman, code_daro,"
                " r_azad, r_bimar, r_bimeh, r_mabeh, r_pezeshk) VALUES (?,?,2,3,4,0,?,?,?,?,?)",
                {code, name, Money::whole(azad).toVariant(), Money::whole(bimar).toVariant(),
                 Money::whole(bimeh).toVariant(), Money::whole(mabeh).toVariant(), Money::whole(pezeshk).toVariant()});
    }
    // A template row of the type copying the service's tariff.
    void standard(qint64 radif, qint64 code_darman) {
        // The amounts are copied at this moment, so the service must already exist; for an unknown
        // code the SELECT finds no row and nothing is inserted.
        db.exec("INSERT INTO darmanhay_bastari (radif, code_noa_bastari, code_darman, code_bimeh, code_bakhsh,"
                " code_tabagheh_darman, code_daro, r_azad, r_bimar, r_bimeh, r_mabeh, r_pezeshk)"
                " SELECT ?, ?, code_darman, code_bimeh, code_bakhsh, code_tabagheh_darman, code_daro, r_azad, r_bimar,"
                " r_bimeh, r_mabeh, r_pezeshk FROM darmanha WHERE code_darman=?",
                {radif, Type, code_darman});
    }
    // A stored episode of the patient under the treating doctor.
    insurance::inpatient::Episode episode() {
        answer = true;
        // Needs the insert right switched on: without it newEpisode() returns nothing to fill in.
        auto e = insurance::inpatient::newEpisode(state, prompts);
        e->set("code_bimar", Patient);
        e->set("code_pezeshk_moalej", Treating);
        e->set("sh_parvandeh", "F-1");
        // The save puts the new code into *e, so the returned copy can take lines at once.
        insurance::inpatient::saveEpisode(db, *e);
        return *e;
    }
    // An episode with one line of each listed service, added through the picker's hand-back.
    qint64 addService(reception::admission::DeskContext& ctx, const insurance::inpatient::Episode& e, qint64 code_darman) {
        // The lambda plays the picker window by leaving its choice in state. Insurer 2 and section
        // 3 match what service() stores. Returns the new line's code, or 0 if none was added.
        return insurance::inpatient::addPickedService(ctx, e, [&] {
            state.Code_Darman_Entekhabi = code_darman;
            state.Code_Bimeh_Entekhabi = 2;
            state.reception.Code_Bakhsh_Entekhabi = 3;
            state.Code_Pezeshk_Entekhabi = Consulting;
        }, prompts);
    }
    // A line's row_version and an episode's lines, as a desk reads them before a change.
    qint64 version(qint64 line) { return count("SELECT row_version FROM morajeat WHERE code_morajeh=?", {line}); }
    // Reads the table on each call; a test of stale data must keep an earlier result.
    insurance::inpatient::ShownLines shown(qint64 episode) { return insurance::inpatient::shownLines(insurance::inpatient::serviceLines(db, episode)); }
    static Money w(qint64 n) { return Money::whole(n); }
    qint64 count(const QString& sql, const QVariantList& p = {}) { return db.scalar(sql, p).toLongLong(); }
    Money money(const QString& sql, const QVariantList& p = {}) { return Money::fromVariant(db.scalar(sql, p)); }

    insurance::inpatient::Prompts prompts;
    QStringList asked, told;
    // Read when a question is asked, so it can be switched between two commands.
    bool answer = true;
};

}  // namespace clinic::test
