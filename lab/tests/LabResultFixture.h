/*
 * Fills the test database with the lookup rows a laboratory order refers to, then with an order
 * that has no results yet. A test adds its own rows with addResult and its normal ranges with
 * define. rowOf reads a row back through resultRows, so a check sees what the database holds. A
 * suite with its own SetUp has to call this one before it adds rows.
 */
#pragma once
// A small laboratory order for the result tests: a woman's order 501 with results of three
// classes, item names in the insurer-10 catalogue, a unit and a centre title.
#include "core/testing/TestDatabase.h"
#include "lab/definitions/NormalRanges.h"
#include "lab/results/OrderResults.h"

namespace clinic::test {

class LabResultTest : public DbTest {
protected:
    static constexpr qint64 kOrder = 501, kWoman = 2, kMan = 1, kDept = 7;
    void SetUp() override {
        DbTest::SetUp();
        state.db = &db;
        state.Program_Name_User = QStringLiteral("مريم");
        // Both rights are given here, so a test of a refusal has to remove the one it is about.
        state.rights.insert("ab_insert_natije_azmayesh", 1);
        state.rights.insert("ab_edit_natije_azmayesh", 1);
        db.exec("UPDATE setting SET onvan=?, address=?, code_bakhsh_azmayeshgah=?",
                {QStringLiteral("آزمايشگاه نمونه"), QStringLiteral("خيابان يكم"), kDept});
        // Emptied first so that codes 1 and 2 can be inserted whatever the table held; they have
        // to match kMan and kWoman.
        db.exec("DELETE FROM gens");
        db.exec("INSERT INTO gens (code_gens, name_gens) VALUES (1, 'M'), (2, 'F')");
        db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (40, ?, ?)", {QStringLiteral("زهرا"), QStringLiteral("كريمي")});
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk) VALUES (3, ?)", {QStringLiteral("دكتر سعيدي")});
        db.exec("INSERT INTO Unit_Azmayeshat (code_unit, name_unit) VALUES (5, 'mg/dl')");
        db.exec("INSERT INTO tabagheh_darman (Code_Tabagheh_Darman, Name_Tabagheh_Darman, Code_bakhsh) VALUES "
                "(1, 'Biochemistry', 7), (2, 'Hematology', 7), (3, 'Serology', 7)");
        // Each pair is an item number (radif) and its name. code_darman only counts up from 1, so
        // FBS has code 6 but is item 40, and results refer to it as 40.
        const QList<QPair<int, QString>> names = {{10, "Cholesterol"}, {11, "Triglyceride"}, {12, "HDL"}, {13, "LDL"},
                                                  {14, "NonHDL"}, {40, "FBS"}, {60, "HBsAg"}, {303, "Ratio Base"},
                                                  {304, "Ratio Mid"}, {305, "Ratio Top"}, {306, "Top per Base"}};
        int code = 1;
        for (const auto& n : names)
            db.exec("INSERT INTO darmanha (code_darman, name_darman, code_bimeh, code_bakhsh, radif) VALUES (?, ?, 10, ?, ?)",
                    {code++, n.second, kDept, n.first});
        addOrder(kOrder, kWoman, false);
    }
    // The two dates differ on purpose of telling them apart: tarikh is a day later than
    // tarikh_noskheh. Each order belongs to patient 40.
    void addOrder(qint64 order, qint64 sex, bool pregnant) {
        db.exec("INSERT INTO noskhehha (code_noskheh, code_bimar, code_pezeshk, code_bimeh, code_bakhsh, tarikh, tarikh_noskheh, "
                "code_gens, bardar, sen, shomare_nobat, tedad_print) VALUES (?, 40, 3, 2, ?, '1403/05/02', '1403/05/01', ?, ?, 34, "
                "'14355-2', 0)",
                {order, kDept, sex, pregnant ? 1 : 0});
    }
    // A result row of the order; returns its id.
    qint64 addResult(qint64 item, qint64 tabagheh, const QString& result = {}, qint64 order = kOrder, qint64 test = 0) {
        // Without a test number the item is its own parent: item 40 gets parent_radif 40.
        return db.insertReturningId(
            "INSERT INTO natije_azmayeshat (code_noskheh, parent_radif, child_radif, priority, code_bakhsh, code_tabagheh, "
            "Natije_Azmayesh, Alert) VALUES (?, ?, ?, 0, ?, ?, ?, '')",
            {order, test ? test : item, item, kDept, tabagheh, result}, "id");
    }
    lab::results::ResultRow rowOf(qint64 item, qint64 order = kOrder) {
        for (const auto& r : lab::results::resultRows(db, order))
            if (r.child_radif == item) return r;
        // The failure does not stop the test; the caller goes on with an empty row.
        ADD_FAILURE() << "no row for item " << item;
        return {};
    }
    // An empty low or high leaves the range without that limit.
    void define(qint64 item, qint64 group, bool pregnant, std::optional<double> low, std::optional<double> high,
                const QString& text = {}, const QString& byDefault = {}) {
        lab::definitions::NormalRange r;
        r.radif = item;
        r.code_gens = group;
        r.bardar = pregnant;
        r.low = low;
        r.high = high;
        r.sharh_normal = text;
        r.code_unit = 5;
        r.natijeh_pishfarz = byDefault;
        lab::definitions::saveRange(db, r);
    }
};

}  // namespace clinic::test
