#pragma once
// The warehouse document window: one document of the current kind on the detail tab (its
// header fields, its lines with each goods' computed stock, the sums and the counterparty's
// balance), its life cycle (new, edit, save, cancel, delete), the posting to the ledger and
// the counterparty's vouchers and statement. The kind (which decides the direction) and the
// document to show come from warehouse.Code_Noa_Anbar_Jari and warehouse.ID_Anbar_Hdr_Jari.
// Other desks add to it through DocumentWindowExtensions.h (list tab, entry boxes, prints).
// Created, shown modally and freed by its caller.
#include "core/db/Row.h"
#include "core/grid/TitleSort.h"
#include "warehouse/documents/DocumentStore.h"

#include <QDialog>
#include <QVariant>
#include <functional>
#include <memory>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QComboBox;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace clinic {
struct AppState;
class Database;
}

namespace clinic::warehouse {

// Columns of the lines grid (linesGrid()).
enum LineColumn {
    ColRadif, ColCodeKala, ColNameKala, ColStock, ColQin, ColQout, ColUnit, ColFi, ColJam, ColSharh, ColExp, ColShBar,
    ColCount
};

class TF_Anbar : public QDialog {
    Q_OBJECT
public:
    explicit TF_Anbar(AppState& state, QWidget* parent = nullptr);
    ~TF_Anbar() override;

    AppState& state() { return m_state; }
    Database& db() { return m_db; }
    int kind() const { return m_kind; }
    int direction() const { return m_direction; }
    qint64 currentDocumentId() const;
    // The header row of the current document as saved (empty Row when there is none).
    const Row& currentHeader() const { return m_header; }
    qint64 currentLineId() const;
    // A column of the current line as read (anbar_itm's columns, name_kala, name_unit, and
    // "stock" for the computed stock); invalid when there is no current line.
    QVariant currentLineValue(const QString& column) const;
    const Rows& lines() const { return m_lines; }
    // Edit state: after New, Edit or a quick new document, until Save or Cancel.
    bool linesEditable() const { return m_editing; }

    // Re-reads the current document's header, lines, sums, totals and the stock column
    // (after an extension wrote lines through DocumentStore).
    void reloadLines();
    // Makes the first line current (after lines were added in a run, the user starts at the top).
    void toFirstLine();
    // Makes the line with this id current (a line just added through the boxes).
    void toLine(qint64 idAnbarItm);
    // Re-reads the documents the window walks and moves to moveTo (0: stay, or the last
    // one). A document that still exists but that the list's conditions leave out (a new
    // one outside a search) is kept at the list's end, so the window stays on it.
    void reloadDocuments(qint64 moveTo = 0);
    // A new list replaces the one walked (a search): the window moves to `first`, or shows no
    // document when the new list is empty.
    void replaceDocuments(qint64 first);
    // Moves to a document of the kind; false when the list does not hold it.
    bool moveToDocument(qint64 idAnbarHdr);
    std::vector<qint64> documentIds() const { return m_ids; }
    // The documents the navigator walks, in its order: every document of the kind unless the
    // list tab's search put its own list here.
    void setDocumentList(std::function<std::vector<qint64>()> read);

    // The quick new-document path: a new header with this counterparty and store, in edit
    // state. Refused (" عدم مجوز ") without AB_Insert_Anbar; false when refused.
    bool startNewDocument(const QString& codeTafzil, qint64 codeAnbar);
    // Shows Mandeh_Hesab_Tafzil of the code under the lines: red at 0 or less, green above.
    void showPartyBalance(const QString& codeTafzil);

    // Places where other desks add their controls.
    QMenu* commandsMenu() const { return m_commands; }
    QBoxLayout* entryRow() const { return m_entryRow; }
    QBoxLayout* topRow() const { return m_topRow; }
    QBoxLayout* printButtons() const { return m_printRow; }
    QWidget* listTab() const { return m_listTab; }
    QTabWidget* tabs() const { return m_tabs; }
    QTableWidget* linesGrid() const { return m_grid; }
    // The label above the balance (the party search writes the party's code and name there).
    QLabel* balanceCaption() const;
    void showDetailTab();

