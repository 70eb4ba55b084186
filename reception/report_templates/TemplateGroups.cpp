/*
 * Holds the fixed catalogue of the report menu's template groups as one table and answers lookups
 * on it. The table is built on the first call of templateGroups() and then shared read-only, so
 * groupByNumber() can hand out pointers into it. The group number ties everything together:
 * groupByNumber() searches by it and targetNote() switches on it, outside the table, so a
 * renumbered row needs its case there changed as well. The rows only declare guards, refusal texts
 * and data kinds; nothing here checks a right or reads the database.
 */
#include "reception/report_templates/TemplateGroups.h"
#include "reception/report_templates/Summaries.h"
#include "core/auth/NoRight.h"

namespace clinic::reception::reporttemplates {

namespace {
// Decodes a literal as UTF-8, so this source must stay saved in UTF-8 or the Persian texts turn to
// garbage. The texts mix Arabic and Persian forms of kaf and yeh: the caption of group 1 has the
// Arabic letters, that of group 2 the Persian ones. A search or comparison typed with one form
// doesn't match the other.
QString S(const char* text) { return QString::fromUtf8(text); }
// These menu names are ordinary namespace-level objects, filled while the program starts. The
// table copies them when it is first built, so templateGroups() must not be called from another
// source file's static initialiser, where they may still be empty.
const QString kReceipts = QString::fromUtf8("قبض");
const QString kLists = QString::fromUtf8("لیست FR");
// The two spaces before FR are part of the text, so code comparing against this menu name has to
// keep them.
const QString kSummaries = QString::fromUtf8("سرجمع  FR");
// Must stay above kWaitDarman, which joins it in: objects of one source file are initialised from
// top to bottom, and a later kQuote would still be unconstructed at that point.
const QString kQuote = QStringLiteral("\"");
const QString kWaitTarikh = QString::fromUtf8(".  لطفا جهت گزارش سرجمع به تفکیک تاریخ صبر نمایید  ");
// The quote marks enclose the middle of the sentence: the first comes after the opening word, the
// second before the closing request to be patient.
const QString kWaitDarman = QString::fromUtf8(".  لطفا") + kQuote +
                            QString::fromUtf8(" جهت گزارش سرجمع و آمار كاركرد به تفكيك درمان لطفا") + kQuote +
                            QString::fromUtf8(" كمي صبر نمائيد ");
// Two messages in one, split by a line break: the first asks the user to wait, the second says
// that the list_code_ertebat table has to hold the code and the name.
const QString kWaitCodeErtebat =
    QString::fromUtf8(". لطفا جهت گزارش سرجمع به تفکیک کد ارتباط صبر نمایید  ") + QStringLiteral("\n\r") +
    QString::fromUtf8(" باید مقدار کد ارتباط و نام را داشته باشد list_code_ertebat جدول  ");
}  // namespace

// Rows are filled by position, so a new field in the middle of TemplateGroup shifts every later
// value; add it at the end with a default. That is how most rows leave out wait and workbook: only
// 10, 11 and 12 give a wait text, and only 10 sets workbook. The summary column is -1 unless the
// data is GroupData::Summary. Guards combine as bits: group 22 shows under User | View, 16 + 1 =
// 17, and its design guard is None. One range text serves period, user and assistant, so groups 22
// and 23 name both things needed.
const QList<TemplateGroup>& templateGroups() {
    // number, menu, caption, sub-menu, template, data, summary, show guard, design guard,
    // print item, Target, missing-file message, refusals of the right to view, of the right
    // to edit, of a missing period.
    static const QList<TemplateGroup> all = {
        {1, kReceipts, S("قبض كارهاي امروز بيمار همه بخشها"), S(""), S("reception/morajeat/list/FR_morajeat_ghabz_1_.html"), GroupData::TodayReceipt, -1, None, Edit, true, TargetKind::Folder, Missing::NoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {2, kReceipts, S("قبض کارهای امروز بیمار همه بخشها انتخابی"), S(""), S("reception/morajeat/list/FR_morajeat_ghabz_select_.html"), GroupData::TodayMarkedReceipt, -1, None, Edit, true, TargetKind::Nothing, Missing::NoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {3, kReceipts, S("قبض  همه کارهای بیمار انتخابی"), S("1"), S("reception/morajeat/list/FR_all_morajeat_ghabz_select_1.html"), GroupData::AllMarkedReceipt, -1, None, None, false, TargetKind::Folder, Missing::NoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {4, kReceipts, S("قبض  همه کارهای بیمار انتخابی"), S("2"), S("reception/morajeat/list/FR_all_morajeat_ghabz_select_2.html"), GroupData::AllMarkedReceipt, -1, None, None, false, TargetKind::Folder, Missing::NoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {5, kReceipts, S("قبض  همه کارهای بیمار انتخابی"), S("3"), S("reception/morajeat/list/FR_all_morajeat_ghabz_select_3.html"), GroupData::AllMarkedReceipt, -1, None, None, false, TargetKind::Folder, Missing::NoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {6, kReceipts, S("چاپ روی نسخه"), S(""), S("reception/morajeat/list/FR_1_Bimar_1_.html"), GroupData::PrescriptionSheet, -1, None, None, true, TargetKind::Folder, Missing::ThereIsNoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {7, kLists, S("لیست 1"), S(""), S("reception/morajeat/list/FR_morajeat_list_1_.html"), GroupData::List1, -1, View, None, false, TargetKind::Folder, Missing::ThereIsNoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {8, kLists, S("لیست 2"), S(""), S("reception/morajeat/list/FR_morajeat_list_2_.html"), GroupData::List, -1, None, Edit, false, TargetKind::None, Missing::ThereIsNoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {9, kLists, S("لیست 9"), S(""), S("reception/morajeat/list/FR_morajeat_list_9_.html"), GroupData::List9, -1, None, Edit, false, TargetKind::None, Missing::NoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {10, kSummaries, S("سرجمع به تفکیک تاریخ"), S(""), S("reception/morajeat/sarjam/FR_Morajeat_Sarjam_Tarikh_1_.html"), GroupData::Summary, int(Summary::Tarikh), View, None, false, TargetKind::Folder, Missing::ThereIsNoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود "), kWaitTarikh, true},
        {11, kSummaries, S("سرجمع به تفکیک درمان"), S(""), S("reception/morajeat/sarjam/FR_Morajeat_Sarjam_darman_1_.html"), GroupData::Summary, int(Summary::Darman), View, None, false, TargetKind::Folder, Missing::ThereIsNoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود "), kWaitDarman},
        {12, kSummaries, S("سرجمع به تفکیک کد ارتباط"), S(""), S("reception/morajeat/sarjam/FR_Morajeat_Sarjam_code_ertebat.html"), GroupData::Summary, int(Summary::CodeErtebat), View, View, false, TargetKind::Folder, Missing::NoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود "), kWaitCodeErtebat},
        {13, kSummaries, S("سرجمع به تفکیک بخش"), S(""), S("reception/morajeat/sarjam/FR_Morajeat_Sarjam_Bakhsh_1_.html"), GroupData::Summary, int(Summary::Bakhsh), View, None, false, TargetKind::Folder, Missing::ThereIsNoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {14, kSummaries, S("سرجمع به تفکیک پزشک"), S(""), S("reception/morajeat/sarjam/FR_Morajeat_Sarjam_Pezeshk_1_.html"), GroupData::Summary, int(Summary::Pezeshk), View, None, false, TargetKind::Folder, Missing::ThereIsNoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {15, kSummaries, S("سرجع به تفکیک پزشک و نوع پرداخت"), S(""), S("reception/morajeat/list/FR_Sarjame_Pezeshkan_be_tafkik_pardakht.html"), GroupData::DoctorsByPayKind, -1, Range, Range, false, TargetKind::Folder, Missing::NoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {16, kSummaries, S("سرجمع به تفکیک بیمه "), S(""), S("reception/morajeat/sarjam/FR_Sarjame_Bimeh.html"), GroupData::Summary, int(Summary::Bimeh), View, View, false, TargetKind::Folder, Missing::NoFile,
         S("  عدم مجوز "), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {17, kSummaries, S("سرجمع به تفکیک پزشک  Export"), S(""), S("reception/morajeat/sarjam/FR_Karkerd_Pezeshk.html"), GroupData::DoctorsWorkShare, -1, None, None, false, TargetKind::Nothing, Missing::ThereIsNoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {18, kSummaries, S("سر جمع به تفکیک کاربر"), S(""), S("reception/morajeat/sarjam/FR_Morajeat_Sarjam_User_1_.html"), GroupData::Summary, int(Summary::User), View, None, false, TargetKind::Folder, Missing::ThereIsNoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {19, kSummaries, S("سر جمع به تفکیک طبقه درمان"), S(""), S("reception/morajeat/sarjam/FR_Morajeat_Sarjam_Tabagheh_Darman_1_.html"), GroupData::Summary, int(Summary::TabaghehDarman), View, None, false, TargetKind::Folder, Missing::ThereIsNoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {20, kSummaries, S("سرجمع به تفکیک بیمار"), S(""), S("reception/morajeat/sarjam/FR_Morajeat_Sarjam_Bimar_1_.html"), GroupData::Summary, int(Summary::Bimar), View, None, false, TargetKind::Folder, Missing::ThereIsNoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {21, kSummaries, S("سرجمع به تفکیک دستیار"), S(""), S("reception/morajeat/sarjam/FR_Sarjame_Dastyar.html"), GroupData::Summary, int(Summary::Dastyar), View, View, false, TargetKind::Folder, Missing::NoFile,
         S(""), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {22, kSummaries, S("سرجمع به شیفت های کاربر"), S(""), S("reception/shiftha/shiftha_users_1_.html"), GroupData::UserShifts, -1, User | View, None, false, TargetKind::Folder, Missing::ThereIsNoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ و کاربر انتخاب شود  ")},
        {23, kSummaries, S("سر جمع به شیفت های دستیار"), S(""), S("reception/shiftha/shiftha_dastyar_1_.html"), GroupData::DastyarShifts, -1, Dastyar | View, None, false, TargetKind::Folder, Missing::ThereIsNoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ و دستیار انتخاب شود   ")},
        {24, kSummaries, S("سرجمع تعداد درمان و مبالغ در هر روز"), S(""), S("reception/morajeat/sarjam/FR_S_tedad_r_darman_dar_har_roz.html"), GroupData::DailyServiceCounts, -1, Range, Range, false, TargetKind::Folder, Missing::NoFile,
         clinic::noRightText(), S("no permission"), S("  لطفا محدوده تاریخ مشخص شود   ")},
        {25, kSummaries, S("سرجمع  تاریخ و نوع پرداخت"), S(""), S("reception/morajeat/sarjam/FR_S_Tarikh_S_Pardakht.html"), GroupData::DatesByPayKind, -1, Range, Edit | Range, false, TargetKind::Folder, Missing::NoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {26, kSummaries, S("سرجمع نوع پرداخت روکش سند"), S(""), S("reception/morajeat/sarjam/FR_S_Noa_Pay_rokesh_sanad.html"), GroupData::DayPayKinds, -1, FromDate, FromDate, false, TargetKind::Folder, Missing::NoFile,
         clinic::noRightText(), S("no permission"), S(". لطفا تاریخ روز مشخص شود  ")},
        {27, kSummaries, S("سند اختتامیه"), S(""), S("reception/morajeat/sarjam/FR_Sanad_Ekhtetemieh_.html"), GroupData::ClosingStatement, -1, Range, Edit | Range, false, TargetKind::Nothing, Missing::NoFile,
         clinic::noRightText(), S("No permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
        {28, kSummaries, S("سرجمع  بدهکاری و بستانکاری "), S(""), S("reception/morajeat/list/sum_bedehkar_bestankar1.html"), GroupData::PatientBalances, -1, Range, Range, false, TargetKind::Folder, Missing::NoFile,
         clinic::noRightText(), S("no permission"), S(" لطفا محدوده تاریخ انتخاب شود ")},
    };
    // The list lives until the program ends and is const, so references and pointers into it stay
    // valid. The refusal texts from noRightText() are those returned at the first call; they
    // aren't asked for again.
    return all;
}

// Depends on the number alone and doesn't look at the table, so it can't tell whether a group
// exists or has a Target item.
TargetNote targetNote(int groupNumber) {
    switch (groupNumber) {
    // The groups named in these two cases all have TargetKind::Folder in the table, as the note
    // follows the opening of the folder.
    case 15: case 21: case 24: case 25: case 26: return TargetNote::FileName;
    case 12: case 28: return TargetNote::Path;
    // Covers the remaining groups and also unknown numbers: 1 and 99 both give None.
    default: return TargetNote::None;
    }
}

// Returns a pointer to the table's own row, which the caller must neither delete nor change.
const TemplateGroup* groupByNumber(int number) {
    // Compares the number field and not the position, so rows may be reordered without harm to
    // this lookup. The first match wins: a second row with the same number would never be found
    // here. Binding by reference matters, since the address of a loop copy would dangle after the
    // return.
    for (const TemplateGroup& g : templateGroups())
        if (g.number == number) return &g;
    // Reached for a number without a row, such as 0 or 29 while the table runs from 1 to 28;
    // callers have to test for null before using the group.
    return nullptr;
}

}  // namespace clinic::reception::reporttemplates
