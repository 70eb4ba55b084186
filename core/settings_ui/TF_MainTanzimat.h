#pragma once
// The display settings: which fields the admission window shows and which menus the main
// window offers, bound to the settings window's own `setting` row (and so to its lock).
#include <QDialog>

namespace clinic {
class Database;
}

namespace clinic::settingswindow {

class SettingsSession;
class SettingsPage;

class TF_MainTanzimat : public QDialog {
    Q_OBJECT
public:
    TF_MainTanzimat(Database& db, SettingsSession& session, QWidget* parent = nullptr);

private:
    SettingsPage* m_fields = nullptr;
    SettingsPage* m_menus = nullptr;
};

}  // namespace clinic::settingswindow
