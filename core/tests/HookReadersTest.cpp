/*
 * Checks the splitting of code lists into slices for SQL, and the calling of a named hook on a
 * chosen connection. The first test feeds lists through forEachCodeSlice and gathers what each
 * call receives; the second registers a hook that records the connection and user it was given.
 * The Database objects there are only compared by address, and the test runs no query on them.
 */
#include "core/db/CodeSlices.h"
#include "core/db/Database.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace clinic;

namespace {

// A set of codes goes out in IN lists of at most 500, each code once, and the placeholders
// always match the values bound.
TEST(CodeSlicesTest, EachCodeOnceInSlicesTheEnginesAccept) {
    QList<qint64> many;
    for (qint64 c = 1; c <= 1200; ++c) many << c << c;   // each twice
    // Zero counts as a code like the others, so the 2401 entries hold 1201 distinct codes, which
    // makes slices of 500, 500 and 201.
    many << 0;
    const struct {
        const char* name;
        QList<qint64> codes;
        QList<int> sizes;
    } cases[] = {
        {"none", {}, {}},
        {"a few, repeated", {7, 3, 7, 0, 3, 0}, {3}},
        {"exactly one slice", [] { QList<qint64> l; for (qint64 c = 1; c <= 500; ++c) l << c; return l; }(), {500}},
        {"many", many, {500, 500, 201}},
    };
    for (const auto& c : cases) {
        QList<int> sizes;
        QList<qint64> seen;
        forEachCodeSlice(c.codes, [&](const QString& marks, const QVariantList& values) {
            sizes << int(values.size());
            EXPECT_EQ(marks.count('?'), values.size()) << c.name;
            for (const QVariant& v : values) seen << v.toLongLong();
        });
        // For the empty list this also shows that the callback never ran.
        EXPECT_EQ(sizes, c.sizes) << c.name;
        QSet<qint64> expected(c.codes.begin(), c.codes.end());
        EXPECT_EQ(QSet<qint64>(seen.begin(), seen.end()), expected) << c.name;
        EXPECT_EQ(seen.size(), expected.size()) << c.name << ": a code went out twice";
    }
    EXPECT_EQ(codesFrom(codesArgument({4, 2})), (QList<qint64>{4, 2}));
}

// A desk above answers on the asking connection, with the asker's login, and the asker's own
// state keeps its connection.
TEST(CodeSlicesTest, AHookAskedOnAConnectionReadsThatConnection) {
    Database main, second;
    AppState state;
    state.db = &main;
    state.Program_Code_User = 9;
    Database* seenDb = nullptr;
    qint64 seenUser = -1;
    modules::setHook("Test_Reader", [&](AppState& s, const QVariantList& a) -> QVariant {
        seenDb = s.db;
        seenUser = s.Program_Code_User;
        return a.value(0).toInt() * 2;
    });
    bool found = false;
    EXPECT_EQ(modules::callHookOn(second, state, "Test_Reader", {21}, &found).toInt(), 42);
    EXPECT_TRUE(found);
    EXPECT_EQ(seenDb, &second);
    EXPECT_EQ(seenUser, 9);
    EXPECT_EQ(state.db, &main);
    modules::callHookOn(main, "Test_Reader", {1});
    EXPECT_EQ(seenDb, &main);
    EXPECT_EQ(seenUser, 0) << "no login without a state";
    // The hook holds references to this test's locals, so it must be gone before they are.
    modules::setHook("Test_Reader", {});
    // found is still true from the earlier call, so the check below needs this call to write
    // false.
    EXPECT_FALSE(modules::callHookOn(main, "Test_Reader", {1}, &found).isValid());
    EXPECT_FALSE(found);
}

}  // namespace