    // The commands (buttons, menu items and keys call these).
    void newDocument();        // "اضافه", F5
    void editDocument();       // "ويرايش", F7
    void saveDocument();       // "ذخيره", F8
    void cancelChanges();      // "لغو تغييرات" (and the list tab's "لغو شرايط جستجو")
    void deleteDocument();     // "حذف كلي همه اقلام سند", F6
    void postDocument();       // "ثبت "
    void debitVoucher();       // "بدهکار"
    void creditVoucher();      // "بستانکار"
    void partyStatement();     // "گزارش"
    void deleteCurrentLine();  // Ctrl+Del on the lines
    // Appends a line to the current document in edit state (the grid's new row and the
    // entry paths use it) and shows it; false when refused (the message was shown).
    bool addLine(const LineInput& in);
    // Before a line that takes goods out is saved (`replacing`: the saved line it replaces):
    // when it would leave the document's store below 0, the question of Stock.h is asked.
    // True to go on (enough stock, or Yes).
    bool confirmIssue(qint64 idAnbarHdr, const LineInput& in, qint64 replacing = 0);
    // The current document, ready for new lines from any entry path: before its first line
    // the header boxes are written, since every line copies the header's store, party, date
    // and classifications. Throws what the header's save refuses.
    qint64 documentForNewLines();
    // " سند در حالت ويرايش نيست ": lines are entered only in edit state.
    static QString notInEditText();
    // The save question of leaving the detail tab or closing: Yes saves, No cancels;
    // nothing happens outside edit state.
    void askSaveBeforeLeaving();

    // Questions and messages; tests replace them.
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;
    // The windows this one opens by name (pickers, vouchers, statement); tests replace it.
    std::function<void(const QString& windowClass)> openWindow;

signals:
    void documentChanged(qint64 id);
    // Cancel ran, from its button or as the "no" to the save question on leaving the document.
    void changesCancelled();

protected:
    // Esc, "خروج" and the window's close button all end here: the save question first.
    void done(int result) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Widgets;
    void build();
    void buildHeader(QWidget* page);
    void buildLines(QWidget* page);
    void buildFooter(QWidget* page);
    void buildCommands();
    void applyKind();
    void fillStores();
    void fillParties();
    void fillClassifications();
    void showHeader();
    // Fills the grid from the lines; the line `keepLine` (by its id; -1: the current one) stays
    // current wherever the lines' order puts it.
    void showLines(qint64 keepLine = -1);
    void showTotals();
    void setEditing(bool on);
    void enableHeaderFields();
    HeaderValues headerValuesFromBoxes() const;
    bool readLineRow(int row, LineInput& in);
    void lineCellChanged(int row, int column);
    void choosePartyByPicker();
    void storeCodeTyped();
    void partyCodeTyped();
    void leavingEntry();
    bool guarded(const std::function<void()>& command);
    // The user's right, or the refusal told.
    bool allowed(const char* right, const QString& refusal);
    void removeEmptyNewDocument();
    void goodsNotFoundMessage();
    void openByName(const QString& windowClass);
    void commitOpenLineEdit();

    AppState& m_state;
    Database& m_db;
    DocumentStore m_store;
    int m_kind = 0;
    int m_direction = 0;
    bool m_editing = false;
    bool m_filling = false;
    qint64 m_newDocument = 0;     // a header made by New in this edit, removed when left without lines
    std::vector<qint64> m_ids;
    std::function<std::vector<qint64>()> m_readIds;
    int m_pos = -1;
    Row m_header;
    Rows m_lines;
    std::unique_ptr<Widgets> w;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_listTab = nullptr;
    QTableWidget* m_grid = nullptr;
    std::unique_ptr<ui::TitleSort> m_lineSort;   // a click on a title of the lines grid
    QMenu* m_commands = nullptr;
    QBoxLayout* m_entryRow = nullptr;
    QBoxLayout* m_topRow = nullptr;
    QBoxLayout* m_printRow = nullptr;
};

}  // namespace clinic::warehouse
