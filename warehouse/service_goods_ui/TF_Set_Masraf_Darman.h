#pragma once
// "ست مصرف انبار": the goods one service consumes, the general list or a doctor's own.
// Opened by name from the service tariff window and reception's service picker ("M"), with
// the service in Code_Darman_Entekhabi and the caption in warehouse.Masraf_Darman_Caption.
#include "warehouse/service_goods/ServiceGoodsList.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::warehouse {

namespace servicegoods {

class TF_Set_Masraf_Darman : public QDialog {
    Q_OBJECT
public:
    enum Column { CRadif, CCodeKala, CNameKala, CQout, CUnit, CFi, CJam };

    explicit TF_Set_Masraf_Darman(AppState& state, QWidget* parent = nullptr);

    qint64 service() const { return m_service; }
    qint64 doctor() const;   // the filter's doctor; 0 = the general list
    void reload();
    // The ellipsis of the goods-name column on a row (the last row of an editable grid is
    // the new one).
    void chooseGoods(int row);
    void deleteRow(int row);

    // Replaceable by tests.
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;
    // The goods picker (the goods register, opened by name); nothing when the user chose none.
    std::function<std::optional<PickedGoods>()> pickGoods;

    QLineEdit* E_Code_Pezeshk = nullptr;
    QComboBox* DBLCB_Name_Pezeshk = nullptr;
    QTableWidget* DBG_Set_Masraf_Darman = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadDoctors();
    void cellEdited(int row, int column);
    void run(const std::function<void()>& command);
    AppState& m_state;
    ServiceGoodsList m_list;
    qint64 m_service = 0;
    std::vector<ServiceGoodsRow> m_rows;
    bool m_filling = false;
};

}  // namespace servicegoods

}  // namespace clinic::warehouse
