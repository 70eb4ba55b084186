#pragma once
// What the document window offers for putting goods lines in besides its grid: the entry
// boxes (goods by code, name or bar code, then a count), add and delete of single lines,
// the goods picker for the current line, quick entry, the party search that starts a new
// document (also from a membership card), the walk-in customer, the goods register and the
// stock card, and the commands copy, paste, all goods and ticked goods. It lives on the
// window as a child object; the window's ask and tell answer its questions.
#include "warehouse/documents/IssueCheck.h"

#include <QObject>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QAction;

namespace clinic::warehouse {

class TF_Anbar;
class LineEntry;

class LineEntryPanel : public QObject {
    Q_OBJECT
public:
    explicit LineEntryPanel(TF_Anbar& window);

    // Captions and messages.
    static const QString NotEditableText;   // " سند در حالت ويرايش نيست "
    static const QString NoRightText;       // " عدم مجوز "

    // The commands (keys, buttons and menu items call these).
    void codeEntered();
    void nameEntered();
    void barcodeEntered();
    void countEntered();
    void addEmptyLine();
    void deleteCurrentLine();
    void pickGoodsForCurrentLine();
    void quickEntry();
    void partySearchEntered();
    void showCardBox();
    void cardBoxClicked();
    void walkIn();
    void goodsRegister();
    void stockCard();
    void copyLines();
    void pasteLines();
    void addAllGoods();
    void addTickedGoods();

    QLineEdit* codeBox() const { return m_code; }
    QLineEdit* nameBox() const { return m_name; }
    QLineEdit* barcodeBox() const { return m_barcode; }
    QLineEdit* countBox() const { return m_count; }
    QLineEdit* partySearchBox() const { return m_party; }
    QLineEdit* cardBox() const { return m_card; }
    QLabel* partyLabel() const { return m_partyLabel; }
    QPushButton* quickEntryButton() const { return m_quick; }

    // Opens a window by name, modally; tests may replace it.
    std::function<void(const QString& windowClass)> openWindow;
    // Told each goods name shown while all or the ticked goods are added (tests watch it).
    std::function<void(const QString& name)> goodsShown;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildEntryRow();
    void buildTopRow();
    void buildCommands();
    void moveOn(QLineEdit* from);
    void clearGoodsHandOver();
    bool editable();
    void run(const std::function<void()>& command);
    void tell(const QString& text);
    bool ask(const QString& question);
    // The window's question about issuing more than the store holds, and the line writer
    // that asks it.
    ConfirmIssue confirmIssue();
    LineEntry entry();
    std::function<void(const QString&)> showAdding();
    void clearQuestion();

    TF_Anbar& m_window;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_barcode = nullptr;
    QLineEdit* m_count = nullptr;
    QLineEdit* m_party = nullptr;
    QLineEdit* m_card = nullptr;
    QLabel* m_partyLabel = nullptr;
    QLabel* m_progress = nullptr;
    QPushButton* m_quick = nullptr;
};

// Adds the panel to every document window (the module's register function calls it).
void registerLineEntryPanel();

}  // namespace clinic::warehouse
