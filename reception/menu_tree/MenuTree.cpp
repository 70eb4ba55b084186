/*
 * Holds one fixed table of the desk's pop-up menu entries and sorts live Qt menus by it. The table
 * is filled once by build(), whose call order is the display order; templateItems supplies names
 * and keys of the report template entries on the way. menuTree and entry read the finished table,
 * while arrange walks a built QMenu, gives unnamed submenus their names from the table and then
 * reorders each level by name. Names and captions are therefore matching keys as well as data,
 * compared with exact spelling and case.
 */
#include "reception/menu_tree/MenuTree.h"

#include <QHash>
#include <QMenu>
#include <algorithm>

namespace clinic::reception::menutree {

namespace {

const QString kPopup = QStringLiteral("PopupMenu_Paziresh");
const QString kTotals = QStringLiteral("PopupMenu_Gozareshat_Khas");
const QString kChangeAll = QStringLiteral("PopupMenu_Chanage_all");
const QString kTooth = QStringLiteral("Tooth_Number");
// These captions also serve as the first part of entry paths. arrangeIn builds its paths from the
// live submenu texts and compares them with these, so a changed character, even one of the two
// spaces in kSarjamFR, stops nested submenus from being recognised.
const QString kGhabz = QStringLiteral("قبض");
const QString kListQR = QStringLiteral("لیست QR");
const QString kListFR = QStringLiteral("لیست FR");
const QString kSarjamQR = QStringLiteral("سرجمع QR");
const QString kSarjamFR = QStringLiteral("سرجمع  FR");
const QString kKhas = QStringLiteral("عملیات خاص");
const QString kView = QStringLiteral("AB_view_sarjame_darman_print");
const QString kEditFr = QStringLiteral("ab_edit_fastreport");
const QString kRepeat = QStringLiteral("ab_print_tekrari_ghabz");

QString U(const char* s) { return QString::fromUtf8(s); }
QKeySequence K(const char* s) { return QKeySequence::fromString(QString::fromLatin1(s)); }

// Collects the entries in call order. That order becomes each entry's rank in arrangeIn, so moving
// a call moves the item on screen. Only entries of the same menu level are compared with each
// other; the order between different submenus has no effect.
struct Builder {
    std::vector<MenuEntry> v;
    void item(const QString& menu, const QString& path, const char* name, const char* caption, const char* key = "",
              const QString& right = {}, Refusal refusal = Refusal::None) {
        v.push_back({menu, path, QString::fromLatin1(name), U(caption), K(key), right, refusal, false, false});
    }
    void sub(const QString& path, const char* name, const QString& caption) {
        v.push_back({kPopup, path, QString::fromLatin1(name), caption, {}, {}, Refusal::None, false, true});
    }
    // Hidden entries carry the pop-up's name and an empty path like its top-level items, so code
    // that lists the visible menu has to test the flag.
    void hidden(const char* name, const QString& caption, const QKeySequence& key) {
        v.push_back({kPopup, {}, QString::fromLatin1(name), caption, key, {}, Refusal::None, true, false});
    }
    // A report template group's submenu and its items.
    void group(const QString& path, const QString& caption, int number, const QString& sub = {},
               const QString& showRight = {}, Refusal showRefusal = Refusal::None, const QString& designRight = {}) {
        const TemplateItems t = templateItems(number, sub);
        // Path of the group's items. With caption C under path P and sub "2", the items go to
        // P/C/2 and the entry, captioned 2, sits at P/C; without a sub the items go to P/C and the
        // entry, captioned C, sits at P. In the first case the submenu P/C is not made here and
        // needs its own sub() call.
        const QString here = path + "/" + caption + (sub.isEmpty() ? QString() : "/" + sub);
        if (!t.entry.isEmpty()) {
            const QString entryCaption = sub.isEmpty() ? caption : sub;
            v.push_back({kPopup, sub.isEmpty() ? path : path + "/" + caption, t.entry, entryCaption, {}, {},
                         Refusal::None, false, true});
        }
        auto add = [&](const QString& name, const QString& cap, const QKeySequence& key, const QString& right,
                       Refusal r) {
            // Not every group has all four items: group 8 has no print and no target name, which
            // leaves Show and Design. An unknown group number has no names at all and adds
            // nothing.
            if (!name.isEmpty()) v.push_back({kPopup, here, name, cap, key, right, r, false, false});
        };
        add(t.print, "Print", t.printKey, {}, Refusal::None);
        add(t.show, "Show", t.showKey, showRight, showRefusal);
        add(t.design, t.designCaption, {}, designRight, designRight.isEmpty() ? Refusal::None : Refusal::Message);
        add(t.target, "Target", {}, {}, Refusal::None);
    }
};

std::vector<MenuEntry> build() {
    Builder b;
    const auto M = Refusal::Message;
    const auto S = Refusal::Silent;
    b.sub({}, "N_ghabz", kGhabz);
    b.sub({}, "N110", kListQR);
    b.sub({}, "FastReport1", kListFR);
    b.sub({}, "N_Gozareshat_SaJam_1", kSarjamQR);
    b.sub({}, "FastReport2", kSarjamFR);
    b.sub({}, "N_Amaliat_Khas", kKhas);

    // Receipts and patient prints.
    b.item(kPopup, kGhabz, "N118", "قبض بیمار 1", "Alt+P");
    b.item(kPopup, kGhabz, "N186", "قبض بیمار دیزاین");
    b.item(kPopup, kGhabz, "N26", "قبض بيمه بيمار", "", kRepeat, S);
    b.item(kPopup, kGhabz, "N34", "قبض كارهاي امروز بيمار همه بخشها", "Alt+A", kRepeat, S);
    // Has the same caption as item N34 just above. The submenu flag keeps the two apart when
    // arrangeIn looks up a submenu's name by its text.
    b.group(kGhabz, U("قبض كارهاي امروز بيمار همه بخشها"), 1, {}, {}, Refusal::None, kEditFr);
    b.item(kPopup, kGhabz, "N119", "قبض كارهاي امروز بيمار همه بخشها 2", "", kRepeat, S);
    b.group(kGhabz, U("قبض کارهای امروز بیمار همه بخشها انتخابی"), 2, {}, {}, Refusal::None, kEditFr);
    b.sub(kGhabz, "N176", U("قبض  همه کارهای بیمار انتخابی"));
    // Groups 3, 4 and 5 appear as 1, 2 and 3: group 4 becomes entry N210 captioned 2, with Show20,
    // Desgin12 and arget23 below it. The caption has to equal the one given to N176 just above,
    // double space included, or the three would hang under a path that no submenu entry has.
    for (int g : {3, 4, 5}) b.group(kGhabz, U("قبض  همه کارهای بیمار انتخابی"), g, QString::number(g - 2));
    b.item(kPopup, kGhabz, "N120", " قبض كارهاي بيمار يك بخش", "Alt+Q", kRepeat, S);
    b.item(kPopup, kGhabz, "N9", "سرجمع کارکرد بخش ها", "", kView, M);
    b.item(kPopup, kGhabz, "N27", "لیست کلی کارها", "", kView, M);
    b.item(kPopup, kGhabz, "N28", "چاپ بر روی پرونده");
    b.item(kPopup, kGhabz, "A51", "چاپ برروی پرونده A5", "Ctrl+P");
    b.group(kGhabz, U("چاپ روی نسخه"), 6);
    b.item(kPopup, kGhabz, "N29", "چاپ توضیحات", "Alt+F12");
    b.item(kPopup, kGhabz, "A52", "قبض A5", "Alt+F11");
    b.item(kPopup, kGhabz, "N5", "ليست درمانهاي بيمار  در محدوده تاريخ");
    b.item(kPopup, kGhabz, "A53", "A5 ليست درمانهاي بيمار در محدوده تاريخ  فاكتور");
    b.item(kPopup, kGhabz, "A41", "A4 ليست درمانهاي بيمار در محدوده تاريخ  فاكتور");
    b.item(kPopup, kGhabz, "N30", "ليست درمانهاي بيمار  در محدوده تاريخ  قبض");
    b.item(kPopup, kGhabz, "N35", "ليست بدهكاري و بستانكاري بيمار به تفكيك پزشك");

    // Printed lists of the listed visits.
    const struct { const char* name; const char* caption; bool guarded; } lists[] = {
        {"N112", "ليست شيفت كاري", true}, {"N22", "ليست شيفت كاري با ماند", true},
        {"N32", "ليست شيفت كاري ساده", true}, {"N42", "لیست شیفت کاری ساده ۱", true},
        {"N52", "ليست شيفت كاري -1", true}, {"N62", "ليست كلي 0", true}, {"N72", "ليست كلي 1", true},
        {"N82", "ليست كلي 2", true}, {"N92", "ليست كلي 3", true}, {"N102", "ليست كلي 4 بيمه", true},
        {"N113", "لیست کلی 4-1بیمه", true}, {"N122", "ليست كلي 4-2", true}, {"N132", "ليست كلي  5", true},
        {"N142", "ليست كلي 6", true}, {"N152", "ليست كلي 2-6", true}, {"N162", "ليست كلي 7", true},
        {"N172", "ليست 8 يارانه و مكمل", true}, {"N182", "ليست  9 حادثه ، نتيجه", false},
        {"N192", "ليست درصد كاركرد پزشك", true}, {"N202", "ليست 10 شركتي", true},
        {"N212", "ليست درصد كاركرد دستيار", true}, {"N222", "ليست درصد كاركرد پزشك براساس بخشها", true},
        {"N231", "ليست درصد كاركرد دستيار بر اساس بخشها", true}, {"N143", "لیست خاص 14", false},
    };
    // Guarded lists need kView and answer with a message without it; N182 and N143 are the two
    // that name no right.
    for (const auto& l : lists)
        b.item(kPopup, kListQR, l.name, l.caption, "", l.guarded ? kView : QString(), l.guarded ? M : Refusal::None);

    b.group(kListFR, U("لیست 1"), 7, {}, kView, M);
    b.group(kListFR, U("لیست 2"), 8, {}, {}, Refusal::None, kEditFr);
    b.group(kListFR, U("لیست 9"), 9, {}, {}, Refusal::None, kEditFr);

    const struct { const char* name; const char* caption; } sums[] = {
        {"N12", "سر جمع به تفكيك پزشك"}, {"N21", "سرجمع به تفكيك پزشك 2"}, {"N31", "سرجمع  به تفكيك تاريخ"},
        {"N41", "سرجمع به تفكيك تاريخ 2"}, {"N51", "سرجمع به تفکیک تاریخ ۳"}, {"N61", "سرجمع به تفكيك ماه"},
        {"N71", "سرجمع گزارش تعدادي به تفكيك پزشك"}, {"N81", " سرجمع به تفکیک کد ارتباط"},
        {"N91", "سرجمع به تفكيك درمان خلاصه"}, {"N101", "سرجمع  و آمار كاركرد به تفكيك درمان"},
        {"N11", "سرجمع  و آمار كاركرد پزشكان به تفكيك درمان"},
        {"N13", "سرجمع و آمار كاركرد پزشكان به تفكيك درمان  خلاصه"},
        {"N14", "سرجمع و آمار كاركرد پزشكان به تفكيك درمان  قبض"}, {"N15", "سرجمع به تفكيك بيمه"},
        {"N16", "سرجمع به تفكيك نوع پرداختي"}, {"N17", "سرجمع به تفكيك بخش"}, {"N18", "سرجمع به تفكيك كاربر"},
        {"N19", "سرجمع به تفكيك بيمار"},
    };
    for (const auto& s : sums) b.item(kPopup, kSarjamQR, s.name, s.caption, "", kView, M);

    // Template summaries.
    b.group(kSarjamFR, U("سرجمع به تفکیک تاریخ"), 10, {}, kView, M);
    b.group(kSarjamFR, U("سرجمع به تفکیک درمان"), 11, {}, kView, M);
    b.group(kSarjamFR, U("سرجمع به تفکیک کد ارتباط"), 12, {}, kView, M, kView);
    b.group(kSarjamFR, U("سرجمع به تفکیک بخش"), 13, {}, kView, M);
    b.group(kSarjamFR, U("سرجمع به تفکیک پزشک"), 14, {}, kView, M);
    b.group(kSarjamFR, U("سرجع به تفکیک پزشک و نوع پرداخت"), 15);
    b.group(kSarjamFR, U("سرجمع به تفکیک بیمه "), 16, {}, kView, M, kView);
    b.group(kSarjamFR, U("سرجمع به تفکیک پزشک  Export"), 17);
    // Repeats the path that group() computed for group 17, so the two export items land in the
    // same submenu, after its Show, Design and Target.
    const QString exportPath = kSarjamFR + "/" + U("سرجمع به تفکیک پزشک  Export");
    b.item(kPopup, exportPath, "ExporttoExecl1", "Export to Execl");
    b.item(kPopup, exportPath, "ExpotToAccess1", "Expot To Access", "", QStringLiteral("admin"), M);
    b.group(kSarjamFR, U("سر جمع به تفکیک کاربر"), 18, {}, kView, M);
    b.group(kSarjamFR, U("سر جمع به تفکیک طبقه درمان"), 19, {}, kView, M);
    b.group(kSarjamFR, U("سرجمع به تفکیک بیمار"), 20, {}, kView, M);
    // Refused silently, whereas the other guarded template summaries show a message.
    b.group(kSarjamFR, U("سرجمع به تفکیک دستیار"), 21, {}, kView, S);
    b.group(kSarjamFR, U("سرجمع به شیفت های کاربر"), 22);
    b.group(kSarjamFR, U("سر جمع به شیفت های دستیار"), 23);
    b.item(kPopup, kSarjamFR, "N130", "سرجمع  بیماران برای یک درمان");
    b.item(kPopup, kSarjamFR, "N135", "سرجمع بیماران برای یک بخش");
    b.group(kSarjamFR, U("سرجمع تعداد درمان و مبالغ در هر روز"), 24);
    b.group(kSarjamFR, U("سرجمع  تاریخ و نوع پرداخت"), 25);
    b.group(kSarjamFR, U("سرجمع نوع پرداخت روکش سند"), 26);
    b.group(kSarjamFR, U("سند اختتامیه"), 27);
    b.group(kSarjamFR, U("سرجمع  بدهکاری و بستانکاری "), 28);

    // Special operations.
    b.item(kPopup, kKhas, "N_Vaght_Dehi", "نوبت دهی", "Alt+V");
    b.item(kPopup, kKhas, "N114", "چاپ مقادير ريالي بر روي نسخه", "Alt+G");
    b.item(kPopup, kKhas, "N23", "كد بيمار", "Alt+Return");
    b.item(kPopup, kKhas, "N33", "انتخاب جهت چاپ در فاكتور", "Alt+S");
    b.item(kPopup, kKhas, "N43", "حذف پارامترهاي نسخه", "Alt+F6", QStringLiteral("ab_del_noskheh"), M);
    b.item(kPopup, kKhas, "N53", "استرداد قبض", "Alt+F7");
    b.item(kPopup, kKhas, "N184", "عودت", "Ctrl+O", QStringLiteral("ab_odati"), M);
    b.item(kPopup, kKhas, "N63", "مصرف انبار", "Alt+M", QStringLiteral("AB_Insert_Anbar"), M);
    b.item(kPopup, kKhas, "N185", "مصرف انبار کلیه رکورد ها");
    b.item(kPopup, kKhas, "N73", "جستجو و گزارش ", "F10", QStringLiteral("AB_Report_darman"), S);
    b.item(kPopup, kKhas, "N83", "نمایش کلیه درمانهای بیمار", "Ctrl+Return");
    b.item(kPopup, kKhas, "N93", "نمایش مشخصات بیمار", "Alt+B");
    b.item(kPopup, kKhas, "N103", "نمایش تصاویر بیمار ", "Alt+T", QStringLiteral("ab_view_image"), M);
    b.item(kPopup, kKhas, "N115", "ورود اطلاعات نسخه", "Alt+N");
    b.item(kPopup, kKhas, "N123", "ذخيره ترتيب فيلد هاي  ليست", "", QStringLiteral("admin"), M);
    b.item(kPopup, kKhas, "N133", "خروجي اكسس سرجمع كاركرد پزشكان", "", QStringLiteral("ab_export_access"), M);
    b.item(kPopup, kKhas, "N144", "خروج به فايل اكسس Access", "", QStringLiteral("ab_export_access"), M);
    b.item(kPopup, kKhas, "N109", "اکسل  کامل  Excel");
    b.item(kPopup, kKhas, "Excel1", "اکسل ساده Excel");
    b.item(kPopup, kKhas, "N1", "بروز کردن توضیحات بیماران از مراجعات", "Ctrl+Shift+B", QStringLiteral("admin"), M);
    b.item(kPopup, kKhas, "N2", "ایجاد فایل اسکریپت اپ دیت", "", QStringLiteral("admin"), M);
    b.item(kPopup, kKhas, "N10", "ثبت دائم", "", QStringLiteral("ab_sabt_daem_darman"), M);
    b.item(kPopup, kKhas, "N20", "برگشت از ثبت دائم", "Ctrl+Alt+B", QStringLiteral("ab_bargasht_sabt_daem_darman"), M);
    b.item(kPopup, kKhas, "N_porsante_1_mah_gozashte", "محاسبه پورسانت یکماه گذشته", "",
           QStringLiteral("ab_mohasebe_porsant"), M);
    b.item(kPopup, kKhas, "N183", "ثبت تخفیف اعتباری", "", QStringLiteral("AB_Insert_Darman"), M);
    b.item(kPopup, kKhas, "N_Save_noskheh_bimeh_salamt_iranian", "ذخیره نسخه در  بیمه سلامت ایرانیان", "Alt+Z");

    // The top level after the submenus, and the items that live only for their keys.
    b.item(kPopup, {}, "N116", "انتخاب گزارش جهت چاپ");
    // The entries from here to N8 have a key but no place in a menu. They still take a rank, and
    // entry() finds them by name like the rest.
    b.hidden("N_add", U("اضافه"), QKeySequence(Qt::Key_F5));
    b.hidden("N_Del", U("حذف"), QKeySequence(Qt::Key_F6));
    b.hidden("N_Edit", U("ويرايش"), QKeySequence(Qt::Key_F7));
    b.hidden("N_Save", U("ذخيره"), QKeySequence(Qt::Key_F8));
    b.hidden("N_Cancel", U("لغو"), QKeySequence(Qt::Key_F9));
    b.hidden("N6", U("تعرف كليدهاي ميانبر جهت پذيرش سريع"), QKeySequence(Qt::CTRL | Qt::Key_0));
    // Digit keys have consecutive codes in Qt, so i = 3 gives N_Ghabz_3 on Ctrl+3. The Latin-1
    // buffer is a temporary that lives until the call ends, which is long enough because hidden()
    // copies the name into a QString.
    for (int i = 1; i <= 9; ++i)
        b.hidden(QStringLiteral("N_Ghabz_%1").arg(i).toLatin1().constData(), QStringLiteral("قبض %1").arg(i),
                 QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + i)));
    for (int i = 1; i <= 12; ++i) {
        // For i = 1 this gives code 11, name N111 and Ctrl+F1; for i = 12, code 22, name N221 and
        // Ctrl+F12. The generated names all end in 1 and fall between written-out ones such as
        // N112 and N122, so a new entry must not reuse one of them.
        const int code = 10 + i;
        b.hidden(QStringLiteral("N%1").arg(100 + i * 10 + 1).toLatin1().constData(),
                 code == 14 ? U("قبض14 ") : QStringLiteral("قبض %1").arg(code),
                 QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_F1 + i - 1)));
    }
    b.hidden("N8", U("تعريف ويزيت پزشكان جهت پذيرش سريع"), QKeySequence(Qt::ALT | Qt::Key_0));

    // The description box's tooth marks.
    b.item(kTooth, {}, "Q1", "___|", "Ctrl+Q");
    b.item(kTooth, {}, "W1", "|___", "Ctrl+W");
    // Ctrl+A and Ctrl+Q also belong to the Print items of template groups 1 and 2 in the main
    // pop-up. Keys are thus not unique across the table, and a search by key has to look at the
    // menu as well.
    b.item(kTooth, {}, "A1", "¨¨¨¨|", "Ctrl+A");
    b.item(kTooth, {}, "S1", "|¨¨¨¨", "Ctrl+S");
    b.item(kTooth, {}, "Universal1", "Universal", "Ctrl+U");

    // The totals panel's special lists.
    b.item(kTotals, {}, "N3", "گزارشات خاص");
    b.item(kTotals, {}, "N_P_Personeli", "پرسنلي");
    b.item(kTotals, {}, "N_P_Pezeshk_Va_Darman", "پزشك و درمان");
    b.item(kTotals, {}, "N4", "پزشك");
    b.item(kTotals, {}, "N_P_Tedad_Az_Mahale_Khedmat", "تعداد از محل كار");
    b.item(kTotals, {}, "N_P_Darman_Va_Mahale_khedmat", "درمان  و محل كار");
    b.item(kTotals, {}, "N_P_Darmanha", "درمانها");
    b.item(kTotals, {}, "N_P_Darmanha_Ba_Tavalod", "درمانها با تاريخ تولد");
    b.item(kTotals, {}, "N_P_Darman_Mahal_Pezeshk", "محل كار ، درمان و پزشك");
    b.item(kTotals, {}, "N7", "محل كار");

    // The bulk operations on the listed visits.
    b.item(kChangeAll, {}, "n_Edit_all_r_bes", "اصلاح کلیه پرداختی ها", "", QStringLiteral("admin"), S);
    // The three bulk items are refused silently without admin, while the admin items of the main
    // pop-up answer with a message.
    b.item(kChangeAll, {}, "n_delet_all_record", "حذف کلیه رکوردها", "", QStringLiteral("admin"), S);
    b.item(kChangeAll, {}, "N_Delete_Marke_Record", "حذف رکوردهای  انتخابی", "", QStringLiteral("admin"), S);
    return b.v;
}

}  // namespace

