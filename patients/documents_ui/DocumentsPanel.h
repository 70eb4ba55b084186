#pragma once
// The documents' panel shared by the patient registry's documents page and the visit's
// description files window: the stored documents of one owner, the template list with its
// search box, and the commands Add (F5), Delete (F6), Edit (F7), Save (F8), Cancel (F9) and
// the template folder. The work itself is DocumentShelf's.
#include "patients/documents/DocumentShelf.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace clinic::patients::documents {

// The component names of the panel's menu items, and the template list's caption, which
// differ between the two windows.
struct PanelNames {
    QString add, del, edit, save, cancel;
    QString listCaption;
    // Entering the search box empties it (and so shows every template again); otherwise only
    // its prompt goes.
    bool emptySearchOnEntry = false;
};

class DocumentsPanel : public QWidget {
    Q_OBJECT
public:
    DocumentsPanel(AppState& state, const Kind& kind, const PanelNames& names, QWidget* parent = nullptr);
    ~DocumentsPanel() override;

    DocumentShelf& shelf() { return *m_shelf; }
    // Reads the owner's documents and the template list; the pending edit is not touched.
    void showOwner(const Owner& owner);
    // Narrows the template list to the names holding the text (all .docx for empty text).
    void filterTemplates(const QString& text);
    // Ends a pending edit before the owner or the window goes: false when the user keeps it.
    bool leave();

    // Stores a template (a name in the template folder or a full path) as a new document of
    // the owner and opens it.
    void addTemplate(const QString& file);

    // The commands (the buttons, menu items and keys run these).
    void addSelected();
    void deleteCurrent();
    void editCurrent();
    void saveEdit();
    void cancelEdit();
    void openTemplateFolder();

    QTableWidget* documentsGrid() const { return m_grid; }
    QListWidget* templateList() const { return m_templates; }
    QLineEdit* searchBox() const { return m_search; }

    // Tests answer the panel's messages and questions.
    static void setDialogHooks(std::function<void(const QString&)> inform, std::function<bool(const QString&)> ask);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void inform(const QString& t);
    bool ask(const QString& t);
    void reloadRows(qint64 keepId = 0);
    void updateButtons();
    qint64 currentId() const;
    void rowMoved(int row);

    std::unique_ptr<DocumentShelf> m_shelf;
    QTableWidget* m_grid = nullptr;
    QListWidget* m_templates = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_del = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_emptySearchOnEntry = false;
    int m_shownRow = -1;
    bool m_moving = false;
};

}  // namespace clinic::patients::documents
