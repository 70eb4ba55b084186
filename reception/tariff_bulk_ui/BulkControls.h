#pragma once
// The tariff window's controls for the bulk price changes: the parameter boxes of its bottom
// panel and the menu that runs each change over the listed rows. Thin: the questions and
// messages here, the work in TariffBulk.
#include "reception/tariff_bulk/TariffBulk.h"
#include "reception/tariff_bulk/VisitRepricing.h"
#include <QObject>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QTabWidget;
class QLineEdit;
class QMenu;
class QWidget;

namespace clinic::reception::tariffbulk {

// What the controls need of the window that holds them.
struct WindowHooks {
    std::function<catalogue::CatalogueFilter()> listed;   // the filter of the rows listed now
    std::function<void()> reload;                         // list rebuilt from its first row
    std::function<bool(const QString&)> ask;              // yes/no question
    std::function<void(const QString&)> info;             // message
};

class BulkControls : public QObject {
    Q_OBJECT
public:
    // Adds the boxes E_K, E_Round_Ghabel_Pardakht, E_Darsad_Afzayesh_Ghimat, E_Arzeshyabi and
    // E_Afzayesh_takhasos to `panel`, the commands to `menu` and the visit re-pricing page to
    // `pages`. `percent` is the window's patient percentage box (E_Default_Darsad).
    BulkControls(QWidget* window, AppState& state, QBoxLayout* panel, QMenu* menu, QTabWidget* pages,
                 QLineEdit* percent, WindowHooks hooks);

    void runFromLinkList();
    void runWithK();
    void runYearly();
    void runResplit();
    void runRounding();
    void runVisitRepricing();
    // The updates from the desktop database (new free prices, new K units).
    void runFromDesktopFile();
    void runKFromDesktopFile();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The bottom panel's numbers; InputError naming the box for one that is no whole number.
    // `percentNeeded` false: an empty patient percentage leaves p at its default for the
    // caller to refuse with its own message.
    Params params(bool percentNeeded = true) const;
    // Runs an operation that may be refused by a conversion error, then shows its outcome.
    void finish(const std::function<Outcome()>& op);

    AppState& m_state;
    QLineEdit* m_percent;
    QLineEdit *m_k = nullptr, *m_round = nullptr, *m_yearly = nullptr, *m_evaluation = nullptr, *m_specialty = nullptr;
    QLineEdit *m_dateFrom = nullptr, *m_dateTo = nullptr, *m_repriceInsurer = nullptr, *m_repriceDept = nullptr;
    QCheckBox* m_repricePayable = nullptr;
    WindowHooks m_hooks;
};

}  // namespace clinic::reception::tariffbulk
