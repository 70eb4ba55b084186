/*
 * Pins down the text conversions of the hospital claim file and the lines built from them, without
 * a database. The converters for dates and times return their text even when the input is wrong
 * and report the problem through a warning argument. The writer tests pass hand-made rows to
 * buildHospitalClaimFile and compare its lines and collected warnings exactly, blanks included.
 */
#include "insurance/hospital_claim/HospitalClaimFile.h"

#include <QSqlField>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::hospitalclaim;

namespace {

// The converter's text keeps its trailing blanks; in the writer's warnings it appears without
// them.
const QString kDate = QStringLiteral(". تاريخ اشتباه است  ");

TEST(HospitalClaimConversions, DatesToEightDigits) {
    const struct {
        const char* in;
        const char* out;
        bool warns;
    } cases[] = {
        {"1402/05/09", "14020509", false},
        {" 1300/01/01 ", "13000101", false},
        {"1299/12/29", "12991229", true},   // written all the same
        {"1402/5/9", "14025/", true},       // short: the characters at the places there are
        {"1402", "1402", true},
        {"", "", true},
    };
    // The text is cut by position, characters 1-4, 6-7 and 9-10, after outer blanks are dropped.
    // "1402/5/9" therefore gives "1402", then "5/", then nothing. Years below 1300 warn but are
    // still written.
    for (const auto& c : cases) {
        // Starting from "x" proves that the converter overwrites the warning, clearing it when the
        // value is good.
        QString warning = "x";
        EXPECT_EQ(Tarikh_Be_8_Ragham_Bimarestan(QString::fromUtf8(c.in), &warning), QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(warning, c.warns ? kDate : QString()) << c.in;
    }
}

TEST(HospitalClaimConversions, TimesToFourDigits) {
    const struct {
        const char* in;
        const char* out;
        const char* warning;
    } cases[] = {
        {"09:05", "0905", ""},
        {"23:59", "2359", ""},
        {"24:00", "2400", ". ساعت اشتباه است "},
        {"9:05", "9:5", " . ساعت اشتباه است "},
        {"9", "9", " . ساعت اشتباه است "},
        {"", "", " . ساعت اشتباه است "},
    };
    // Characters 1-2 and 4-5 are taken, so "9:05" gives "9:" and "5". An hour out of range and a
    // text of the wrong shape have different warnings, which differ by the leading blank.
    for (const auto& c : cases) {
        QString warning = "x";
        EXPECT_EQ(Saat_Be_4_Ragham(QString::fromUtf8(c.in), &warning), QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(warning, QString::fromUtf8(c.warning)) << c.in;
    }
}

TEST(HospitalClaimConversions, DoctorCodesToTenCharacters) {
    EXPECT_EQ(Code_Pezeshk_10_Ragham("12"), "0000000012");
    EXPECT_EQ(Code_Pezeshk_10_Ragham(" 345 "), "0000000345");
    EXPECT_EQ(Code_Pezeshk_10_Ragham(""), "0000000000");
    // Short codes are filled with zeros on the left, but a code longer than ten characters is not
    // cut.
    EXPECT_EQ(Code_Pezeshk_10_Ragham("12345678901"), "12345678901");
}

Row row(const std::vector<std::pair<QString, QVariant>>& values) {
    QSqlRecord rec;
    for (const auto& [name, v] : values) {
        // An invalid variant has no type, so its field is declared as text. The field must be
        // appended before its value is set, because QSqlRecord ignores a value for a name it does
        // not have.
        rec.append(QSqlField(name, v.isValid() ? v.metaType() : QMetaType::fromType<QString>()));
        rec.setValue(name, v);
    }
    return Row(rec);
}

TEST(HospitalClaimWriter, EmptyListGivesDeclarationHeaderAndClosing) {
    const HospitalClaimText t = buildHospitalClaimFile(Row(), {});
    EXPECT_EQ(t.bytes, QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n"
                                  "<BILL_SPEC AA=\"\" AB=\"\" AC=\"\" AD=\"\" AE=\"\" AF=\"\">\r\n"
                                  "</BILL_SPEC>\r\n\r\n"));
    // The empty fourth line accounts for the second line break at the end of the bytes.
    EXPECT_EQ(t.lines.size(), 4);
    EXPECT_TRUE(t.warnings.isEmpty());
}

// A bill without side rows or form header: the four form lines, the operating-room line and
// the closing; empty amounts stay empty, whole amounts read back as doubles lose no digits and
// gain no decimals; the warnings name the bill and the field.
TEST(HospitalClaimWriter, BillWithoutSideRows) {
    HospitalClaimBill b;
    b.bill = row({{"id", 7},
                  {"tarikh_tavalod", "1299/01/01"},
                  {"tarikh_paziresh", "1402/05/09"},
                  {"saat_paziresh", "08:30"},
                  {"tarikh_tarkhis", "1402/05/12"},
                  {"saat_tarkhis", "9:5"},
                  {"tarikh_etebar_bimeh", "1403/01/01"},
                  {"code_pezeshk_0_0", "12"},
                  {"famil", QStringLiteral(" رضايي ")},
                  {"F_4_5", 1500000.0},
                  {"F_35_5", QVariant(QMetaType::fromType<double>())},
                  {"F_37_5", "2500000.5000"}});
    const HospitalClaimText t = buildHospitalClaimFile(Row(), {b});
    // Declaration, header, four form lines, operating room, two closing tags and the empty last
    // line.
    ASSERT_EQ(t.lines.size(), 10);
    EXPECT_EQ(t.lines[2], QStringLiteral("<FORM_ADS BA=\"\" BB=\"\" BC=\"\" BD=\"0\" BE=\"\" BF=\"14030101\" BG=\"\" "
                                         "BH=\"\" BI=\"رضايي\" BJ=\"\" BK=\"0\" "));
    // BP joins date and time, 14020509 and 0830. For BQ the time "9:5" yields just "9:", so the
    // wrong value still reaches the file as 140205129:.
    EXPECT_EQ(t.lines[3], QStringLiteral(" BL=\"\" BM=\"\" BN=\"2\" BO=\"12990101\" BP=\"140205090830\" "
                                         "BQ=\"140205129:\" BR=\"0000000012\" BT=\"\" BU=\"0\""));
    EXPECT_EQ(t.lines[4], QStringLiteral(" BV=\"\" BW=\"\" BX=\"\" CB=\"\" EB=\"\" BYY=\"\" BZ=\"\" BAA=\"2500000.5\" BAB=\"\""));
    EXPECT_EQ(t.lines[5], QStringLiteral(" BAC=\"\" BAD=\"\" BAE=\"0\" BAF=\"\">"));
    EXPECT_EQ(t.lines[6], QStringLiteral("<OR DA=\"1500000\" DB=\"\" DC=\"\" DD=\"0\" DE=\"0\" DF=\"0\" DG=\"0\" DH=\"0\" "
                                         "DI=\"0\" DJ=\"0\" DK=\"0\" DL=\"0\" DM=\"\" DN=\"\" DO=\"2500000.5\"/> "));
    EXPECT_EQ(t.lines[7], "</FORM_ADS>");
    // The 7 is the bill's id; its valid dates and time add no warnings.
    EXPECT_EQ(t.warnings, QStringList({QStringLiteral("صورت حساب 7، BO (tarikh_tavalod): . تاريخ اشتباه است"),
                                       QStringLiteral("صورت حساب 7، BQ (saat_tarkhis): . ساعت اشتباه است")}));
}

}  // namespace
