#pragma once
// The warehouse reports window: the catalogue's warehouse reports, one set of filters, and
// a run that shows (or designs) the chosen report's template and may export its rows.
#include "warehouse/reports/WarehouseReportRun.h"
#include "warehouse/stock_card/ExpiryPresets.h"

#include <QDialog>

class QButtonGroup;
namespace clinic::display { class DateBox; }
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QVBoxLayout;

namespace clinic {
struct AppState;
}

namespace clinic::warehouse {

class TF_Gozareshat_Anbar : public QDialog {
public:
    TF_Gozareshat_Anbar(AppState& state, QWidget* parent = nullptr);

    void searchReports(const QString& text);
    // Runs the current report in the mode (Show: "Print", double-click, Enter; Design: "Desgin").
    ReportOutcome runCurrent(ReportMode mode);
    ReportFilterRow filterRow() const;          // the filter as the boxes hold it
    MovementType movement() const;
    void applyExpiryPreset(ExpiryPreset p);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFilters(QVBoxLayout* top);
    void showCurrentNames();
    void pickGoods();
    void pickParty();
    void pickGroup();

    AppState& m_state;
    std::vector<WarehouseReportEntry> m_reports;
    QLineEdit *E_Search, *E_Code_Kala, *E_Code_Anbar, *E_Code_Tafzil, *E_Code_Goroh, *E_Code_Tabagheh, *E_Name_Tabagheh,
        *E_Code_Noa_Kala, *E_Sharh_Kala;
    display::DateBox *E_Az_Tarikh, *E_Ta_Tarikh, *E_Az_Exp_Tarikh, *E_Ta_Exp_Tarikh;
    QComboBox *DBL_Name_Kala, *DBL_Anbar, *DBL_Moshtari, *DBL_Goroh, *DBL_pa, *DBL_pb;
    QLabel *L_Tabagheh, *L_Sp_Name, *L_Fr_Name;
    QButtonGroup *RG_Noa_Tarakonesh, *RG_Exp;
    QCheckBox* ChB_Export_Excel;
    QTableWidget* DBG_Report;
};

}  // namespace clinic::warehouse
