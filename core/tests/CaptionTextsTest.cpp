// The captions and hints of rights and settings read as the users of the program know them.
#include "core/auth/RightHints.h"
#include "core/auth/UserColumns.h"
#include "core/settings/SettingsCaptions.h"
#include <gtest/gtest.h>

using namespace clinic;

namespace {

TEST(CaptionTexts, RightsAndSettingsReadAsTheUsersKnowThem) {
    const struct {
        QString shown, expected;
    } cases[] = {
        {users::caption("ab_moshahede_alarm"), QStringLiteral("مشاهده آلارمها")},
        {users::hint("ab_sabt_daem_darman"), QStringLiteral("ثبت دائم(عدم حذف و ويرايش پذيرش)")},
        {users::hint("ab_sabt_daem_darman_after_print"), QStringLiteral("ثبت  دائم اتوماتيك بعد از چاپ")},
        {users::hint("ab_insert_darman"), QString()},
        {settingswindow::defaultCaption("Sabte_Daem_Morajat_Gozashte"), QStringLiteral("ثبت اتوماتيك دائم موارد گذشته")},
        {settingswindow::defaultCaption("sms_cancel_vaght_be_bimar"), QStringLiteral("کنسلی وقت به بیمار")},
        {settingswindow::defaultCaption("sms_cancel_vaght_be_pezeshk"), QStringLiteral("کنسلی وقت به پزشک")},
        {settingswindow::defaultCaption("print_last_darman_ghabz_vaght"),
         QStringLiteral(" آخرين درمان و بدهي در قبض وقت دهي")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected) << c.expected.toStdString();
}

}  // namespace
