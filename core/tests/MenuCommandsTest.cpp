/*
 * Checks the menu commands without a main window: the catalog's consistency, which commands are
 * available, how refusals are worded, and what reaches AppState around an opening. The host's
 * callbacks write messages and openings to two lists, which the tests compare after running a
 * command by name. onOpen plays the user: it runs while a window is being opened and may read or
 * fill the state. Registrations and hooks are shared beyond the fixture, so they are cleared
 * around each test.
 */
#include "core/app/MenuCatalog.h"
#include "core/app/MenuCommands.h"
#include "core/auth/NoRight.h"
#include "core/module/NamedHooks.h"
#include "core/module/Registry.h"
#include "core/state/AppState.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace clinic;
using menucatalog::Opening;

class MenuCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        modules::clearMenuEntries();
        modules::clearHooks();
        host.message = [this](const QString& t) { messages << t; };
        host.openWindow = [this](const QString& cls, Opening how, const QString& flag) {
            // An opening is recorded as the class name plus its manner: "/max" for modal and
            // maximised, "/" and the flag for a single instance, nothing for the others.
            opened << cls + (how == Opening::ModalMaximised ? "/max" : how == Opening::SingleInstance ? "/" + flag : "");
            // Runs inside the opening, so it sees the state just as it was handed over, and the
            // command continues with whatever it writes there.
            if (onOpen) onOpen(cls);
        };
        host.own = [this](const QString& c) { opened << "own:" + c; };
    }
    void TearDown() override {
        modules::clearMenuEntries();
        modules::clearHooks();
    }
    // A new object for each call, so what one command leaves for the next has to pass through the
    // state, the host or the registrations.
    MenuCommands commands() { return MenuCommands(state, host); }
    static void registerWindows(std::initializer_list<const char*> names) {
        // The factories may return null because the host only records the class name and creates
        // no window.
        for (const char* n : names) modules::addWindow(n, [](AppState&, QWidget*) { return nullptr; });
    }

    AppState state;
    CommandHost host;
    QStringList messages, opened;
    std::function<void(const QString&)> onOpen;
};

TEST_F(MenuCommandsTest, CatalogHoldsEachCommandOnceAndButtonsNameRealCommands) {
    QSet<QString> names;
    for (const auto& e : menucatalog::entries()) {
        EXPECT_FALSE(names.contains(e.objectName)) << e.objectName.toStdString();
        names.insert(e.objectName);
        // For this kind of opening the window field holds another command's name instead of a
        // class, so it must be found in the catalog.
        if (e.opening == Opening::As) {
            EXPECT_NE(menucatalog::find(e.window), nullptr) << e.objectName.toStdString();
        }
        if (e.opening == Opening::SingleInstance) {
            EXPECT_TRUE(e.flag.startsWith("Open_F_")) << e.objectName.toStdString();
        }
    }
    // The shortcuts that work while their item or menu is hidden.
    const QPair<const char*, const char*> keys[] = {{"N_Lock_Program", "Alt+."}, {"N_List_Del_Edit", "Ctrl+Shift+Space"},
                                                    {"N_Kardex_Kala_Anbar", "Alt+K"}, {"N_Vorod_Daro", "Alt+V"},
                                                    {"N_Mojodi_Daro", "Alt+M"}, {"N_Tanzimat_Asli_Barname", "Alt+T"},
                                                    {"N_Tarif_karbaran", "Alt+U"}};
    for (const auto& [name, key] : keys) EXPECT_EQ(menucatalog::find(name)->shortcut, QKeySequence(key)) << name;
}

TEST_F(MenuCommandsTest, UnbuiltWindowsAreUnavailableUntilADeskRegisters) {
    struct Case { const char* entry; std::function<void()> enable; };
    const Case cases[] = {
        {"N_Darokhaneh", [] { registerWindows({"TF_Darokhaneh"}); }},
        {"N_Backup", [] { modules::addMenuEntry({menus::Other, "N_Backup", "Backup      ", {}, "AB_BackUp", 1,
                                                 [](AppState&, QWidget*) {}}); }},
        {"SB_Paziresh", [] { registerWindows({"TF_Paziresh"}); }},   // a button follows its command
        {"N_Gozaresh_List_Hesab", [] { registerWindows({"TF_Moshtari_Kholase", "TF_List_Hesab_Moshtari"}); }},
        {"BitBtn1", [] { modules::setHook(menucatalog::LinkProgramBimarHook, [](AppState&, const QVariantList&) { return QVariant(); }); }},
    };
    // The rights are granted beforehand, so a command that does not run here fails for want of its
    // window, entry or hook.
    state.Program_admin = true;
    state.rights["ab_backup"] = 1;
    for (const Case& c : cases) {
        EXPECT_FALSE(commands().available(c.entry)) << c.entry;
        // Checked before the row's own registration: running an unavailable command must fail as
        // well as be reported unavailable.
        EXPECT_FALSE(commands().run(c.entry)) << c.entry;
        c.enable();
        EXPECT_TRUE(commands().available(c.entry)) << c.entry;
    }
    EXPECT_TRUE(messages.isEmpty());   // an unavailable command says nothing
    // These two need no registration at all.
    EXPECT_TRUE(commands().available("Exit1"));
    EXPECT_TRUE(commands().available("N_Lock_Program"));
}

