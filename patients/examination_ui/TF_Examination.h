#pragma once
// The examination window: the patient's body measurements in the upper panel, the vital
// signs and the nineteen-question questionnaire in the scrolling lower panel. A thin layer
// over ExaminationRows (one per row kind); the boxes are built from the column tables.
#include "patients/examination/ExaminationRows.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::patients {

namespace examination {

class TF_Examination : public QWidget {
    Q_OBJECT
public:
    explicit TF_Examination(AppState& state, QWidget* parent = nullptr);
    ~TF_Examination() override;

    // The patient picker, primed with a code (0: the list); returns the chosen code, 0 none.
    // Tests put their own in place of the modal registry.
    using Picker = std::function<qint64(AppState&, QWidget* parent, qint64 primed)>;
    static void setPicker(Picker picker);

    ExaminationRows& measurements() { return *m_rows[0]; }
    ExaminationRows& questionnaires() { return *m_rows[1]; }
    void loadPatient(qint64 code_bimar);
    // Print n (1 to 3) shown (report::ShowMode::Preview) or designed (ShowMode::Design).
    void print(int n, int mode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // One box bound to one column of one row kind.
    struct Box {
        int set;            // 0 measurements, 1 questionnaires
        QString column;
        ColumnKind kind;
        QLineEdit* edit = nullptr;
        QCheckBox* check = nullptr;
        QString caption = {};   // what a refusal of the box names
    };
    QWidget* buildTop();
    QWidget* buildUpper();
    QWidget* buildLower();
    QWidget* buttonRow(int set);
    void buildMenu();
    QLineEdit* lineBox(int set, const Column& c, bool upper);
    QCheckBox* tickBox(int set, const Column& c);

    void run(int set, ExaminationRows::Result (ExaminationRows::*op)());
    void cancel(int set);
    void selectPatient(qint64 primed);
    void display(int set);   // boxes, grid and list of one row kind
    void showCaption();
    void typed(Box& b);

    AppState& m_state;
    std::unique_ptr<ExaminationRows> m_rows[2];
    std::vector<Box> m_boxes;
    std::vector<QWidget*> m_chain[2];   // the Enter order of each panel
    QTableWidget* m_grid[2] = {};
    QLineEdit* m_code = nullptr;
    QLabel* m_name = nullptr;
    QLineEdit* m_date = nullptr;
    QScrollArea* m_scroll = nullptr;
    QMenu* m_popup = nullptr;
    bool m_showing = false;
};

void registerExaminationWindow();

}  // namespace examination

}  // namespace clinic::patients
