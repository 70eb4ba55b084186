#include "core/testing/TestDatabase.h"
#include "reception/service_picker/ServicePicker.h"

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::picker;

namespace {

class ServicePickerTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Code_User = 3;
        state.Computer_Name = "desk-1";
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh, active) VALUES (5, 'B5', 1), (7, 'B7', 1), (2, 'B2', 0)");
        db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh, active) VALUES (1, 'D1', 1), (2, 'D2', 1), (3, 'D3', 1)");
    }
    ServiceRow service(qint64 code, qint64 insurer, qint64 dept, const QString& name, qint64 radif = 0) {
        ServiceRow s;
        s.code_darman = code;
        s.code_bimeh = insurer;
        s.code_bakhsh = dept;
        s.name_darman = name;
        s.radif = radif;
        s.code_ertebat = QString::number(900 + code);
        db.exec("INSERT INTO darmanha (" + ServiceRow::columnNames().join(",") + ") VALUES (" +
                    QStringList(ServiceRow::columnNames().size(), "?").join(",") + ")",
                s.values());
        return s;
    }
};
CLINIC_ON_ENGINES(ServicePickerTest);

TEST_P(ServicePickerTest, SearchByNameFragmentsNumberAndInsurer) {
    service(1, 5, 1, QStringLiteral("ترمیم کامپوزیت"), 12);
    service(2, 5, 1, QStringLiteral("کامپوزیت 12 سطح"), 40);
    service(3, 7, 1, QStringLiteral("ترمیم کامپوزیت"), 12);
    service(4, 5, 2, QStringLiteral("ترمیم آمالگام"));
    db.exec("UPDATE darmanha SET active = 0 WHERE code_darman = 2");
    ServiceSearch s;
    s.code_bakhsh = 1;
    s.code_bimeh = 5;
    EXPECT_EQ(searchServices(db, s).size(), 1u);   // inactive rows are not offered
    db.exec("UPDATE darmanha SET active = 1 WHERE code_darman = 2");
    s.name = "12";                                   // a number: in the name, or the row number
    EXPECT_EQ(searchServices(db, s).size(), 2u);
    s.name = {};
    s.name1 = "12";                                  // the same number in a further box: names only
    EXPECT_EQ(searchServices(db, s).size(), 1u);
    s.name1 = QStringLiteral("کامپوزیت");
    s.name2 = QStringLiteral("ترمیم");
    ASSERT_EQ(searchServices(db, s).size(), 1u);
    EXPECT_EQ(searchServices(db, s).front().code_darman, 1);
    // Numbers typed in Persian digits: in the name or the row number, the row number box,
    // the link code box.
    s = {};
    s.code_bakhsh = 1;
    s.code_bimeh = 5;
    s.name = QStringLiteral("۱۲");
    EXPECT_EQ(searchServices(db, s).size(), 2u);
    s.name = {};
    s.radif = QStringLiteral("۱۲");
    ASSERT_EQ(searchServices(db, s).size(), 1u);
    EXPECT_EQ(searchServices(db, s).front().code_darman, 1);
    s.radif = {};
    s.code_ertebat = QStringLiteral("۹۰۲");
    ASSERT_EQ(searchServices(db, s).size(), 1u);
    EXPECT_EQ(searchServices(db, s).front().code_darman, 2);
    s = {};
    s.code_bakhsh = 1;                               // no insurer chosen: every insurer's row
    EXPECT_EQ(searchServices(db, s).size(), 3u);
    EXPECT_EQ(initialInsurer(db, 0), 5);
    EXPECT_EQ(initialInsurer(db, 7), 7);
}

TEST_P(ServicePickerTest, RestrictedUserSeesOnlyAllowedDepartments) {
    EXPECT_EQ(departments(db, state).size(), 3u);
    state.rights.insert("restricted_code_bakhshha", "code_bakhsh=1 or code_bakhsh = 3");
    auto d = departments(db, state, "D2");           // the search box is read-only then
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].code, 1);
    EXPECT_EQ(d[1].code, 3);
    state.rights.insert("restricted_code_bakhshha", "code_bakhsh in (2)");
    EXPECT_EQ(departments(db, state).size(), 1u);
    state.rights.insert("restricted_code_bakhshha", "1=1) or (1=1");   // not a list of departments
    EXPECT_EQ(departments(db, state).size(), 0u);
    state.rights.insert("restricted_code_bakhsh", 2);
    d = departments(db, state);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].code, 2);
}

// With the debug switch on, a restricted user's departments' statement is kept in the SQL text
// log and in a file of the debug folder; nobody else's, and nothing with the switch off.
TEST_P(ServicePickerTest, RestrictedDepartmentsStatementIsKeptUnderDebug) {
    const struct { bool debug; qint64 restricted; bool kept; } cases[] = {
        {true, 2, true}, {false, 2, false}, {true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.debug) + " " + std::to_string(c.restricted));
        state.Program_Debug = c.debug;
        state.rights.insert("restricted_code_bakhsh", c.restricted);
        const qint64 before = db.scalar("SELECT COUNT(*) FROM sql_text_log").toLongLong();
        keepRestrictedDepartmentStatement(db, state);
        const qint64 after = db.scalar("SELECT COUNT(*) FROM sql_text_log").toLongLong();
        EXPECT_EQ(after - before, c.kept ? 1 : 0);
        if (c.kept) {
            const QString text = db.scalar("SELECT sql_text FROM sql_text_log ORDER BY ins_time DESC").toString();
            EXPECT_TRUE(text.contains("bakhshha")) << text.toStdString();
            EXPECT_TRUE(text.endsWith("-- 2")) << text.toStdString();
        }
    }
    state.Program_Debug = false;
}

