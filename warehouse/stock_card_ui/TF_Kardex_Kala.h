#pragma once
// The stock card window ("كاردكس كالا"): one goods item's lines (or all items') under the
// filters, with the running balance computed as shown, its prints and exports, and the two
// maintenance commands. It opens on Code_Kala_Entekhabi when that is 1 or more.
#include "warehouse/stock_card/StockCard.h"
#include "warehouse/stock_card/ExpiryPresets.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
namespace clinic::display { class DateBox; }
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace clinic {
struct AppState;
}

namespace clinic::warehouse {

class CardLinesModel;
struct WarehouseNames;

class TF_Kardex_Kala : public QDialog {
public:
    TF_Kardex_Kala(AppState& state, QWidget* parent = nullptr);
    ~TF_Kardex_Kala() override;

    // The commands, as the buttons and menu run them.
    void Namayesh_Kardex_Kala(qint64 codeKala);   // one item's card
    void showAllGoods();                           // "جستجو  جهت كليه كالاها"
    void clearFilters();                           // "لغو شرايط جستجو"
    void updateAllBalances();                      // "بروز رسانی مانده برای کلیه کالا ها"
    void copyGroupAndClass();                      // "بروز رسانی کد گروه و طبقه کالا"
    void applyExpiryPreset(ExpiryPreset p);
    StockCardFilter filter() const;                // the boxes as a filter

    CardLinesModel* linesModel() const { return m_model; }
    qint64 chosenGoods() const;
    // The date bounds checked as leaving them would check them; false after the refusal.
    bool boundsAcceptable();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildFilters(QVBoxLayout* top);
    void buildMenu(QVBoxLayout* top);
    void fillLookups();
    void setGroup(qint64 goroh, qint64 tabagheh);
    void pickGoods();
    void pickParty();
    void pickGroup();
    void print(const QString& relativeTemplate);
    void printSumByGoods();
    void editable(int n, bool design);
    void exportWorkbook();
    void exportDesktop();
    void tell(const QString& text);
    void run(const std::function<void()>& command);

    AppState& m_state;
    StockCard m_card;
    std::shared_ptr<const WarehouseNames> m_names;
    CardLinesModel* m_model = nullptr;
    bool m_shownOnce = false;
    QString m_goodsName;

    QLineEdit *E_Code_Kala, *E_Code_Tafzil;
    display::DateBox *E_Az_Tarikh, *E_Ta_Tarikh, *E_Az_Exp_Tarikh, *E_Ta_Exp_Tarikh;
    QLineEdit *E_Sharh, *E_Code_Noa_Kala;
    QComboBox *DBL_Name_Kala, *DBL_Anbar, *DBL_pa, *DBL_pb;
    QLabel *L_Name_Moshtari, *L_Goroh, *L_Tabagheh, *L_Name_Goroh, *L_Name_Tabagheh;
    QLabel *L_s_qin, *L_s_qout, *L_s_jam;
    QButtonGroup *RG_Exp, *RG_Noa_Tarakonesh;
    QCheckBox* ChB_Kol;
    QTableView* DBG_Kardex;
    qint64 m_goroh = 0, m_tabagheh = 0;
};

}  // namespace clinic::warehouse