TEST_F(MenuCommandsTest, RefusalsUseTheCommandsOwnTextOrStaySilent) {
    // The windows and entries are registered first, so the refusals below come from missing rights
    // and not from missing windows.
    registerWindows({"TF_Sandogh", "TF_Hesab_Sandogh", "TF_Kala", "TF_Bastari", "TDynamics_Operation_F"});
    modules::addMenuEntry({menus::Settings, "N_Tarif_karbaran", "x", {}, "admin", 1, [](AppState&, QWidget*) {}});
    modules::addMenuEntry({menus::Other, "N_Restore", "x", {}, "AB_Restore", 1, [](AppState&, QWidget*) {}});
    struct Case { const char* entry; QString refusal; };   // empty refusal: silent
    const Case cases[] = {
        {"N_Sandogh_Daryaft_Az_Bimar", {}},
        {"N_Tarif_karbaran", {}},
        {"N_Sandogh_Daryaft_va_Pardakht", QStringLiteral("       عدم مجوز      ")},
        {"N_Tarif_Kala_Anbar", QStringLiteral("عدم مجوز ")},
        {"N_bastari_bimarestan", QStringLiteral(" عدم مجوز ")},
        {"DynamicsOperation1", "No permission ab_run_Dynamics_Operation   "},
        {"N_Restore", QStringLiteral("عدم مجوز بازيابي اطلاعات")},
        {"SB_Restore", QStringLiteral("عدم مجوز بازيابي اطلاعات")},   // the button checks its command's right
    };
    for (const Case& c : cases) {
        messages.clear();
        EXPECT_FALSE(commands().run(c.entry)) << c.entry;
        // The whole list is compared, so a refusal speaks once or not at all; a second message
        // would fail.
        EXPECT_EQ(messages, c.refusal.isEmpty() ? QStringList{} : QStringList{c.refusal}) << c.entry;
    }
    EXPECT_TRUE(opened.isEmpty());
    state.rights["ab_edit_bastari"] = 1;   // any one of the four inpatient rights
    EXPECT_TRUE(commands().run("N_bastari_bimarestan"));
    EXPECT_EQ(opened, QStringList{"TF_Bastari"});
}

// The message window opens for a user who may send or receive messages, with either right
// alone, and is refused to one with neither.
TEST_F(MenuCommandsTest, MessageWindowOpensForTheSendOrTheReceiveRight) {
    registerWindows({"TF_MainTSMS"});
    struct Case { const char* right; bool opens; };
    const Case cases[] = {{nullptr, false}, {"ab_send_sms", true}, {"ab_recive_sms", true}};
    for (const Case& c : cases) {
        // Cleared for each row, or the send right of the second row would still be there when the
        // receive right is tried alone.
        state.rights.clear();
        if (c.right) state.rights[c.right] = 1;
        messages.clear();
        opened.clear();
        EXPECT_EQ(commands().run("N_SMS"), c.opens) << (c.right ? c.right : "none");
        EXPECT_EQ(opened, c.opens ? QStringList{"TF_MainTSMS"} : QStringList{}) << (c.right ? c.right : "none");
        EXPECT_EQ(messages, c.opens ? QStringList{} : QStringList{clinic::noRightText()});
    }
}

TEST_F(MenuCommandsTest, HandOverValuesAreSetBeforeTheWindowOpens) {
    registerWindows({"TF_Anbar", "TF_Bedehkaran", "TF_Bimaran"});
    state.rights["ab_view_anbar"] = 1;
    state.rights["ab_view_hesab"] = 1;
    // A value other than zero, so the 0 expected at the end shows that the command reset it.
    state.Code_Bimar_Entekhabi = 55;
    using Read = qint64 (*)(const AppState&);
    // Lambdas without captures convert to plain function pointers, so each row can name the state
    // field it reads.
    const Read kind = [](const AppState& s) { return qint64(s.warehouse.Code_Noa_Anbar_Jari); };
    const Read side = [](const AppState& s) { return s.accounts.Tag_F_Bedehkaran; };
    struct Case { const char* entry; Read read; qint64 value; };
    const Case cases[] = {
        {"N_Khoroj_Kala_Anbar", kind, 2}, {"N_Pish_Factor_Forosh", kind, 8},
        {"N_Bestankaran", side, 10},      {"N_Bedehkaran", side, 0},
    };
    for (const Case& c : cases) {
        // N_Bedehkaran hands over 0, so a field left at 0 could not show whether it was set.
        // Starting from -1 does.
        state.warehouse.Code_Noa_Anbar_Jari = -1;   // not what any entry hands over
        state.accounts.Tag_F_Bedehkaran = -1;
        qint64 seen = -1;
        // The value is read during the opening. Reading it after run would also pass if it were
        // set too late for the window to use.
        onOpen = [&](const QString&) { seen = c.read(state); };
        ASSERT_TRUE(commands().run(c.entry)) << c.entry;
        EXPECT_EQ(seen, c.value) << c.entry;
    }
    // The callback refers to locals of the loop that no longer exist, so it is dropped before the
    // next command opens a window.
    onOpen = {};
    ASSERT_TRUE(commands().run("SB_Parvandeh"));   // the patients list: no patient handed over
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 0);
}

