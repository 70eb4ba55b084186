#pragma once
// The settings columns that the settings window edits: table, column, kind, page and
// caption, with each column's type and default for the schema. One list drives both the
// columns of the settings tables and the controls of the window's pages.
#include <QString>
#include <QStringList>
#include <vector>

namespace clinic::settingswindow {

enum class FieldKind {
    Flag,        // check box of a 0/1 column
    Integer,
    Money,
    Text,        // one line of at most `width` characters
    Memo,        // several lines
    Time,        // "HH:MM"
    Date,        // "yyyy/mm/dd"
    Choice,      // radio group of `choices`, stored as the chosen index
    Weekday,     // a weekday code chosen by its name from table week
    ReadOnly,    // shown, set elsewhere (account pickers, passwords)
    Secret,      // a password typed here; kept encrypted, shown masked
    Protected,   // an account value kept encrypted at rest, shown in clear here
};

// Pages of the settings window that hold settings controls, by their tab captions.
namespace pages {
inline const QString Address = QStringLiteral("آدرس ");
inline const QString Appointments = QStringLiteral("وقت دهي");
inline const QString Warehouse = QStringLiteral("  انبار  ");
inline const QString Accounts = QStringLiteral("حسابداري");
inline const QString Sms = QStringLiteral("[ SMS ]");
inline const QString Email = QStringLiteral("[ Email ]");
inline const QString Discount = QStringLiteral("Takhfif Etebari");
}  // namespace pages

struct SettingField {
    QString table;       // setting, settinga or settingb
    QString column;
    FieldKind kind = FieldKind::Flag;
    QString page;
    QString caption;     // label or check-box text; empty: the column name
    QString hint;        // tool tip
    int width = 0;       // texts
    QString defaultSql;  // column default
    QStringList choices; // Choice: captions of the values 0, 1, 2, ...
    QString groupCaption;  // Choice: the radio group's title
    int displayGroup = 0;  // 1: admission fields, 2: menus (the display-settings dialog)

    QString ddl() const;
};

const std::vector<SettingField>& settingFields();
// A time of day the scheduler compares with the clock's "HH:MM" (the forced exits, the sending
// windows, the mail's day start): kept in Latin digits, whatever digits were typed.
bool isClockSetting(const SettingField& f);
// A text setting that holds digits others read as a number or compare with stored numbers: the
// clock settings, the managers' mobile (which the message queue's mobile rule checks), the mail
// server's port and the income posting's detail code. Kept in Latin digits, whatever digits
// were typed.
bool keptInLatinDigits(const SettingField& f);
const SettingField* findField(const QString& table, const QString& column);

// The settings tables this window edits, in the order they are saved.
const QStringList& editedTables();

}  // namespace clinic::settingswindow
