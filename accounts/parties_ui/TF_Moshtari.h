#pragma once
// The parties register and phone book (caption "ليست مشتريان"): a single-instance child of
// the main window with the list, a detail page of every column, the search area, pictures,
// the printed list and the mobile list file. Closing it hands the row under the cursor back
// as the party picker does. The work on the table is in accounts/parties/.
#include "accounts/parties/PartyRegister.h"
#include "core/grid/ShownList.h"
#include <QHash>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace clinic::accounts {

class PartyGrid;

class TF_Moshtari : public QWidget {
    Q_OBJECT
public:
    explicit TF_Moshtari(AppState& state, QWidget* parent = nullptr);

    // Questions, messages and the picture file chooser; tests answer them.
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;
    std::function<QString()> choosePicture;

    void addParty();
    void deleteParty();
    void editParty();
    bool saveParty();
    void cancelParty();
    bool runSearch();
    void showAll();
    void makeMobileList();
    void saveGridLayout();
    void printList();
    void sendTextMessage();
    void addPicture();
    void deletePicture();

    bool pending() const { return m_pending.has_value(); }
    QWidget* box(const QString& column) const { return m_boxes.value(column); }

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildDetail(QWidget* page);
    QWidget* buildSearch();
    // A command of the pop-up menu whose key works while the focus is in one of `places`.
    void addCommand(QMenu* menu, const QList<QWidget*>& places, const char* name, const QString& caption,
                    const QKeySequence& key, const std::function<void()>& f);
    void fillBoxes(const accounts::parties::PartyRow& row);
    void collect(accounts::parties::PartyRow& row) const;
    void setEditable(bool on);
    // A new list (every party, or a search's; its rows when already read) on its first or last
    // row; `countCaption` with the count is the title until the landing names the row.
    enum class Landing { First, Last };
    void showList(std::optional<accounts::registers::Clause> where, Landing at, std::optional<Rows> read = std::nullopt,
                  const QString& countCaption = {});
    // The list shown read again (the search's parties, or every party), its title sort kept,
    // on the party written (or the one current); when he is gone, on the row that took his place.
    void reshow(std::optional<qint64> written = std::nullopt);
    Rows readListed() const;
    ShownList::Rows listRows() const;
    void landOn(int row);
    // The party of the list's current key; null without one (no fall-back to a row).
    const Row* currentParty() const;
    void rowMoved();
    void showPicture();
    void reloadChoices();
    void openCodeList(const QString& window);
    void searchEnter(QWidget* box);
    void guarded(const std::function<void()>& f);
    accounts::parties::RegisterSearch searchBoxes() const;
    bool detailShowing() const;

    AppState& m_state;
    std::optional<accounts::parties::PartyRow> m_pending;
    // The conditions of the search the list shows; none while it shows every party.
    std::optional<accounts::registers::Clause> m_listed;
    // What the grid shows beside that filter: its order, the title sort and the current party.
    ShownList m_list;
    bool m_reading = false;   // the list is being read again: the grid's row signals wait for the landing
    QHash<QString, QWidget*> m_boxes;          // detail boxes by lower-case column
    QList<QWidget*> m_searchOrder;             // the search area's Enter chain
    QHash<QString, QLineEdit*> m_search;       // search boxes by their part
    QComboBox* DBLCB_Tabagheh = nullptr;       // search choices (0 = any)
    QComboBox* DBLCB_Job = nullptr;
    QTabWidget* PageControl1 = nullptr;
    PartyGrid* DBGrid1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* L_User = nullptr;
    QPushButton* BB_Search = nullptr;
    bool m_closing = false;
};

}  // namespace clinic::accounts
