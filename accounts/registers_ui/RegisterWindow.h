#pragma once
// The window both registers share: a list of rows, a detail page whose boxes show the
// current row and take input only while a row is being added or edited, and a search page
// whose choices stay in the window. The cheque and deposit windows describe their boxes,
// columns and questions; this class runs them. Shown modally, freed by its caller.
#include "accounts/registers/RegisterStore.h"
#include "core/grid/ShownList.h"
#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QHBoxLayout;
class QVBoxLayout;

namespace clinic {
struct AppState;

// A code-and-name look-up table, read through codeNames.
}  // namespace clinic

namespace clinic::accounts {

struct RegisterLookup {
    QString table, codeColumn, nameColumn;
    bool isEmpty() const { return table.isEmpty(); }
    QString key() const { return table + '.' + codeColumn + '.' + nameColumn; }
};

struct RegisterField {
    enum Kind { Text, Amount, Date, Choice, Number, Digits };   // Digits: a number kept as text (account, card, voucher)
    QString column;
    QString objectName;
    QString caption;
    Kind kind = Text;
    RegisterLookup choice;  // Choice: the look-up the box offers
    int maxLength = 50;
};

struct RegisterColumn {
    QString column;
    QString title;
    RegisterLookup choice;  // shown by name through this look-up
    bool money = false;
};

struct RegisterLayout {
    const accounts::registers::RegisterKind* kind = nullptr;
    QString objectName, caption, detailTitle, searchTitle;
    std::vector<RegisterField> fields;
    QString firstBox;               // focused after Add
    QString visitBox;               // focused after a visit's row was prepared
    QStringList saveOnEnter;        // Enter in these boxes saves
    QString enterSaveQuestion;      // asked before such a save (empty: as Save)
    QString saveQuestion;           // asked by Save (empty: stores at once)
    std::vector<RegisterColumn> columns;
    QString listTemplate;           // printed list (relative template path)
    QString printListCaption;       // the printed list's button (empty: "چاپ ليست")
    QString countCaption;           // caption before the row count, written each time a list opens
};

class RegisterWindow : public QDialog {
    Q_OBJECT
public:
    RegisterWindow(AppState& state, RegisterLayout layout, QWidget* parent);

    // Questions and messages; tests answer them.
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;

    void addRow();
    void deleteRow();
    void editRow();
    bool saveRow();
    void cancelRow();
    void searchRows();
    void printList();
    // The row admission hands over; with mustStore the window is left only by storing it.
    void prepareForVisit(accounts::registers::RegisterRow row, bool mustStore);

    bool pending() const { return m_pending.has_value(); }
    bool mustStore() const { return m_mustStore; }
    const Rows& rows() const { return m_rows; }
    QWidget* box(const QString& column) const { return m_boxes.value(column); }
    Money total() const { return m_total; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // The search page's conditions from its boxes.
    virtual accounts::registers::Clause searchClause() = 0;

    // Lists rows, reopening the same way after a store; the caption when asked.
    void showList(std::function<Rows()> reload, bool countInCaption);
    void setCountCaption(const QString& prefix);
    QWidget* searchPage() const { return m_searchPage; }
    QVBoxLayout* searchLayout() const { return m_searchLayout; }
    QHBoxLayout* detailButtons() const { return m_detailButtons; }
    QLineEdit* dateBox(const QString& objectName);   // fills with the working date on entry
    // A look-up box of the search page: an empty first choice (0, any) then the names.
    QComboBox* choiceBox(const QString& objectName, const RegisterLookup& lookup);
    static qint64 chosen(const QComboBox* box);
    // Runs a command, showing refusals and typing mistakes as messages.
    void guarded(const std::function<void()>& f);
    void focusBox(const QString& column);
    void showCurrent();
    AppState& m_state;
    RegisterLayout m_layout;

private:
    void buildDetail(QWidget* page);
    // Add and Edit: the right, the question, then the row in edit.
    void startRow(accounts::registers::Action action, const QString& question,
                  const std::function<std::optional<accounts::registers::RegisterRow>()>& make);
    void fillBoxes(const accounts::registers::RegisterRow& row);
    void collect(accounts::registers::RegisterRow& row) const;
    void setEditable(bool on);
    void fillGrid();
    // Puts the grid on a row (-1: none) and the boxes on it (none: empty boxes).
    void landOn(int row);
    // The list read again on the row written (or the current one), its neighbour when gone.
    void reshow(std::optional<qint64> written = std::nullopt);
    ShownList::Rows listRows();
    QString shown(const RegisterColumn& c, const QVariant& v);
    const QHash<qint64, QString>& names(const RegisterLookup& lookup);
    int currentIndex() const;
    const Row* current() const;

    Rows m_rows;
    // The rows are read by a typed search (`m_reload`); the current row and the landing
    // after the window's own writes are the shown list's.
    std::function<Rows()> m_reload;
    ShownList m_list;
    std::optional<accounts::registers::RegisterRow> m_pending;
    bool m_mustStore = false;
    Money m_total;
    bool m_listSummed = false;   // the list is a search's: the sum box adds up its rows
    QHash<QString, QWidget*> m_boxes;
    QHash<QString, QHash<qint64, QString>> m_names;   // look-up texts by their query
    QTabWidget* m_pages = nullptr;
    QWidget* m_searchPage = nullptr;
    QVBoxLayout* m_searchLayout = nullptr;
    QHBoxLayout* m_detailButtons = nullptr;
    QScrollArea* m_fieldsArea = nullptr;   // the detail page's boxes, scrolled above its commands
    QTableWidget* m_grid = nullptr;
    QPushButton* SB_Add = nullptr;
    QPushButton* SB_Del = nullptr;
    QPushButton* SB_Edit = nullptr;
    QPushButton* SB_Save = nullptr;
    QPushButton* SB_Cancel = nullptr;
    QCheckBox* CB_Exit_After_Save = nullptr;
    QLabel* L_Insert = nullptr;
    QLabel* L_Edit = nullptr;
    QLineEdit* E_Sum = nullptr;
    int m_boldSection = -1;
};

}  // namespace clinic::accounts
