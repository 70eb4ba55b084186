/*
 * Checks what happens around program start and when an error surfaces: the messages given for a
 * suspicious clock, the repair of a typed working date, and the reaction ErrorHandler picks for
 * each kind of error. The startup checks are plain calls on fixed inputs. The handler tests build
 * an ErrorHandler over an AppState and a set of recording callbacks, pass it an exception, then
 * look at which callbacks ran. Some also read the log file back from a temporary home directory.
 */
#include "core/app/StartupGuards.h"
#include "core/db/Database.h"
#include "core/errors/ErrorHandler.h"
#include "core/money/Money.h"
#include "core/state/AppState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;

// The pause ends exactly at 00:02:00, since 00:01:59 still gives a message. The two messages for
// 2020-05-31 23:59 come from the date alone, as the same time of day in 2026 gives none.
TEST(StartupGuards, MidnightPauseAndWrongClock) {
    struct Case { const char* moment; int messages; };
    const Case cases[] = {
        {"2026-12-14 00:00:10", 1}, {"2026-12-14 00:01:59", 1}, {"2026-12-14 00:02:00", 0},
        {"2026-12-14 23:59:00", 0}, {"2020-05-31 23:59:00", 2}, {"2020-06-01 00:05:00", 0},
    };
    for (const Case& c : cases) {
        const auto m = startup::clockGuardMessages(QDateTime::fromString(c.moment, "yyyy-MM-dd HH:mm:ss"));
        EXPECT_EQ(m.size(), c.messages) << c.moment;
    }
    // first() needs a non-empty list, which holds because 00:01 lies inside the pause; the text
    // names the first minute that passes.
    EXPECT_TRUE(startup::clockGuardMessages(QDateTime::fromString("2026-01-01 00:01:00", "yyyy-MM-dd HH:mm:ss"))
                    .first().contains("Time 00:02"));
}

// A nine-character date with a one-digit day gets its zero, and a full ten-character date comes
// back unchanged.
TEST(StartupGuards, WorkingDateGetsItsMissingZero) {
    EXPECT_EQ(startup::normaliseWorkingDate("1400/11/7"), "1400/11/07");
    EXPECT_EQ(startup::normaliseWorkingDate("1400/11/07"), "1400/11/07");
    EXPECT_EQ(startup::normaliseWorkingDate("1400/1/7"), "1400/1/7");   // eight characters stay
}

namespace {
// The callbacks capture this, so a Recorder must stay in place and outlive the handler that holds
// them.
struct Recorder {
    QStringList errors, messages;
    int restarts = 0, reloads = 0;
    bool showSetting = false;
    // showSetting is read when the handler asks, not when it is built, so a test can flip it
    // between two handle() calls.
    ErrorHandler::Actions actions() {
        return {[this](const QString&, const QString& t) { errors << t; },
                [this](const QString& t) { messages << t; },
                [this] { ++restarts; },
                [this] { ++reloads; },
                [this] { return showSetting; }};
    }
};
}  // namespace

class ErrorHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("CLINIC_HOME", home.path().toUtf8()); }
    // A log that cannot be opened reads as empty text, so a contains() check fails plainly.
    QString log() {
        QFile f(home.path() + "/Debug/errors.log");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir home;
    AppState state;
    Recorder r;
};

TEST_F(ErrorHandlerTest, LostConnectionRestartsOnceAndIsLogged) {
    ErrorHandler h(state, r.actions());
    h.handle(DbError("server closed the connection", "SELECT 1", true));
    EXPECT_EQ(r.restarts, 1);
    EXPECT_EQ(r.messages, QStringList{ErrorHandler::connectionLostText()});
    EXPECT_TRUE(log().contains("server closed the connection"));
    EXPECT_EQ(h.guard(), 0);
}

// The same lost connection as in the test above, but debug mode outranks the restart.
TEST_F(ErrorHandlerTest, DebugShowsRawErrorAndNeverRestarts) {
    state.Program_Debug = true;
    ErrorHandler h(state, r.actions());
    h.handle(DbError("server closed the connection", {}, true));
    EXPECT_EQ(r.restarts, 0);
    EXPECT_EQ(r.errors.size(), 1);
}

TEST_F(ErrorHandlerTest, StaleRowReloadsInsteadOfRestarting) {
    r.showSetting = true;
    ErrorHandler h(state, r.actions());
    h.handle(StaleRowError("row changed"));
    EXPECT_EQ(r.restarts, 0);
    EXPECT_EQ(r.reloads, 1);
    EXPECT_EQ(r.messages, QStringList{ErrorHandler::staleRowText()});
}

TEST_F(ErrorHandlerTest, BusyDatabaseIsToldWhateverTheSetting) {
    // Another workstation writing is no fault: never a restart, never the "see Debug" text.
    for (bool setting : {false, true}) {
        r.showSetting = setting;
        // The recorder lives through both passes; without clearing, the second would compare two
        // messages with one.
        r.messages.clear();
        ErrorHandler h(state, r.actions());
        h.handle(BusyError(BusyError::text(), "BEGIN IMMEDIATE"));
        EXPECT_EQ(r.restarts, 0);
        EXPECT_TRUE(r.errors.isEmpty());
        EXPECT_EQ(r.messages, QStringList{ErrorHandler::busyText()});
    }
}

TEST_F(ErrorHandlerTest, OtherErrorsFollowTheSettingButAreAlwaysLogged) {
    ErrorHandler h(state, r.actions());
    h.handle(std::runtime_error("no such column: x"));
    EXPECT_TRUE(r.errors.isEmpty());
    EXPECT_EQ(r.messages, QStringList{ErrorHandler::operationFailedText()});
    r.showSetting = true;
    h.handle(std::runtime_error("no such column: y"));
    EXPECT_EQ(r.errors.size(), 1);
    EXPECT_TRUE(log().contains("no such column: x"));
    EXPECT_TRUE(log().contains("no such column: y"));
}

TEST_F(ErrorHandlerTest, RefusedInputShowsItsOwnMessageWhateverTheSetting) {
    // Not "operation failed, see Debug": the user must learn what to correct.
    for (bool setting : {false, true}) {
        r.messages.clear();
        r.showSetting = setting;
        ErrorHandler h(state, r.actions());
        h.handle(MoneyError(Money::tooLargeText()));
        EXPECT_EQ(r.messages, QStringList{Money::tooLargeText()});
        EXPECT_TRUE(r.errors.isEmpty());
        // Both counters only grow, so a zero sum means neither callback ran.
        EXPECT_EQ(r.restarts + r.reloads, 0);
    }
    EXPECT_EQ(ErrorHandler::classify(InputError("x")), ErrorHandler::Kind::BadInput);
}
