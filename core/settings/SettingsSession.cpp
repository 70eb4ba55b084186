#include "core/settings/SettingsSession.h"
#include "core/settings/SettingsFields.h"
#include "core/settings/SettingsCaptions.h"
#include "core/calendar/CalendarYear.h"
#include "core/db/Dialect.h"
#include "core/db/RowVersion.h"
#include "core/money/Money.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/text/NumberInput.h"
#include "core/time/Clock.h"
#include "core/time/ClockTime.h"
#include "core/lookup_tables/LookupStore.h"

#include <QRegularExpression>

namespace clinic::settingswindow {

QString conflictMessage(const QStringList& conflicts) {
    return QStringLiteral(" اين تنظيمات پس از باز شدن پنجره توسط ايستگاه ديگري تغيير كرده است و ذخيره نشد : ") +
           conflicts.join(" , ") +
           QStringLiteral("  \n\r مقادير جديد خوانده شد ، لطفا تغييرات خود را دوباره وارد نمائيد  ");
}

namespace {
// A number setting as typed: the number, or (while it is no number yet, e.g. "-" or "1,")
// the text itself, which the save then refuses by the field's caption.
QVariant typedNumber(const SettingField& f, const QString& text) {
    const QString caption = f.caption.isEmpty() ? f.column : f.caption;
    try {
        if (f.kind == FieldKind::Money) return text::readMoney(text, caption, Money(), f.column).toVariant();
        return QVariant(text::readInteger(text, caption, 0, f.column));
    } catch (const InputError&) {
        return QVariant(text);
    }
}

// A time setting (a forced exit, a sending hour) is compared with the clock as "HH:MM":
// anything else would never come, so it is refused by the field's caption. An empty box
// (the mask's bare ":") is no time at all and stays allowed.
void refuseBadTime(const QString& typed, const QString& caption, const QString& column) {
    const QString t = toLatinDigits(typed).trimmed();
    if (!t.contains(QRegularExpression(QStringLiteral("[0-9]")))) return;
    if (!clocktime::isClockTime(t)) throw InputError(lookups::badTimeMessage(caption.trimmed()), column);
}

// Throws InputError for the first number or time setting holding a text that is no number
// or no time of day.
void refuseUnreadableNumbers(const QHash<QString, QVariantMap>& edits) {
    for (auto t = edits.cbegin(); t != edits.cend(); ++t)
        for (auto it = t.value().cbegin(); it != t.value().cend(); ++it) {
            const SettingField* f = findField(t.key(), it.key());
            if (!f || it.value().typeId() != QMetaType::QString) continue;
            // The box's caption as the window shows it, not the column's name.
            const QString caption = f->caption.isEmpty() ? defaultCaption(f->column) : f->caption;
            if (f->kind == FieldKind::Money) text::readMoney(it.value().toString(), caption, f->column);
            else if (f->kind == FieldKind::Integer || f->kind == FieldKind::Choice || f->kind == FieldKind::Weekday)
                text::readInteger(it.value().toString(), caption, f->column);
            else if (f->kind == FieldKind::Time) refuseBadTime(it.value().toString(), caption, f->column);
        }
}
}  // namespace

SettingsSession::SettingsSession(Database& db) : m_db(db) {}

QString SettingsSession::key(const QString&, const QString& column) const { return column.toLower(); }

void SettingsSession::load() {
    m_original.clear();
    m_realNames.clear();
    for (const QString& table : editedTables()) {
        const Row r = m_db.first("SELECT * FROM " + table);
        QVariantMap values;
        const QSqlRecord& rec = r.record();
        for (int i = 0; i < rec.count(); ++i) {
            values.insert(rec.fieldName(i).toLower(), rec.value(i));
            m_realNames[table].insert(rec.fieldName(i).toLower(), rec.fieldName(i));
        }
        m_original.insert(table, values);
    }
}

QVariant SettingsSession::value(const QString& table, const QString& column) const {
    const QString k = key(table, column);
    const auto e = m_edits.constFind(table);
    if (e != m_edits.cend() && e->contains(k)) return e->value(k);
    return m_original.value(table).value(k);
}

QString SettingsSession::comparable(const QVariant& v) { return rowversion::comparable(v); }

void SettingsSession::setValue(const QString& table, const QString& column, const QVariant& v) {
    // The setting row stays as read until unlocked, the first weekday of the next calendar
    // year included: making a year is the support staff's work, done after the unlock.
    if (table == "setting" && !m_unlocked) return;
    putValue(table, column, v);
}

void SettingsSession::putValue(const QString& table, const QString& column, const QVariant& v) {
    const QString k = key(table, column);
    if (!m_original.value(table).contains(k)) throw DbError("no settings column " + table + "." + column);
    const QVariant bound = bindable(table, column, v);
    if (comparable(bound) == comparable(m_original.value(table).value(k))) m_edits[table].remove(k);
    else m_edits[table].insert(k, bound);
}

QStringList SettingsSession::changedColumns(const QString& table) const {
    QStringList out;
    for (auto it = m_edits.value(table).cbegin(); it != m_edits.value(table).cend(); ++it)
        out << m_realNames.value(table).value(it.key(), it.key());
    return out;
}

bool SettingsSession::hasChanges() const {
    for (const auto& e : m_edits)
        if (!e.isEmpty()) return true;
    return false;
}

void SettingsSession::unlockSetting(AppState& state) {
    m_unlocked = true;
    state.Program_Edit_Setting = true;
}

QVariant SettingsSession::bindable(const QString& table, const QString& column, const QVariant& v) const {
    const SettingField* f = findField(table, column);
    if (!f) return v;
    const QString text = toLatinDigits(v.toString()).trimmed();
    switch (f->kind) {
    case FieldKind::Flag:
        return QVariant(v.typeId() == QMetaType::Bool ? (v.toBool() ? 1 : 0) : (text.toLongLong() != 0 ? 1 : 0));
    case FieldKind::Integer: case FieldKind::Choice: case FieldKind::Weekday:
    case FieldKind::Money:
        return typedNumber(*f, text);
    case FieldKind::Time:
        return QVariant(toLatinDigits(v.toString()));
    default:
        if (keptInLatinDigits(*f)) return QVariant(toLatinDigits(v.toString()));
        return QVariant(v.toString());
    }
}

SaveResult SettingsSession::save() {
    SaveResult result;
    if (!hasChanges()) return result;
    refuseUnreadableNumbers(m_edits);
    {
        Transaction tx(m_db);
        for (const QString& table : editedTables()) {
            const QVariantMap edits = m_edits.value(table);
            if (edits.isEmpty()) continue;
            dialect::lockKey(m_db, "settings:" + table);
            // The row itself is locked too, so no writer of any kind slips in between the
            // comparison below and the write.
            rowversion::lock(m_db, {table, {}, {}, std::nullopt});
            QStringList cols;
            for (auto it = edits.cbegin(); it != edits.cend(); ++it) cols << m_realNames[table].value(it.key(), it.key());
            // What the row holds now for the columns this window changed.
            const Row now = m_db.first("SELECT " + cols.join(", ") + " FROM " + table);
            for (const QString& c : cols)
                if (comparable(now.value(c)) != comparable(m_original.value(table).value(c.toLower())))
                    result.conflicts << table + "." + c;
        }
        if (result.refused()) {
            // Nothing written (the transaction rolls back); the conflicting edits give way to
            // what the other workstation saved.
            for (const QString& tc : result.conflicts) {
                const QString table = tc.section('.', 0, 0), column = tc.section('.', 1);
                m_edits[table].remove(column.toLower());
            }
        } else {
            for (const QString& table : editedTables()) {
                const QVariantMap edits = m_edits.value(table);
                if (edits.isEmpty()) continue;
                // Compared column by column above (two administrators editing different
                // settings keep each other's work); the version moves on for other writers.
                rowversion::Edit e;
                e.row = {table, {}, {}, std::nullopt};
                for (auto it = edits.cbegin(); it != edits.cend(); ++it)
                    e.changes.push_back({m_realNames[table].value(it.key(), it.key()), it.value()});
                const bool onlyFirstWeekday = edits.size() == 1 && edits.contains("code_week");
                if (table == "setting" && m_original.value(table).contains("last_edit_time") && !onlyFirstWeekday)
                    e.stamps.push_back({"Last_Edit_Time", Clock::now()});
                rowversion::update(m_db, e);
            }
            tx.commit();
            result.saved = true;
        }
    }
    if (result.saved) m_edits.clear();
    load();
    return result;
}

SaveResult SettingsSession::saveOnClose() {
    SaveResult r = save();
    if (r.refused()) return r;
    if (m_original.value("setting").contains("code_week")) {
        calendar::clearFirstWeekCode(m_db);
        load();
    }
    return r;
}

}  // namespace clinic::settingswindow