TEST_P(ServicePickerTest, BasketAddsSubServicesWithTheirOwnInsurerAndBelongsToThisWorkstation) {
    service(20, 7, 3, "sub A");
    service(21, 5, 1, "sub B");
    ServiceRow main = service(10, 5, 1, "main");
    ServiceRow plain = service(11, 5, 1, "plain");
    db.exec("UPDATE darmanha SET sub_code_1 = 20, sub_code_3 = 21 WHERE code_darman = 10");
    main = *reception::catalogue::findService(db, 10);

    EXPECT_EQ(addWithSubCodes(db, state, plain), 0);   // Enter on a service without sub codes adds nothing
    EXPECT_EQ(addWithSubCodes(db, state, main), 3);
    EXPECT_EQ(addToBasket(db, state, plain), 1);       // double-click adds it
    auto rows = basket(db, state);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].code_darman, 10);
    EXPECT_EQ(rows[1].code_darman, 20);
    EXPECT_EQ(rows[2].code_darman, 21);
    EXPECT_EQ(rows[3].code_darman, 11);
    EXPECT_EQ(db.scalar("SELECT code_bimeh FROM darmanha_select WHERE code_darman=20").toInt(), 7);
    EXPECT_EQ(db.scalar("SELECT code_bakhsh FROM darmanha_select WHERE code_darman=20").toInt(), 3);

    rows[0].tedad = 3;
    rows[0].UL = "12";
    updateBasketRow(db, state, rows[0]);
    EXPECT_EQ(basket(db, state)[0].tedad, 3);

    AppState sameUserElsewhere = state;
    sameUserElsewhere.Computer_Name = "desk-2";
    EXPECT_TRUE(basket(db, sameUserElsewhere).empty());
    addToBasket(db, sameUserElsewhere, plain);
    clearBasket(db, state);                            // opening the picker again on desk-1
    EXPECT_TRUE(basket(db, state).empty());
    EXPECT_EQ(basket(db, sameUserElsewhere).size(), 1u);
}

TEST_P(ServicePickerTest, CloseHandsBackTheRowsUnderTheCursors) {
    db.exec("INSERT INTO darmanha_alarm (code_alarm, name_alarm) VALUES (4, 'ناشتا')");
    ServiceRow s = service(10, 5, 1, QStringLiteral("آزمایش"));
    s.motakhases = true;
    s.code_alarm = 4;
    s.radif = 77;
    CloseInput in;
    in.insurer = Insurer{5, "B5"};
    in.department = Department{1, "D1", 0};
    in.service = s;
    in.doctor = Doctor{8, "Dr", 1, 1};      // a general doctor for a specialist service
    const QStringList m = applyClose(db, state, in);
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0], msg::specialistMismatch());
    EXPECT_EQ(m[1], QStringLiteral("آزمایش ناشتا"));
    EXPECT_EQ(state.Code_Darman_Entekhabi, 10);
    EXPECT_EQ(state.Code_Bimeh_Entekhabi, 5);
    EXPECT_EQ(state.reception.Code_Bakhsh_Entekhabi, 1);
    EXPECT_EQ(state.lab.Child_Radif_Entekhabi, 77);
    EXPECT_EQ(state.Code_Pezeshk_Entekhabi, 8);
    EXPECT_EQ(state.reception.Code_Pezeshk_Jari, 8);

    // An empty doctor list keeps the previous doctor; admission editing its line is told.
    CloseInput empty;
    empty.admissionLineBeingEdited = true;
    empty.doctorListEmpty = true;
    const QStringList m2 = applyClose(db, state, empty);
    EXPECT_EQ(m2, QStringList{msg::DoctorRequired});
    EXPECT_EQ(state.Code_Darman_Entekhabi, 0);
    EXPECT_EQ(state.Code_Pezeshk_Entekhabi, 8);

    // A full doctor list whose doctor is not handed back (a picker outside reception) asks
    // for no doctor.
    CloseInput noDoctorTaken;
    noDoctorTaken.admissionLineBeingEdited = true;
    EXPECT_TRUE(applyClose(db, state, noDoctorTaken).isEmpty());
}

TEST_P(ServicePickerTest, DoctorCodeBoxFindsACodeTypedInAnyDigits) {
    db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active, radif) VALUES (12,'Dr A',1,1), (34,'Dr B',1,1)");
    // A part of the code, in Latin, Persian or Arabic-Indic digits, finds the same doctor.
    for (const QString& typed : {QStringLiteral("12"), QStringLiteral("۱۲"), QStringLiteral(" ١٢ "), QStringLiteral("۳")}) {
        DoctorSearch d;
        d.codeText = typed;
        const std::vector<Doctor> found = doctors(db, d);
        ASSERT_EQ(found.size(), 1u) << typed.toStdString();
        EXPECT_EQ(found.front().code, typed.contains(QStringLiteral("۳")) ? 34 : 12) << typed.toStdString();
    }
}

}  // namespace
