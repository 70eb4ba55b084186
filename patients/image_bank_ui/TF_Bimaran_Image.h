#pragma once
// "تصاوير بيماران": the image bank window. Lists pictures (20 newest of the working date or
// of the handed-over patient, or admission's visit), shows the current one, adds, replaces,
// deletes, searches, ticks pictures for the prints, links a picture to a visit, plays the
// list as a slide show, exports and prints. Thin over ImageBank and ImageBankPrints.
#include "patients/camera/CameraImport.h"
#include "patients/image_bank/ImageBank.h"
#include "patients/image_bank/ImageBankPrints.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
namespace clinic::display { class DateBox; }
class QMenu;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTableWidget;
class QTimer;

namespace clinic {
struct AppState;
class LookupCombo;
}  // namespace clinic

namespace clinic::patients {

namespace camera {
class BackgroundImport;
}

}  // namespace clinic::patients

namespace clinic::patients::imagebank {

// The window that shows admission's visit (reached by name, with the visit code).
inline constexpr const char* AdmissionVisitWindow = "TF_Paziresh_Morajeh";
// The dental imaging link.
inline constexpr const char* DentalImagingWindow = "TF_EsayDent4";

class TF_Bimaran_Image : public QWidget {
    Q_OBJECT
public:
    TF_Bimaran_Image(AppState& state, QWidget* parent = nullptr);
    ~TF_Bimaran_Image() override;

    // What the window asks of the desktop; tests replace them (an empty one: the desktop).
    struct Hooks {
        std::function<qint64(AppState&, QWidget*)> pickPatient;       // 0: none chosen
        std::function<QString(QWidget*)> openPictureFile;             // empty: cancelled
        std::function<QString(QWidget*)> savePictureFile;             // empty: cancelled
        std::function<void(AppState&, QWidget*, qint64)> showVisit;   // admission on one visit
    };
    static Hooks& hooks();

    enum class Mode { Browse, Insert, Edit };
    Mode mode() const { return m_mode; }
    const ImageList& rows() const { return m_rows; }
    qint64 currentId() const;
    int currentRow() const;
    void setCurrentRow(int row);
    const Draft& draft() const { return m_draft; }

    // The commands behind the buttons and menu items.
    void Add_Record_Bimaran_Image();
    void deleteRecord();
    void editRecord();
    void saveRecord();
    void cancelRecord();
    void Jostejo_Tasavir();
    void pickSearchPatient();
    void pickEditPatient();
    void chooseVisit();
    void visitChosen(int visitRow);
    void showLinkedVisit();
    void exportPicture();
    void gridDoubleClicked(int row, int column);
    void slideStep();
    void runTemplate(int slotCount, TemplateCommand command);
    void printFixed(FixedLayoutKind kind);
    void printAll();
    // The camera program and the picture folder imports.
    void startCamera();
    void importPatient();
    void importDay();
    void importMonth();
    void autoImportSecondsEntered();
    // Admission's hand-over (Image_Code_Morajeh): lists that visit's pictures; true when used.
    bool takeHandOver();
    // Waits for a running import (tests, closing).
    void waitForImport();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;

private:
    void build();
    void buildMenu();
    QAction* item(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                  std::function<void()> run);
    void setList(const ImageList& rows, std::function<ImageList()> reload);
    void reload(qint64 keepId);
    void Show_Image_Bimar();
    void showPicture(const QImage& img);
    void fitPicture();
    void showPanel();
    void setMode(Mode m);
    bool chooseFile(QByteArray* jpeg);
    SearchBoxes boxes() const;
    void startImport(std::function<camera::ImportOutcome(Database&)> job, bool tell);
    void importDone(const camera::ImportOutcome& outcome, const QString& error);

    AppState& m_state;
    Database& m_db;
    ImageBank m_bank;
    ImageBankPrints m_prints;
    ImageList m_rows;
    std::function<ImageList()> m_reload;
    Mode m_mode = Mode::Browse;
    Draft m_draft;
    QImage m_image;
    QList<VisitChoice> m_visits;
    qint64 m_visitPicture = 0;

    QTableWidget* DBG_Bimaran_Image = nullptr;
    QTableWidget* DBG_Morajeat = nullptr;
    QStackedWidget* m_middle = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Image_Bimar = nullptr;
    QWidget* Panel_Right = nullptr;
    QLineEdit *E_Code_Bimar, *E_Code_Bimeh, *E_Code_Bakhsh, *E_Code_Pezeshk, *E_Sharh;
    display::DateBox *E_Tarikh_From, *E_Tarikh_To, *DBE_tarikh;
    QLineEdit *DBE_code_bimar, *DBE_sharh, *E_Time_Slide_show, *E_timer_Auto_transfer;
    clinic::LookupCombo *DBLCB_Pezeshk, *DBLCB_Bimeh, *DBLCB_Bakhsh;
    QLabel *L_Name_Bimar, *DBT_code_morajeh, *L_Insert, *L_Edit;
    QCheckBox *ChB_Strech_Image, *ChB_Slid_Show, *ChB_Not_Show_Right_Panel;
    QMenu* PopupMenu_Bimaran_Image = nullptr;
    QTimer* Timer_Slide_Show = nullptr;
    QTimer* Timer_Auto_Tarnsfer_mycam = nullptr;
    camera::BackgroundImport* m_import = nullptr;
    bool m_tellImport = true;   // a timer's import tells nothing
};

}  // namespace clinic::patients::imagebank
