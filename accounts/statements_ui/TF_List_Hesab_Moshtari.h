#pragma once
// The party statement window: the ledger rows of the party picked last (its detail code in
// the hand-over value Code_Tafzil_Entekhabi) with their running balance, the account's
// totals, a date filter, the printed statement and deleting a row. Any key on a row booked
// from a warehouse document opens that document. Created, shown and freed by its caller.
#include "accounts/statements/PartyStatement.h"
#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QTableWidget;
namespace clinic::display { class DateBox; }

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::accounts {

class TF_List_Hesab_Moshtari : public QDialog {
    Q_OBJECT
public:
    // Rows read at a time; the list reads the next page when scrolled to its end.
    static constexpr int PageSize = 300;

    explicit TF_List_Hesab_Moshtari(AppState& state, QWidget* parent = nullptr);

    // Questions and messages; tests replace them.
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;

    void applyFilter();
    void printStatement();
    void deleteCurrent();
    const accounts::statements::PartyStatement& statement() const { return m_statement; }
    QTableWidget* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    // Reads the statement again, showing at least `keep` rows (where the user had scrolled).
    void reload(int keep = 0);
    // The next page of a long statement, when the list is scrolled to its end.
    void showMore();
    void showTotals();

    AppState& m_state;
    Database& m_db;
    QString m_codeTafzil;
    accounts::statements::DateFilter m_filter;
    accounts::statements::PartyStatement m_statement;
    std::unique_ptr<accounts::statements::StatementPages> m_pages;
    display::DateBox* m_from = nullptr;
    display::DateBox* m_to = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_sumBed = nullptr;
    QLabel* m_sumBes = nullptr;
    QLabel* m_sumMandeh = nullptr;
};

}  // namespace clinic::accounts
