#pragma once
// The record-sheet window: a patient's sheets by date beside the current one's picture,
// stepping by hand or as a slide show, adding from files, from the template with the pen or
// an outside editor, and from the camera program's folder; printing, exporting, deleting.
#include "patients/record_sheets/SheetEditor.h"
#include "patients/record_sheets/SheetSettings.h"
#include "patients/record_sheets/SheetStore.h"

#include <QTimer>
#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QToolButton;

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::patients {

namespace camera { class BackgroundImport; }

namespace recordsheets {

class PenCanvas;

class TF_Ghalam_Noori : public QWidget {
    Q_OBJECT
public:
    TF_Ghalam_Noori(AppState& state, QWidget* parent = nullptr);
    ~TF_Ghalam_Noori() override;

    // What the window asks the desktop for; tests put their own answers.
    struct Hooks {
        std::function<qint64(AppState&, QWidget*)> pickPatient;   // 0: none picked
        std::function<QString(QWidget*)> openFile;                // empty: cancelled
        std::function<QString(QWidget*)> saveFile;
    };
    static void setHooks(Hooks hooks);   // empty members: the desktop's dialogs

    qint64 patient() const { return m_code; }
    const QList<SheetRow>& sheets() const { return m_sheets; }
    int current() const { return m_row; }
    const SheetEditor& editor() const { return m_editor; }
    PenCanvas* canvas() const { return m_canvas; }

    void selectPatient();              // BB_Select_Bimar
    void codeEntered();                // Enter in Edit_Code_Bimar
    void addFromFile();                // BB_Add_2
    void deleteCurrent();              // BB_Del
    void add();                        // BB_Add
    void edit();                       // BB_Edit
    void save();                       // BB_Save
    void cancel();                     // BB_Cancel
    void moveTo(int row);              // navigator
    void exportImage();                // ExportImage1
    void print(int mode);              // 0 Show, 1 Design, 2 Target
    void openPdf();                    // the PDF placeholder's command
    void startCamera();                // BB_Mycam
    void transferFromCamera();         // BB_tansfer_from_mycam
    void toggleMinMax();               // BitBtn1
    void slideTick();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void buildMenu();
    void buildSettings(QWidget* box);
    void load(qint64 code);
    // Reads the sheets again and shows the one at the current row (or the last).
    void reloadKeepingRow();
    void showCurrent();
    void started(const SheetEditor::Step& step, int penWidth);   // after Add or Edit
    void setCaption();
    void applyButtons(const ButtonStates& s);
    void expand(bool on);
    void writeSetting(const QString& column, const QVariant& value);
    Way way() const;
    qint64 currentId() const;
    QWidget* frame();

    AppState& m_state;
    Database& m_db;
    SheetEditor m_editor;
    qint64 m_code = 0;
    QList<SheetRow> m_sheets;
    int m_row = -1;
    QTimer* m_slide = nullptr;
    camera::BackgroundImport* m_import = nullptr;
    qint64 m_importCode = 0;   // the patient of the running camera transfer

    QWidget* m_top = nullptr;
    QWidget* m_list = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_name = nullptr;
    QLineEdit* m_codeBox = nullptr;
    QStackedWidget* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    PenCanvas* m_canvas = nullptr;
    QLineEdit* m_sharh = nullptr;
    QToolButton *m_add = nullptr, *m_edit = nullptr, *m_save = nullptr, *m_cancel = nullptr, *m_del = nullptr,
                *m_print = nullptr, *m_addFile = nullptr;
    QAction *m_nAdd = nullptr, *m_nEdit = nullptr, *m_nSave = nullptr, *m_nCancel = nullptr, *m_nDel = nullptr;
    QCheckBox *m_slideBox = nullptr, *m_stretch = nullptr, *m_hidePanel = nullptr, *m_paintBox = nullptr;
    QLineEdit* m_slideSeconds = nullptr;
    QSpinBox *m_penWidth = nullptr, *m_templateNumber = nullptr;
    QLineEdit *m_cameraPath = nullptr, *m_cameraProgram = nullptr, *m_editorProgram = nullptr;
    QMenu* m_menu = nullptr;
};

}  // namespace recordsheets

}  // namespace clinic::patients
