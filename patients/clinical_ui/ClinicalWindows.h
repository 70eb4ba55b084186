#pragma once
// The patient's clinical windows, as other desks (appointments, dentistry, reception) open
// them: each takes the patient as an argument (0: none, the window asks for one), hands it
// over in Code_Bimar_Entekhabi and Name_Bimar_Entekhabi, and opens the window the way its
// menu item does. The windows themselves register under their class names.
#include <QString>

class QWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::patients {

namespace clinical {

// Window class and single-instance flag (empty: modal) of each clinical window.
struct ClinicalWindow {
    const char* windowClass;
    const char* flag;
};
inline constexpr ClinicalWindow ImageBank{"TF_Bimaran_Image", "Open_F_Bimaran_Image"};
inline constexpr ClinicalWindow PictureSlots{"TF_Picture_Bimar", ""};
inline constexpr ClinicalWindow CheckupDesk{"TF_checkup", "Open_F_checkup"};
inline constexpr ClinicalWindow Examination{"TF_Examination", "Open_F_Examination"};
inline constexpr ClinicalWindow RecordSheets{"TF_Ghalam_Noori", "Open_F_Ghalam_Noori"};
inline constexpr ClinicalWindow MedicationLists{"TF_masraf_daro", "Open_F_masraf_daro"};
inline constexpr ClinicalWindow Letters{"TF_Nameha", ""};
inline constexpr ClinicalWindow MedicalRecord{"TF_Parvande_Bimar", ""};
inline constexpr ClinicalWindow HistoryChecklist{"TF_Tarikhche_Pezeshki", "Open_F_Tarikhche_Pezeshki"};
inline constexpr ClinicalWindow HistoryQuestions{"TF_Tanzimat_Tarikhche", ""};
inline constexpr ClinicalWindow VisitReasons{"TF_hadese", ""};
inline constexpr ClinicalWindow VisitOutcomes{"TF_natije_morajeh", ""};

// Hands the patient over (a code above 0 also sets the name; 0 clears both) and opens the
// window. from: a widget of the calling desk. False when the window is not in the program.
bool openFor(const ClinicalWindow& w, AppState& state, QWidget* from, qint64 code_bimar);

inline bool openImageBank(AppState& s, QWidget* from, qint64 code) { return openFor(ImageBank, s, from, code); }
inline bool openCheckupDesk(AppState& s, QWidget* from, qint64 code) { return openFor(CheckupDesk, s, from, code); }
inline bool openExamination(AppState& s, QWidget* from, qint64 code) { return openFor(Examination, s, from, code); }
inline bool openRecordSheets(AppState& s, QWidget* from, qint64 code) { return openFor(RecordSheets, s, from, code); }
inline bool openMedicationLists(AppState& s, QWidget* from, qint64 code) { return openFor(MedicationLists, s, from, code); }
inline bool openHistoryChecklist(AppState& s, QWidget* from, qint64 code) { return openFor(HistoryChecklist, s, from, code); }

// Desks written before these windows reach them by name (modules::openNamedWindow, the
// patient handed over in Code_Bimar_Entekhabi): one hook per window above.
void registerClinicalWindowHooks();

}  // namespace clinical

}  // namespace clinic::patients
