#pragma once
// The reports' shared fixture: a month of visit lines with fractional amounts, a refund,
// several shifts, users, departments, doctors and an assistant, and the search of that month
// published as the last search. Every report's totals are checked against it on both engines.
#include "AdmissionFixture.h"
#include "core/tests/RecordingReportHost.h"
#include "reception/search/ReportFilter.h"

namespace clinic::test {

// A month of visit lines: two departments, two doctors, two users, an assistant, several
// shifts, payment kinds with a refund, and amounts whose sums a floating-point total gets
// wrong in the fourth decimal.
class ReportMonthTest : public AdmissionTest {
public:
    test::RecordingReportHost host;
    qint64 next = 1;

    void SetUp() override {
        AdmissionTest::SetUp();
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active, darsad, darsad_naghd, darsad_bimeh)"
                " VALUES (6,'Dr B',1,30,20,10)");
        db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh) VALUES (1,'Dept One'),(2,'Dept Two')");
        db.exec("INSERT INTO dastyaran (code_dastyar, name_dastyar) VALUES (4,'Asst')");
        set("setting", "onvan", QStringLiteral("درمانگاه نمونه"));
        state.rights.insert("ab_view_sarjame_darman_print", 1);
    }
    void visit(const char* tarikh, qint64 bakhsh, qint64 pezeshk, qint64 bimar, const char* bes, qint64 user = 3,
               qint64 shift = 1, qint64 pay = 1, qint64 dastyar = 0, int select = 0) {
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, code_bakhsh, code_pezeshk, code_darman,"
                " code_user_insert, code_shift, code_pay, code_dastyar, code_bimeh, tedad_darman, select_print,"
                " r_azad, r_bed, r_bes) VALUES (?,?,?,?,?,7,?,?,?,?,2,1,?,?,?,?)",
                {next++, tarikh, bimar, bakhsh, pezeshk, user, shift, pay, dastyar, select,
                 Money::parse(bes).toVariant(), Money::parse(bes).toVariant(), Money::parse(bes).toVariant()});
    }
    void searchMonth() {
        reception::search::ReportFilter f;
        f.conditions.add("m.tarikh BETWEEN ? AND ?", {"1403/05/01", "1403/05/31"});
        f.params.Tarikh_Az_Gozaresh = "1403/05/01";
        f.params.Tarikh_Ta_Gozaresh = "1403/05/31";
        f.params.Code_User_Gozaresh = 3;
        f.params.Code_Dastyar_Gozaresh = 4;
        f.params.Code_Pezeshk_Gozaresh = 6;
        reception::search::publish(state, f);
    }
    // The month's lines: nine large payments in department 1 and a few small ones.
    void month() {
        for (int i = 0; i < 9; ++i) visit("1403/05/02", 1, 5, 100 + i % 2, "99999999999.9999");
        visit("1403/05/02", 2, 6, 100, "0.0001", 8, 3, 2, 4);
        visit("1403/05/03", 2, 6, 101, "1234.5678", 8, 1, 3, 4);
        visit("1403/05/03", 2, 6, 101, "-200", 8, 1, 4);   // a refund
        visit("1403/06/01", 1, 5, 100, "777");             // outside the month
        searchMonth();
    }
    Money money(const DataTable& t, int row, const char* field) { return Money::fromVariant(t.value(row, field)); }
    int rowOf(const DataTable& t, const char* field, const QVariant& v) {
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.value(r, field).toString() == v.toString()) return r;
        return -1;
    }
};

}  // namespace clinic::test