// Each value the catalog hands over lands in a state field of its name; a name no field has
// is refused and leaves the state as it was.
TEST_F(MenuCommandsTest, EveryCatalogHandOverNamesAStateField) {
    for (const auto& e : menucatalog::entries())
        for (const menucatalog::HandOver& h : e.handOver)
            EXPECT_TRUE(setHandOver(state, h.name, h.value)) << e.objectName.toStdString() << " " << h.name.toStdString();
    // The loop above has written the catalog's values here; the reset gives the refused name a
    // known 0 to leave alone.
    state.accounts = {};
    // One letter too many: names must match in full, not by their beginning.
    EXPECT_FALSE(setHandOver(state, "Tag_F_Bedehkaranx", 10));
    EXPECT_EQ(state.accounts.Tag_F_Bedehkaran, 0);
}

TEST_F(MenuCommandsTest, DebitVoucherOpensTheCreditSideOnlyWhenItAsks) {
    registerWindows({"TF_Bed_Bes"});
    state.rights["ab_hesabdari"] = 1;
    QList<bool> debitSides;
    // Once the user leaves the voucher empty and once fills it. Empty, there is one opening on the
    // debit side; filled, a second follows with the flag false.
    for (bool filled : {false, true}) {
        debitSides.clear();
        onOpen = [&](const QString&) {
            debitSides << state.accounts.Bed_Bes_Bedehkar;
            // The list already holds the current opening, so size 1 means the first one. The
            // second opening fills in nothing.
            if (filled && debitSides.size() == 1) {
                state.accounts.Mablagh_Bed_Bes = Money::whole(25000);
                state.accounts.Shomare_Sanad_Bed_Bes = 12;
                state.accounts.Tarikh_Bed_Bes = "1405/02/10";
            }
        };
        ASSERT_TRUE(commands().run("N_Pardakht_Bedehkar"));
        EXPECT_EQ(debitSides, filled ? (QList<bool>{true, false}) : QList<bool>{true});
    }
}

TEST_F(MenuCommandsTest, PartyStatementNeedsAPartyWithADetailCode) {
    registerWindows({"TF_Moshtari_Kholase", "TF_List_Hesab_Moshtari"});
    state.rights["ab_hesabdari"] = 1;
    struct Case { qint64 party; const char* tafzil; QStringList messages; bool statement; };
    // Three outcomes: no party chosen, party 4 without a detail code, and party 4 with code 1020.
    // The first two give their own message and open no statement.
    const Case cases[] = {
        {0, "", {QStringLiteral(" هيچ حسابي انتخاب نشده است ")}, false},
        {4, "", {QStringLiteral("  اين حساب كد تفضيل ندارد  ")}, false},
        {4, "1020", {}, true},
    };
    for (const Case& c : cases) {
        messages.clear();
        opened.clear();
        onOpen = [&](const QString& cls) {
            // The choice is made in the first window only; the statement window must find it in
            // the state.
            if (cls != "TF_Moshtari_Kholase") return;
            state.Code_Moshtari_Entekhabi = c.party;
            state.accounts.Code_Tafzil_Entekhabi = QString(c.tafzil);
        };
        // Run answers true in all three rows: a message about the choice is not a refusal of the
        // command.
        ASSERT_TRUE(commands().run("N_Gozaresh_List_Hesab"));
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(opened.contains("TF_List_Hesab_Moshtari/max"), c.statement);
    }
}

TEST_F(MenuCommandsTest, RegisteredOpeningWinsAndOwnCommandsReachTheWindow) {
    int opens = 0;
    modules::addMenuEntry({menus::File, "N_Paziresh", "x", {}, "show_paziresh", 1, [&](AppState&, QWidget*) { ++opens; }});
    state.rights["show_paziresh"] = 1;
    // The button leads to the entry registered for its command. The host's openWindow is passed
    // over, which is why the list compared below holds nothing but the lock.
    EXPECT_TRUE(commands().run("SB_Paziresh"));
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(commands().run("BB_Lock_Program"));
    // Has no window to open: it shows its message and still counts as run.
    EXPECT_TRUE(commands().run("N6"));
    EXPECT_EQ(opened, QStringList{"own:lock"});
    EXPECT_EQ(messages, QStringList{QStringLiteral(" بزودي دز حال ساخت .... ")});
}
