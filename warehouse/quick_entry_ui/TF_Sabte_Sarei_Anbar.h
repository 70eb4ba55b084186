#pragma once
// Quick goods entry for counter sales on a touch screen: 25 picture buttons, each bound to a
// goods item; every press adds one unit to this workstation's pick list. The second tab binds
// goods to the buttons. The caller hands the pick list over into its document after the
// window closes (Add_Aghlam_Entekhab_Sari). Created, shown modally and freed by its caller.
#include "warehouse/quick_entry/PickList.h"

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace clinic::warehouse {

class TF_Sabte_Sarei_Anbar : public QDialog {
    Q_OBJECT
public:
    explicit TF_Sabte_Sarei_Anbar(AppState& state, QWidget* parent = nullptr);

    // Picture\Button under the program folder, where b_101.bmp ... b_125.bmp are read.
    static QString pictureFolder();

    // One press on button n (101..125).
    void pressButton(int button);
    void removeCurrentRow();   // "حذف  رکورد "
    void removeAll();          // "حذف کلی"
    void editButtons();        // "ويرايش"
    void saveButtons();        // "ذخيره"
    void cancelButtons();      // "لغو تغييرات"

    QToolButton* button(int n) const { return m_buttons[n - FirstButton]; }
    QLabel* buttonLabel(int n) const { return m_labels[n - FirstButton]; }
    QLineEdit* buttonBox(int n) const { return m_boxes[n - FirstButton]; }
    QTableWidget* pickGrid() const { return m_grid; }

    // Messages; tests replace it.
    std::function<void(const QString&)> tell;

private:
    void build();
    void loadButtons();
    void showButtonBoxes();
    void showPicks(qint64 moveTo = 0);
    void setButtonsEditing(bool on);

    AppState& m_state;
    Database& m_db;
    PickList m_picks;
    ButtonGoods m_codes{};
    std::array<QToolButton*, ButtonCount> m_buttons{};
    std::array<QLabel*, ButtonCount> m_labels{};
    std::array<QLineEdit*, ButtonCount> m_boxes{};
    QTableWidget* m_grid = nullptr;
    QLabel* m_sumTedad = nullptr;
    QLabel* m_sumPrice = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    std::vector<PickRow> m_rows;
};

}  // namespace clinic::warehouse
