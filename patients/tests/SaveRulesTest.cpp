/*
 * Checks the rules that decide whether a patient record may be saved, without a window or a
 * database. A table drives the first test: every row overlays a few values on a record that
 * passes, runs checkSave with one set of switches, and expects either the question or a single
 * message. The second test breaks several rules at once, to pin which failures are shown together
 * and how a save while browsing differs from one while adding.
 */
#include "patients/SaveRules.h"
#include <gtest/gtest.h>

using namespace clinic::patients;

namespace {

// One row of the table. The values hold only what differs from base(), so a refusal can be traced
// to them, to the settings or to the code.
struct Case {
    const char* what;
    SaveSettings settings;
    QHash<QString, QVariant> values;
    // The patient code goes to checkSave as typed text, apart from the record.
    QString code;
    bool passes;
    const char* message;   // start of the expected (first) message when refused
};

// Starts from the default settings and lets the caller change them, so each constant below differs
// from the defaults by one switch.
SaveSettings with(std::function<void(SaveSettings&)> f) {
    SaveSettings s;
    f(s);
    return s;
}

// A record that passes with the default settings. The two names count 3 + 5 = 8 characters, above
// the 7 the name rule needs, the mobile has 11 digits and the insurer is 1.
PatientRecord base(const QHash<QString, QVariant>& v) {
    PatientRecord r;
    r.set("name", QString::fromUtf8("علی"));
    r.set("famil", QString::fromUtf8("کریمی"));
    r.set("pedar", "");
    r.set("Mobil", "09121234567");
    r.set("code_bimeh", 1);
    // The row's values go in last, so they replace the defaults of the same key.
    for (auto it = v.begin(); it != v.end(); ++it) r.set(it.key(), it.value());
    return r;
}

// Rows using this are still refused for short names, no insurer, a long code or a bad date: those
// rules hang on no switch.
const SaveSettings none;
// Ten characters exactly, counted after trimming: 12 typed with a blank on either side pass, 9 or
// 11 digits do not.
const SaveSettings meli = with([](SaveSettings& s) { s.elzam_code_meli = true; });
const SaveSettings unid = with([](SaveSettings& s) { s.elzam_code_meli_sarparast = true; });
// Insurers 1 and 10 need no number, 5 needs one that is not blank, and 0 is refused even with a
// number.
const SaveSettings shBimeh = with([](SaveSettings& s) { s.elzam_sh_bimeh = true; });
// Insurer 1 is exempt and 0 is refused; insurer 5 needs both dates at 10 characters and a ceiling
// of 0 or more.
const SaveSettings period = with([](SaveSettings& s) { s.elzam_tarikh_saghf_bimeh = true; });
// A minimum of 11 characters, not an exact length: 12 pass, 10 do not.
const SaveSettings mobile = with([](SaveSettings& s) { s.tel_bimar_onsave = true; });
const SaveSettings moaref = with([](SaveSettings& s) { s.code_moaref_not_null = true; });

TEST(SaveRules, OneRowPerRuleAndBoundary) {
    // The short form of a date is judged by field: 1403/2/1 passes as the booklet date, while
    // 1402/3/5 is refused as the file date.
    const std::vector<Case> cases = {
        {"national code of 10 with blanks", meli, {{"code_meli", " 0012345678 "}}, "12", true, ""},
        {"national code of 11", meli, {{"code_meli", "00123456789"}}, "12", false, "  الزام ورود کد ملی صحیح "},
        {"national code of 9", meli, {{"code_meli", "001234567"}}, "12", false, "  الزام ورود کد ملی صحیح "},
        {"head of family code of 10", unid, {{"unid", "0012345678"}}, "12", true, ""},
        {"head of family code empty", unid, {{"unid", ""}}, "12", false, "  الزام ورد کد ملی صحیح سرپرست "},
        {"insurer 1 without number", shBimeh, {{"code_bimeh", 1}}, "12", true, ""},
        {"insurer 10 without number", shBimeh, {{"code_bimeh", 10}}, "12", true, ""},
        {"insurer 5 with a number", shBimeh, {{"code_bimeh", 5}, {"sh_bimeh", "123"}}, "12", true, ""},
        {"insurer 5 with blanks", shBimeh, {{"code_bimeh", 5}, {"sh_bimeh", "   "}}, "12", false, " نوع بیمه و شماره بیمه"},
        {"insurer 0", shBimeh, {{"code_bimeh", 0}, {"sh_bimeh", "123"}}, "12", false, " نوع بیمه و شماره بیمه"},
        {"period complete, ceiling 0", period,
         {{"code_bimeh", 5}, {"tarikh_Bimeh_From", "1402/01/01"}, {"tarikh_Bimeh_To", "1402/12/29"}, {"saghfe_bimeh", 0}},
         "12", true, ""},
        {"period start of 9 characters", period,
         {{"code_bimeh", 5}, {"tarikh_Bimeh_From", "1402/1/01"}, {"tarikh_Bimeh_To", "1402/12/29"}, {"saghfe_bimeh", 0}},
         "12", false, " تاریخ شروع و پایان بیمه"},
        {"period with a negative ceiling", period,
         {{"code_bimeh", 5}, {"tarikh_Bimeh_From", "1402/01/01"}, {"tarikh_Bimeh_To", "1402/12/29"}, {"saghfe_bimeh", -1}},
         "12", false, " تاریخ شروع و پایان بیمه"},
        {"period, insurer 1", period, {{"code_bimeh", 1}}, "12", true, ""},
        {"period, insurer 0", period, {{"code_bimeh", 0}}, "12", false, " تاریخ شروع و پایان بیمه"},
        {"mobile of 12", mobile, {{"Mobil", "091212345678"}}, "12", true, ""},
        {"mobile of 11", mobile, {{"Mobil", "09121234567"}}, "12", true, ""},
        {"mobile of 10", mobile, {{"Mobil", "0912123456"}}, "12", false, ". لطفا شماره موبايل"},
        {"mobile of 4, switch off", none, {{"Mobil", "0912"}}, "12", true, ""},
        {"names 3+2+0", none, {{"name", "abc"}, {"famil", "de"}, {"pedar", ""}}, "12", false, ". لطفا"},
        {"names 3+6+0", none, {{"name", "abc"}, {"famil", "defghi"}, {"pedar", ""}}, "12", true, ""},
        {"names of exactly 7", none, {{"name", "abc"}, {"famil", "defg"}, {"pedar", ""}}, "12", true, ""},
        {"names of 6 and blanks", none, {{"name", "   abc"}, {"famil", "def"}, {"pedar", "  "}}, "12", false, ". لطفا"},
        {"code -1234 with limit 5", none, {}, "-1234", true, ""},
        {"code 12345 with limit 5", none, {}, "12345", true, ""},
        {"code 123456 with limit 5", none, {}, "123456", false, ". تعداد ارقام كد بيمار"},
        {"referrer required, none", moaref, {{"code_moaref", 0}}, "12", false, " لطفا معرف انتخاب نمایید"},
        {"referrer required, chosen", moaref, {{"code_moaref", 3}}, "12", true, ""},
        {"no insurer", none, {{"code_bimeh", 0}}, "12", false, " لطفا «بيمه» بيمار را انتخاب نمائيد "},
        {"birth date of a real day", none, {{"tavalod", "1370/05/20"}}, "12", true, ""},
        {"birth year alone", none, {{"tavalod", "1370"}}, "12", true, ""},
        {"birth date month 13", none, {{"tavalod", "1370/13/40"}}, "12", false, " «تاريخ تولد» تاريخ درستي نيست"},
        {"birth date Esfand 30, common year", none, {{"tavalod", "1371/12/30"}}, "12", false, " «تاريخ تولد»"},
        {"birth date of 9 characters", none, {{"tavalod", "1370/5/20"}}, "12", false, " «تاريخ تولد»"},
        // Every date of the form is checked again at save, as leaving its box would.
        {"file date a name", none, {{"tarikh", "زهرا"}}, "12", false, "تاریخ اشتباه"},
        {"file date of a short form", none, {{"tarikh", "1402/3/5"}}, "12", false, "تاریخ اشتباه"},
        {"file date after the working day", none, {{"tarikh", "1402/05/11"}}, "12", false, " تاریخ بزرگتر از تاریخ روز است "},
        {"file date of the working day", none, {{"tarikh", "1402/05/10"}}, "12", true, ""},
        {"booklet date a name", none, {{"tarikh_etebar_daftar", "abc"}}, "12", false, " «اعتبار دفترچه» تاريخ درستي نيست"},
        {"insurance end of no day", none, {{"tarikh_Bimeh_To", "1403/13/01"}}, "12", false, " «پايان بيمه» تاريخ درستي نيست"},
        {"booklet date typed short", none, {{"tarikh_etebar_daftar", "1403/2/1"}}, "12", true, ""},
    };
    for (const Case& c : cases) {
        PatientRecord r = base(c.values);
        // The working day is passed in, so the file date rows do not depend on the clock:
        // 1402/05/10 passes and 1402/05/11 is refused.
        const SaveCheck check = checkSave(r, RowState::Adding, c.settings, c.code, false, "1402/05/10");
        EXPECT_EQ(check.askQuestion, c.passes) << c.what;
        if (!c.passes) {
            // Stops the test before front() is called on an empty list; the rows after it are then
            // not run.
            ASSERT_FALSE(check.messages.empty()) << c.what;
            EXPECT_TRUE(check.messages.front().text.startsWith(QString::fromUtf8(c.message))) << c.what;
            // One message only, so a row must break a single rule.
            EXPECT_EQ(check.messages.size(), 1u) << c.what;
            const QString what = QString::fromUtf8(c.what);
            // The row's description switches this check on, so rewording it can drop the check.
            // Such a refused row must hold one value, because begin() of a QHash with several
            // gives no fixed key.
            if ((what.contains("date") || what.contains("insurance end")) && !what.startsWith("birth")) {
                EXPECT_EQ(check.messages.front().focus, c.values.begin().key()) << c.what << " focuses its box";
            }
        } else {
            EXPECT_TRUE(check.messages.empty()) << c.what;
        }
    }
}

TEST(SaveRules, RememberedFailuresAndBrowsing) {
    SaveSettings s = with([](SaveSettings& x) {
        x.elzam_code_meli = true;
        x.elzam_sh_bimeh = true;
        x.tel_bimar_onsave = true;
    });
    // Both remembered failures show, the mobile check does not run, and the booklet
    // placeholder still becomes the no-booklet date.
    PatientRecord r = base({{"code_meli", "1"}, {"code_bimeh", 0}, {"Mobil", "0"}});
    SaveCheck c = checkSave(r, RowState::Adding, s, "12", true, "1402/05/10");
    // The mobile "0" would be refused by itself, so a count of two shows that its check was not
    // reached.
    ASSERT_EQ(c.messages.size(), 2u);
    EXPECT_EQ(c.messages[0].focus, "code_meli");
    EXPECT_FALSE(c.askQuestion);
    // checkSave writes into the record it is given, even when it refuses the save.
    EXPECT_EQ(r.text("tarikh_etebar_daftar"), "1500/01/01");
    // Save while browsing shows the messages of the current row and does nothing else.
    PatientRecord b = base({{"code_meli", "1"}, {"code_bimeh", 5}, {"sh_bimeh", "1"}, {"Mobil", "0"}});
    c = checkSave(b, RowState::Browsing, s, "1234567", true, "1402/05/10");
    // Only the national code is reported, though the mobile is too short and the code has 7 digits
    // against a limit of 5.
    ASSERT_EQ(c.messages.size(), 1u);
    EXPECT_FALSE(c.askQuestion);
    // base() never sets this field, so its presence would mean that checkSave had written to a
    // record being browsed.
    EXPECT_FALSE(b.has("tarikh_etebar_daftar"));
}

}  // namespace
