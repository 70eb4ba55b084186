#pragma once
// "جستجو و فیلتر": the visit search of the desk's manager. About sixty criteria over the
// visit lines on three pages; "OK" turns them into the ReportFilter (a message naming a
// bad box keeps the window open), publishes it for the reports and saves the two stored
// switches when they changed. The criteria stay in the window; nothing else is written.
#include "reception/search/ReportFilter.h"
#include "reception/search/SearchCriteria.h"
#include "reception/search/SearchStore.h"
#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace clinic {
struct AppState;
}

namespace clinic::reception::procedurereports {
class ProcedureReportPage;
}

namespace clinic::reception::search {

class TF_Search_Morajeat : public QDialog {
    Q_OBJECT
public:
    explicit TF_Search_Morajeat(AppState& state, QWidget* parent = nullptr);

    // How the window was left: "OK", one of the two list buttons, or closed.
    enum class Outcome { Closed, Searched, DebtorList, CreditorList };
    Outcome outcome() const { return m_outcome; }
    const std::optional<ReportFilter>& filter() const { return m_filter; }

    // The window's boxes as criteria (codes of the single choices, texts as typed).
    SearchCriteria criteria() const;
    void ok();
    void debtorList();
    void creditorList();

    std::function<void(const QString&)> tell;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // However the window closes (Esc included) the two stored switches are written back
    // when they were changed.
    void done(int r) override;

private:
    struct Lookup {
        QLabel* label = nullptr;
        QLineEdit* code = nullptr;
        QComboBox* name = nullptr;
    };
    Lookup& lookup(QWidget* page, const QString& column, const QString& caption);
    QLineEdit* box(QWidget* page, const QString& name, const QString& caption);
    QCheckBox* tick(QWidget* page, const QString& name, const QString& caption);
    QPushButton* button(QWidget* page, const QString& name, const QString& caption);
    void buildFirstPage(QWidget* page);
    void buildSecondPage(QWidget* page);
    void buildThirdPage(QWidget* page);
    void buildReportPage(QWidget* page);
    void buildEnterChain();
    void setChoice(const QString& column, qint64 code);
    qint64 choice(const QString& column) const;
    void lockChoice(const QString& column, qint64 code);
    // A several-choice in force paints its single choice red and disables it.
    void markSeveral(const QString& column, bool inForce);
    bool build();   // the filter from the boxes; false after telling what is wrong
    void applyLimits();
    void enterBox(QObject* o);
    void leaveDateBox(QLineEdit* e);

    AppState& m_state;
    StoredSwitches m_switches;
    QTabWidget* m_pages = nullptr;
    QHash<QString, Lookup> m_lookups;
    QHash<QString, QWidget*> m_controls;     // by object name
    QHash<QObject*, QWidget*> m_next;        // the Enter chain
    QList<qint64> m_bimehList, m_bakhshList, m_pezeshkList;
    QStringList m_ertebatList;
    std::optional<ReportFilter> m_filter;
    Outcome m_outcome = Outcome::Closed;
    bool m_limitsApplied = false;
    procedurereports::ProcedureReportPage* m_reports = nullptr;
};

}  // namespace clinic::reception::search
