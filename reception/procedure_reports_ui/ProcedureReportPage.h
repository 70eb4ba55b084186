#pragma once
// The search window's page of procedure reports: the catalogue's list with a search box,
// "Print" (straight to the default printer), "Show" (preview), "Desgin" (the template
// editor) and "Export Excel". Each run asks the window first for the current hand-over,
// so the reports read the boxes as they are now.
#include "reception/procedure_reports/ProcedureReportRun.h"
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace clinic {
struct AppState;
}

namespace clinic::reception::procedurereports {

class ProcedureReportPage : public QWidget {
public:
    explicit ProcedureReportPage(AppState& state, QWidget* parent = nullptr);

    struct Prepared {
        procedures::Params args;
        search::ReportFilter filter;
    };
    // The window's hand-over; empty after it told the user what is wrong with a box.
    std::function<std::optional<Prepared>()> prepare;
    // " Export To Excel ?"
    std::function<bool()> askExport;

    void reload();
    // Runs the current report in the mode; nothing without a current row.
    void run(RunMode mode);
    // Filters the list by report name; an empty text shows all.
    void search(const QString& text);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::optional<CatalogueEntry> current() const;
    void showCurrent();

    AppState& m_state;
    QStandardItemModel* m_model = nullptr;
    QSortFilterProxyModel* m_filter = nullptr;
    QTableView* m_list = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_spName = nullptr;
    QLabel* m_frName = nullptr;
    QCheckBox* m_export = nullptr;
};

}  // namespace clinic::reception::procedurereports
