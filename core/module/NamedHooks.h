#pragma once
// Routines that one subsystem calls and another provides, reached by the routine's name:
// the scheduler and the main window call message generators, senders, e-mail and
// posting routines that live in subsystems the core must not link to. A name nobody has
// registered yet is a no-op (callHook returns an invalid value and `found` false), so the
// order and timing of the callers hold while the subsystems arrive one by one.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace clinic {

class Database;
struct AppState;

namespace modules {

using NamedHook = std::function<QVariant(AppState&, const QVariantList& args)>;

void setHook(const QString& name, NamedHook hook);
bool hasHook(const QString& name);
// Runs the routine registered under `name`; found (when given) says whether one was.
QVariant callHook(const QString& name, AppState& state, const QVariantList& args = {}, bool* found = nullptr);
void clearHooks();   // tests

// Runs the routine on the caller's connection: a desk above answers a desk below from the same
// connection, so inside the caller's transaction and on its thread. The routine sees `state`
// with that connection as its db.
QVariant callHookOn(Database& db, const AppState& state, const QString& name, const QVariantList& args = {},
                    bool* found = nullptr);
// The same for a reader that has only the connection at hand (a state without a login).
QVariant callHookOn(Database& db, const QString& name, const QVariantList& args = {}, bool* found = nullptr);

}  // namespace modules
}  // namespace clinic
