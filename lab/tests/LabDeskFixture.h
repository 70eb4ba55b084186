/*
 * Gives the desk tests a seeded database and state, and records what the user is told and asked.
 * Messages land in told and questions in asked; the hook reads answer at each question, so a test
 * can change the reply midway.
 */
#pragma once
// The laboratory desk's tests: a laboratory department (3), insurer 31, doctor 8, patients
// 501 and 502, the working date 1402/05/17, and the desk's questions answered by the test.
#include "core/testing/TestDatabase.h"
#include "lab/prompts_ui/Prompts.h"

#include <QStringList>

namespace clinic::test {

class LabDeskFixture : public DbTest {
protected:
    QStringList told, asked;
    bool answer = true;

    void SetUp() override {
        DbTest::SetUp();
        state.db = &db;
        state.Program_Tarikh = "1402/05/17";
        state.Program_Code_User = 7;
        state.Program_Code_Shift = 1;
        lab::prompts::setPromptHook({[this](const QString& t) { told << t; }, [this](const QString& t) { asked << t; return answer; }});
        db.exec("UPDATE setting SET code_bakhsh_azmayeshgah=3");
        db.exec("DELETE FROM gens");
        db.exec("INSERT INTO gens (code_gens, name_gens) VALUES (1, 'M'), (2, 'F')");
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (31, 'T')");
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk) VALUES (8, 'Dr R')");
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, sen, code_gens) VALUES (501, 'A', 'B', 40, 2), (502, 'C', 'D', 9, 1)");
    }
    void TearDown() override {
        // The hook's functions hold this fixture's address, so they must be gone before the
        // fixture is.
        lab::prompts::setPromptHook({});
        DbTest::TearDown();
    }
};

}  // namespace clinic::test