// Component names by group number. They follow no pattern that could be computed (group 10 has
// show4, group 14 show5, group 16 sh1), so each is spelled out. The spelling has to match the
// object names of the built actions, because arrangeIn sorts on those.
TemplateItems templateItems(int group, const QString& sub) {
    const QKeySequence none;
    switch (group) {
    case 1: return {"N125", "Print2", "Show10", "Design11", "arget12", "Design", QKeySequence(Qt::CTRL | Qt::Key_A), none};
    case 2: return {"N145", "Print3", "Show13", "Desgin5", "arget15", "Desgin", QKeySequence(Qt::CTRL | Qt::Key_Q), none};
    case 3: return {"N177", {}, "Show19", "Desgin11", "arget22", "Desgin", none, QKeySequence(Qt::ALT | Qt::Key_X)};
    case 4: return {"N210", {}, "Show20", "Desgin12", "arget23", "Desgin", none, none};
    case 5: return {"N310", {}, "Show21", "Desgin13", "arget24", "Desgin", none, none};
    case 6: return {"N95", "Print1", "Show7", "Desgin2", "arget9", "Desgin", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P), none};
    // From this group on the lists stop at the target name; the omitted fields keep their
    // defaults, the caption Design and no keys.
    case 7: return {"N_FR_List_1", {}, "N_FR_List1_Show", "N_FR_List_1_Design", "aget1"};
    case 8: return {"N24", {}, "Show1", "Design2", {}};
    case 9: return {"N_List_9_FR", {}, "Show_List_9_FR", "Design_List_9_FR", {}};
    case 10: return {"N58", {}, "show4", "Design1", "arget2"};
    case 11: return {"N117", {}, "Show2", "Design3", "arget1"};
    case 12: return {"N156", {}, "Show16", "Desgin8", "arget18"};
    case 13: return {"N25", {}, "Show3", "Design4", "arget3"};
    case 14: return {"N68", {}, "show5", "Design5", "arget4"};
    case 15: return {"N_Sarjame_pezeshk_pardakht", {}, "Show22", "Desgin14", "arget25"};
    case 16: return {"N160", {}, "sh1", "Design12", "arget19"};
    case 17: return {"Export1", {}, "Show9", "Design10", "arget11"};
    case 18: return {"N74", {}, "Show6", "Design6", "arget5"};
    case 19: return {"N78", {}, "sarjam_be_tafkik_darman", "Desgin1", "arget6"};
    case 20: return {"N_Sarjam_be_tafkik_bimar", {}, "Show8", "Design9", "arget10"};
    case 21: return {"svllu1", {}, "Show11", "Desgin3", "arget13"};
    case 22: return {"N85", {}, "sarjam_shift_users", "Design7", "arget7"};
    case 23: return {"N86", {}, "Sarjame_shift_dastyar", "Design8", "arget8"};
    case 24: return {"N170", {}, "Show18", "Desgin10", "arget21"};
    case 25: return {"N137", {}, "show12", "Desgin4", "arget14"};
    case 26: return {"N166", {}, "show17", "Desgin9", "arget20"};
    case 27: return {"N146", {}, "Show14", "Desgin6", "arget16"};
    case 28: return {"N150", {}, "Show15", "Desgin7", "arget17"};
    default: break;
    }
    Q_UNUSED(sub);
    return {};
}

