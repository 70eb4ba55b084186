#pragma once
// The letters window: the latest letters (or those a search found), one letter's boxes, its
// attached file, the printed list and the grid's column layout. A thin window over LetterBook.
#include "patients/letters/LetterBook.h"

#include <QDialog>
#include <QHash>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
namespace clinic::display { class DateBox; }
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace clinic::patients::letters {

class TF_Nameha : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Browse, Adding, Editing };

    TF_Nameha(AppState& state, QWidget* parent = nullptr);

    // The file dialogs; tests replace them. Empty: cancelled.
    std::function<QString()> chooseFile;
    std::function<QString(const QString& proposedName)> chooseSavePath;

    void Add_Nameh();
    void Delete_Nameh();
    void Edit_Nameh();
    void Save_Nameh();
    void Cancel_Nameh();
    void Attach_File_Nameh();
    void Show_File_Nameh();
    void Delete_File_Nameh();
    void Search_Nameha();
    void Print_List_Nameha();
    void Save_Grid_Layout();
    // A click on a column title.
    void sortByTitle(int column);

    Mode mode() const { return m_mode; }
    const std::vector<Letter>& letters() const { return m_letters; }
    // The letter shown (the one being added before it is stored).
    const Letter* current() const;
    void selectLetter(qint64 id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void fillGrid(qint64 keep);
    void showCurrent();
    void setMode(Mode m);
    void readBoxes(Letter& l) const;
    void reload(qint64 keep);
    void postDraft(bool askFirst);
    void step(int to);
    qint64 storedId() const;
    QString stamp(qint64 user, const QDateTime& at) const;

    AppState& m_state;
    LetterBook m_book;
    std::vector<Letter> m_letters;
    bool m_searched = false;
    LetterSearch m_search;
    QString m_sortOrder;
    int m_boldSection = -1;
    Mode m_mode = Mode::Browse;
    Letter m_draft;
    QHash<qint64, QString> m_users;

    QTableWidget* m_grid = nullptr;
    QLabel* m_id = nullptr;
    QLineEdit* m_number = nullptr;
    display::DateBox* m_date = nullptr;
    QLineEdit* m_party = nullptr;
    QLineEdit* m_description = nullptr;
    QGroupBox* m_kindGroup = nullptr;
    QRadioButton* m_sent = nullptr;
    QRadioButton* m_received = nullptr;
    QLabel* m_inserted = nullptr;
    QLabel* m_edited = nullptr;
    display::DateBox* m_fromDate = nullptr;
    display::DateBox* m_toDate = nullptr;
    QLineEdit* m_findDescription = nullptr;
    QLineEdit* m_findParty = nullptr;
};

// Registers the window class for the menu and the toolbar.
void registerLetters();

}  // namespace clinic::patients::letters
