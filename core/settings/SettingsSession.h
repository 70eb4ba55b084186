#pragma once
// The settings rows as the settings window edits them: read once when the window opens,
// changed in memory, and saved column by column. Only the columns that changed are
// written, so two administrators editing different settings keep each other's work; a
// column that another workstation saved since this window read it is not overwritten:
// the save is refused and the rows are read again.
#include "core/db/Database.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>

namespace clinic {
struct AppState;
}

namespace clinic::settingswindow {

struct SaveResult {
    bool saved = false;          // something was written
    QStringList conflicts;       // "table.column" changed elsewhere; nothing was written then
    bool refused() const { return !conflicts.isEmpty(); }
};

// The message of a refused save: names the settings another workstation changed.
QString conflictMessage(const QStringList& conflicts);

class SettingsSession {
public:
    explicit SettingsSession(Database& db);

    // Reads the rows of setting, settinga and settingb (each must have its one row).
    void load();

    QVariant value(const QString& table, const QString& column) const;
    // Records a change; setting a column back to what was read drops the change.
    void setValue(const QString& table, const QString& column, const QVariant& v);
    // The window's own commands (chosen pictures, account pickers) put the row into editing
    // themselves: their value is taken whatever the lock of the setting row.
    void putValue(const QString& table, const QString& column, const QVariant& v);
    QStringList changedColumns(const QString& table) const;
    bool hasChanges() const;

    // The `setting` row starts locked; the window unlocks it for its whole life and turns
    // on Program_Edit_Setting until the next login.
    bool settingUnlocked() const { return m_unlocked; }
    void unlockSetting(AppState& state);

    // Writes the changed columns of all three rows in one transaction. `setting` also gets
    // Last_Edit_Time from the clock when any of its columns changed. On a conflict nothing
    // is written and the rows are read again (the conflicting edits are dropped, the
    // others kept for the next save).
    SaveResult save();

    // What closing the window does: save, then reset the first weekday of the year to be
    // generated (8: not chosen), so every calendar generation needs a fresh choice.
    SaveResult saveOnClose();

private:
    QString key(const QString& table, const QString& column) const;
    QVariant bindable(const QString& table, const QString& column, const QVariant& v) const;
    static QString comparable(const QVariant& v);

    Database& m_db;
    QHash<QString, QVariantMap> m_original;   // table -> lower-case column -> value read
    QHash<QString, QVariantMap> m_edits;      // table -> lower-case column -> new value
    QHash<QString, QHash<QString, QString>> m_realNames;  // table -> lower -> column as named
    bool m_unlocked = false;
};

}  // namespace clinic::settingswindow
