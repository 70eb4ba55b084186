#pragma once
// The administrator's settings window: the settings rows (setting, settinga, settingb),
// the lookup tables, and the calendar of appointments. Settings are saved when the
// window closes, column by column (SettingsSession); lookup rows are saved row by row.
#include "core/db/Database.h"
#include "core/settings/SettingsSession.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace clinic {
struct AppState;
}

namespace clinic::settingswindow {

class CalendarTab;
class LookupGridPanel;
class PrintPicturesTab;
class SettingsPage;
class WipesTab;

class TF_Tanzimat : public QDialog {
    Q_OBJECT
public:
    TF_Tanzimat(AppState& state, Database& db, QWidget* parent = nullptr);
    ~TF_Tanzimat() override;

    // Status texts of the closing steps go here (the main window's status line).
    void setTaskSink(std::function<void(const QString&)> sink) { m_task = std::move(sink); }

    SettingsSession& session() { return m_session; }
    LookupGridPanel* lookupPanel(const QString& table) const { return m_panels.value(table.toLower()); }
    SettingsPage* settingsPage(const QString& page) const { return m_pages.value(page); }
    CalendarTab* calendarTab() const { return m_calendar; }
    bool doctorsChanged() const { return m_doctorsChanged; }

    // Double click on DBT_Last_Edit_Time.
    void unlockSettingRow();
    // The closing steps; false when the save was refused (the window then stays open).
    bool saveAndClose();
    // The searches of the doctors', insurers' and assistants' lists.
    void searchDoctors();
    void searchInsurers();
    void searchAssistants();
    void deactivateDoctor();
    // "SMS Password" / "Pass Sender ": a new account password, typed twice, stored
    // encrypted and saved at once; nothing happens while the setting row is locked.
    void changeStoredPassword(const QString& column);
    // "انتخاب و ذخيره تصوير": the current doctor's picture, replaced once a file is chosen.
    void chooseDoctorPicture();
    // "بابت و زير گروه بابت :" and "تفضيل مصرف :": the accounts' pickers.
    void pickIncomeHeading();
    void pickConsumptionAccount();

    PrintPicturesTab* printPicturesTab() const { return m_printPictures; }
    WipesTab* wipesTab() const { return m_wipes; }

    QTabWidget* PageControl = nullptr;
    QLabel* DBT_Last_Edit_Time = nullptr;
    QLabel* m_lastEditCaption = nullptr;
    QLineEdit* E_Search_Name_Pezeshk = nullptr;
    QLineEdit* E_Search_Code_Pezeshk = nullptr;
    QLineEdit* E_Search_Name_Bimeh = nullptr;
    QLineEdit* E_Search_Name_dastyar = nullptr;
    QPushButton* BB_DeActive_Pezeshk = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* lookupTab(const QStringList& tables, QWidget* extra = nullptr);
    LookupGridPanel* addPanel(const QString& table, QWidget* parent);
    QWidget* doctorsTab();
    QWidget* departmentsTab();
    QWidget* insurersTab();
    QWidget* settingsTab(const QString& page, QWidget* top = nullptr, const QStringList& tables = {});
    void refreshSettings();
    QWidget* passwordButton(const QString& caption, const QString& objectName, const QString& column);
    QWidget* commandBar(const QString& caption, const QString& objectName, std::function<void()> command);
    void showLastEditTime();
    void task(const QString& text);
    void showDoctor();

    AppState& m_state;
    Database& m_db;
    SettingsSession m_session;
    QHash<QString, LookupGridPanel*> m_panels;
    QHash<QString, SettingsPage*> m_pages;
    CalendarTab* m_calendar = nullptr;
    PrintPicturesTab* m_printPictures = nullptr;
    WipesTab* m_wipes = nullptr;
    QLabel* m_doctorCode = nullptr;
    QLabel* m_doctorName = nullptr;
    QLabel* m_doctorMobile = nullptr;
    QLabel* m_insurerName = nullptr;
    bool m_doctorsChanged = false;
    bool m_closing = false;
    std::function<void(const QString&)> m_task;
};

// Registers the menu entry of the settings window.
void registerSettingsWindow();

}  // namespace clinic::settingswindow
