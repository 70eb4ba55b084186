#pragma once
// The patient registry and patient picker (caption "ليست "): the list with its search
// panel, one patient's record, and the record commands. A thin view over the patients
// domain (PatientStore, PatientSearch, PatientPicker).
#include "patients/PatientPicker.h"
#include "patients/PatientStore.h"
#include "patients/PatientSearch.h"
#include "patients/registry_ui/RegistryMenu.h"
#include "core/grid/ShownList.h"
#include <QDialog>
#include <QKeySequence>
#include <QHash>

class QAction;
class QCheckBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace clinic {
struct AppState;
class LookupCombo;
}  // namespace clinic

namespace clinic::patients {

class PatientListModel;
namespace portrait { class PortraitBox; }
namespace entry { class EntryAids; }
namespace picklists { enum class ListKind; }

class TF_Bimaran : public QDialog {
    Q_OBJECT
public:
    explicit TF_Bimaran(AppState& state, QWidget* parent = nullptr);
    ~TF_Bimaran() override;

    // Commands (buttons, menu items and tests).
    void addPatient();
    void editPatient();
    void savePatient();
    void cancelEdit();
    void deletePatient();
    void runSearch();
    void clearSearch();
    void listDebtors(bool debtors);
    patients::RowState rowState() const { return m_rowState; }
    // Runs a registered tool (pop-up item or button) against the window, as a click does.
    void runRegistryItem(const QString& name);
    // What a registered tool sees of the window now.
    patients::RegistryView registryView();

    // Called when the registry changed patients and the shared patient lookup must reopen.
    static void setLookupRefresher(std::function<void()> refresh);
    // Message boxes go through here so that tests can answer them.
    static void setDialogHooks(std::function<void(const QString&)> inform, std::function<bool(const QString&)> ask);

protected:
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildSearchPanel(QWidget* host);
    QWidget* buildRecordPage(char page);
    void buildCommands(QWidget* host);
    patients::SearchCriteria criteria() const;
    void openOn(qint64 code);
    void showCurrent();
    void showRecord(const patients::PatientRecord& r);
    void readRecord(patients::PatientRecord& r) const;
    void setEditable(bool on);
    // The patient of the list's current key; none without one (no fall-back to a row).
    const patients::PatientRecord* currentRow() const;
    // What the list shows and its current patient: a new list opens on its first row, a list
    // read again (after a write) on the kept patient or his neighbour, and the form follows.
    ShownList::Rows listRows();
    void showNewList();
    void reshow(std::optional<qint64> written = std::nullopt, std::optional<qint64> deleted = std::nullopt);
    void readAgain(std::optional<qint64> written, std::optional<qint64> deleted);
    void landOn(int row);
    void inform(const QString& t);
    bool ask(const QString& t);
    void focusColumn(const QString& col);
    void chooseDoctor();
    void chooseSearchDoctor();
    void insurancePeriods();
    void textMessage(const QString& column, bool debt);
    void setCode(patients::CodeSeries series);
    // Reads the current patient's portrait only while the details page shows it.
    void showPortrait();
    // The portrait a centre requires: the demand, the add-portrait command and the portrait
    // shown. False (nothing done) when not demanded.
    bool demandPortrait(bool demanded);
    void addRegistryItems(QLayout* searchButtons, QLayout* commandButtons);
    QPushButton* pickButton(const QString& column);
    void pickInto(patients::picklists::ListKind kind);
    void balanceEntered();
    void showPopup(const QPoint& at);

    AppState& m_state;
    patients::RegistrySettings m_settings;
    patients::PickerSettings m_pickerSettings;
    patients::PatientListModel* m_model = nullptr;
    ShownList m_list;          // the list's filter (typed in the model), title sort and current patient
    bool m_reading = false;    // the list is being read again: the grid's signals wait for the landing
    patients::RowState m_rowState = patients::RowState::Browsing;
    patients::PatientRecord m_edit;      // the row under add or edit
    patients::PatientRecord m_before;    // as read when the edit began
    patients::CodeSeries m_series = patients::CodeSeries::TemporaryDown;
    QString m_proposedCode;
    bool m_bookletPlaceholder = false;
    patients::PickerClose m_closeHow = patients::PickerClose::CloseBox;

    QTabWidget* PageControl = nullptr;
    QTabWidget* m_recordPages = nullptr;
    patients::portrait::PortraitBox* aks_bimar_person = nullptr;
    QTableView* DBG_Bimar = nullptr;
    QLabel* L_Header = nullptr;
    QHash<QString, QLineEdit*> m_searchBoxes;
    QHash<QString, QCheckBox*> m_searchChecks;
    QHash<QString, clinic::LookupCombo*> m_searchChoices;
    QHash<QString, QLineEdit*> m_creditBoxes;   // the group credit's inputs on the advanced tab
    QTabWidget* m_searchTabs = nullptr;
    QCheckBox* DBCB_search_bimar_first_code_meli = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QHash<QString, QWidget*> m_editors;
    QCheckBox* CB_Exit_After_Save = nullptr;
    QLayout* m_searchButtons = nullptr;
    QLayout* m_commandButtons = nullptr;
    QList<QAction*> m_registryActions;
    QList<std::pair<QAction*, QKeySequence>> m_recordKeys;   // the record commands' F5 to F9
    int m_docsTab = -1;                                       // PageControl's documents page
    patients::entry::EntryAids* m_entryAids = nullptr;
    QWidget* m_searchPanel = nullptr;
    QPushButton *BB_Add_Bimar, *BB_Edit_Bimar, *BB_Save_Bimar, *BB_Cancel_Bimar, *BB_Del_Bimar;
    QPushButton *BB_Search_Bimar, *BB_Search_1, *BB_Movaghat, *BB_Daem;
};

}  // namespace clinic::patients
