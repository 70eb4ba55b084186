#pragma once
// The service picker's logic (TF_Select_Darman is thin over it): the lists it shows, the
// service search, the per-user basket of several services, and what it hands back when it
// closes. Hand-backs go to the AppState members where they exist (Code_Bimeh_Entekhabi,
// Code_Darman_Entekhabi, Code_Pezeshk_Entekhabi, Name_Pezeshk_Entekhabi,
// Code_Takhasos_Entekhabi, Code_Dastyar_Entekhabi), to AppState::reception
// (Name_Bimeh_Entekhabi, Code_Bakhsh_Entekhabi, Name_Bakhsh_Entekhabi,
// Name_Dastyar_Entekhabi, Code_Pezeshk_Jari, Code_Dastyar_Jari), to AppState::service
// (Name_Darman_Entekhabi, Code_Ertebat_Entekhabi, Not_Bimeh_Entekhabi, Name_Darman_Jostejo)
// and to AppState::lab (Child_Radif_Entekhabi).
#include "reception/catalogue/Catalogue.h"
#include <optional>
#include <vector>

namespace clinic::reception::picker {

using catalogue::ServiceRow;

// Settings of the picker (one settings row).
struct PickerSettings {
    qint64 code_tabagheh_darman = 0;             // default category, 0 = all
    bool search_darman_first_code_ertebat = false;
    bool show_multi_Select_darman = false;       // the basket of several services
    bool dastebandi_pezeshk_bar_asas_bakhsh = false;
    static PickerSettings read(Database& db);
};

struct Insurer { qint64 code = 0; QString name; };
struct Department { qint64 code = 0; QString name; qint64 orderw = 0; };
struct Category { qint64 code = 0; QString name; };
struct Doctor { qint64 code = 0; QString name; qint64 code_takhasos = 0; qint64 code_bakhsh = 0; };
struct Assistant { qint64 code = 0; QString name; };

// Active insurers by name; a text that is not empty narrows by part of the name.
std::vector<Insurer> activeInsurers(Database& db, const QString& nameText = {});
// The insurer the picker shows: the one handed in, or the first active insurer (0: none).
qint64 initialInsurer(Database& db, qint64 handedIn);

// The departments a user may pick from. A user restricted to one department sees that
// one; a user with a restriction list sees the departments it names; both make the
// department search read-only. The list text names departments by code, e.g.
// "code_bakhsh=1 or code_bakhsh=3" or "code_bakhsh in (1,3)"; a text that is anything
// else allows no department (it is never pasted into a statement).
struct DepartmentScope {
    bool restricted = false;
    std::vector<qint64> allowed;   // when restricted
};
DepartmentScope departmentScope(const AppState& state);
std::optional<std::vector<qint64>> parseDepartmentList(const QString& condition);
std::vector<Department> departments(Database& db, const AppState& state, const QString& nameText = {});
// With the debug switch on, a restricted user's departments' statement is kept in the debug
// folder and in the SQL text log when the picker opens, so the list he sees can be explained.
void keepRestrictedDepartmentStatement(Database& db, const AppState& state);
// Double-click on the pin column: above 0 becomes 0, otherwise 1; written at once.
void toggleDepartmentPin(Database& db, qint64 code_bakhsh);
std::vector<Category> categories(Database& db, qint64 code_bakhsh);

// The service search: the department's active rows of the chosen insurer and category.
struct ServiceSearch {
    qint64 code_bakhsh = 0;
    qint64 code_bimeh = 0;        // applied when above 0
    qint64 code_tabagheh = 0;     // applied when above 0
    QString name;                 // a whole number also finds the service with that row number
    QString name1, name2;         // further name fragments
    QString code_ertebat;         // part of the link code
    QString radif;                // row number, exactly
    bool motakhases = false;
};
std::vector<ServiceRow> searchServices(Database& db, const ServiceSearch& s);

// Doctors: with the department rule, those of the current service's department; a name
// text lists matching active doctors of the book (radif above 0); a code text matches part
// of the code. Listed first those marked `selected`, then by name.
struct DoctorSearch {
    std::optional<qint64> departmentOfService;   // the department rule
    QString nameText;
    QString codeText;
};
std::vector<Doctor> doctors(Database& db, const DoctorSearch& s);
std::vector<Assistant> assistants(Database& db, const QString& nameText = {});

// The basket of this user at this workstation.
struct BasketRow {
    qint64 id = 0;
    qint64 code_darman = 0;
    QString name_darman;
    qint64 tedad = 1;
    QString UL, UR, LL, LR, sharh_darman;
};
void clearBasket(Database& db, const AppState& state);
std::vector<BasketRow> basket(Database& db, const AppState& state);
// Double-click: one row for the service. Returns 1.
int addToBasket(Database& db, const AppState& state, const ServiceRow& s);
// Enter: when the service has sub codes, a row for it and one for each sub code above 0
// (each with that sub-service's own insurer and department); without sub codes nothing.
// Returns the rows added. A sub code missing from the catalogue is skipped.
int addWithSubCodes(Database& db, const AppState& state, const ServiceRow& s);
void updateBasketRow(Database& db, const AppState& state, const BasketRow& r);

// What is under the cursors when the picker closes (empty: the list has no rows).
struct CloseInput {
    std::optional<Insurer> insurer;
    std::optional<Department> department;
    std::optional<ServiceRow> service;
    std::optional<Doctor> doctor;
    bool assistantListShown = false;
    std::optional<Assistant> assistant;
    bool admissionLineBeingEdited = false;   // admission open with its line inserted or edited
    // The doctor list held no doctor: only then is admission told that a doctor is needed (a
    // picker opened outside reception hands back no doctor from a full list).
    bool doctorListEmpty = false;
};
// Writes the hand-backs and returns the messages to show, in order: the specialist
// mismatch, the service's alarm text, the doctor required by admission.
QStringList applyClose(Database& db, AppState& state, const CloseInput& in);

namespace msg {
QString specialistMismatch();
inline const QString DoctorRequired = QStringLiteral(" حتما پزشک باید انتخاب شود ");
inline const QString ChooseDepartment = QStringLiteral(".  لطفا\" ابتدا بيمه و بخش را انتخاب نمائيد ");
}  // namespace msg

}  // namespace clinic::reception::picker
