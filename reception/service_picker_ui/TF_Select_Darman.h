#pragma once
// The service picker "TF_Select_Darman": a service of the catalogue for an insurer and a
// department, with the doctor and the assistant at reception, and the basket of several
// services. Modal; created, shown and freed by pick(); hands back through AppState.
#include "reception/service_picker/ServicePicker.h"
#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QCheckBox;
class QLabel;
class QTableView;
class QTableWidget;
class QPushButton;
class QWidget;

namespace clinic::reception::catalogue {
class ServiceTableModel;
}

namespace clinic::reception::picker {

// The name of the service list's saved column layout (DBGrid/Select_Darman).
inline const QString ServiceListLayout = QStringLiteral("Select_Darman");

class TF_Select_Darman : public QDialog {
    Q_OBJECT
public:
    TF_Select_Darman(AppState& state, QWidget* parent = nullptr);
    // Shows the picker modally; the result is in the hand-back values of `state`.
    static void pick(AppState& state, QWidget* parent);

    void Search_Darman();
    QStringList closeMessages() const { return m_closeMessages; }
    // N_Save_List: the service list's column layout, for administrators (PickerPopup.cpp).
    void Save_List();
    // The picker's messages outside its closing (tests replace it).
    std::function<void(const QString&)> tell;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    void buildUi();
    // The pop-up of every list and box: N_Save_List and N_Exit (PickerPopup.cpp).
    void buildPopup();
    void loadDepartments();
    // The department under the cursor changed (a pick, a search, the opening): its
    // categories with the configured default, then its services.
    void departmentChanged();
    // The insurer list, narrowed by part of a name when one is given.
    void loadInsurers(const QString& nameText = {});
    void setInsurerHint();
    void loadDoctors();
    void loadAssistants();
    void loadBasket();
    void currentServiceChanged();
    void refreshCaption();
    void onServiceEnter();
    void onServiceDoubleClick();
    void insurerSearchLeft();
    qint64 currentDepartment() const;
    const ServiceRow* currentService() const;
    std::optional<Doctor> currentDoctor() const;
    std::optional<Assistant> currentAssistant() const;

    AppState& m_state;
    Database& m_db;
    PickerSettings m_settings;
    bool m_receptionMode = true;
    bool m_departmentSearchReadOnly = false;
    bool m_doctorsFollowService = true;
    std::vector<Department> m_departments;
    std::vector<Doctor> m_doctors;
    std::vector<Assistant> m_assistants;
    std::vector<BasketRow> m_basket;
    QStringList m_closeMessages;
    bool m_closing = false;

    QComboBox *m_insurer = nullptr, *m_category = nullptr;
    QLineEdit *m_insurerSearch = nullptr, *m_name = nullptr, *m_name1 = nullptr, *m_name2 = nullptr;
    QLineEdit *m_ertebat = nullptr, *m_radif = nullptr, *m_deptSearch = nullptr;
    QLineEdit *m_doctorName = nullptr, *m_doctorCode = nullptr, *m_assistantSearch = nullptr;
    QCheckBox* m_motakhases = nullptr;
    QTableWidget *m_deptList = nullptr, *m_doctorList = nullptr, *m_assistantList = nullptr, *m_basketGrid = nullptr;
    QTableView* m_services = nullptr;
    catalogue::ServiceTableModel* m_model = nullptr;
    QWidget* m_leftPanel = nullptr;
    QLabel* m_strip = nullptr;
};

}  // namespace clinic::reception::picker
