#pragma once
// The two account pickers of the settings window: the income heading and sub-heading of the
// automatic posting of the day's income, and the party account of the pharmacy's automatic
// consumption issue. The pickers belong to the accounts desk and are opened by name; they
// hand their choice back in the program state. A picker closed without a choice hands back
// nothing, and then nothing changes.
#include <QString>

class QWidget;

namespace clinic {
struct AppState;
}

namespace clinic::settingswindow {

class SettingsSession;

namespace pickers {
inline const QString IncomeHeadingWindow = QStringLiteral("TF_Babat_item");
inline const QString PartyAccountWindow = QStringLiteral("TF_Moshtari_Kholase");
// The heading picker hands back in AppState::headings, the party picker Code_Tafzil_Entekhabi.
}  // namespace pickers

// "بابت و زير گروه بابت :": Code_Babat_Daramad and Code_Babat_Item_Daramad of the setting
// row take the chosen heading and sub-heading (saved when the window closes). True when a
// heading was chosen.
bool pickIncomeHeading(AppState& state, SettingsSession& session, QWidget* parent);

// "تفضيل مصرف :": Code_Tafzil_Masraf_Daro takes the chosen party account.
bool pickConsumptionAccount(AppState& state, SettingsSession& session, QWidget* parent);

}  // namespace clinic::settingswindow