// Built on the first call and not changed afterwards, so references to it and pointers from
// entry() stay valid while the program runs. build() reads the QString constants above; a static
// object in another source file must not call this from its constructor, since those constants may
// not exist yet.
const std::vector<MenuEntry>& menuTree() {
    static const std::vector<MenuEntry> all = build();
    return all;
}

// Searches the table from the front and returns the first exact match, or null for a name it does
// not hold, so callers have to test the result.
const MenuEntry* entry(const QString& name) {
    for (const MenuEntry& e : menuTree())
        if (e.name == name) return &e;
    return nullptr;
}

namespace {

// Works from the bottom up: each submenu is named and arranged before its own level is sorted.
// path holds the captions above this menu, joined as in Builder::group, and is empty at the root.
void arrangeIn(QMenu& menu, const QString& path) {
    // Name to rank, computed at the first call and kept. A name used twice would get its later
    // rank here while entry() returned the earlier entry, so names have to be unique over all
    // menus.
    static const QHash<QString, int> position = [] {
        QHash<QString, int> p;
        int i = 0;
        for (const MenuEntry& e : menuTree()) p.insert(e.name, i++);
        return p;
    }();
    QList<QAction*> actions;
    for (QAction* a : menu.actions()) {
        if (a->isSeparator()) continue;   // the tree's order replaces the grouping lines
        if (a->menu()) {
            // A submenu made by its caption takes its component name from the tree.
            if (a->objectName().isEmpty())
                for (const MenuEntry& e : menuTree())
                    if (e.submenu && e.path == path && e.caption == a->text()) {
                        // Needed before the sort, which knows only names: a submenu left without
                        // one would sink to the end. Comparing the path as well keeps equal
                        // captions in different places apart.
                        a->setObjectName(e.name);
                        break;
                    }
            arrangeIn(*a->menu(), path.isEmpty() ? a->text() : path + "/" + a->text());
        }
        actions << a;
    }
    // A name not in the table gets the table's size, one past the last rank. All such actions tie,
    // and the stable sort leaves ties in the order they had.
    auto rank = [&](QAction* a) { return position.value(a->objectName(), int(position.size())); };
    std::stable_sort(actions.begin(), actions.end(), [&](QAction* x, QAction* y) { return rank(x) < rank(y); });
    // removeAction only detaches an action, while QMenu::clear() would delete those the menu owns
    // and no other widget shows. actions() returns a copy of the list, so removing inside the loop
    // does not disturb it. Separators go too and are not added back.
    for (QAction* a : menu.actions()) menu.removeAction(a);
    menu.addActions(actions);
}

}  // namespace

void arrange(QMenu& menu) { arrangeIn(menu, {}); }

}  // namespace clinic::reception::menutree
