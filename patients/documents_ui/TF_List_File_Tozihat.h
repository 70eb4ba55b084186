#pragma once
// The description files of one visit: Word documents kept with the visit, with the templates
// of their own folder. Reception opens it modally for its current visit line, handing over the
// line's link code in File_Tozihat_Jostejo; with the automatic search on, the template list
// starts narrowed by that code.
#include "patients/documents_ui/DocumentsPanel.h"

#include <QDialog>

class QCheckBox;

namespace clinic::patients::documents {

class TF_List_File_Tozihat : public QDialog {
    Q_OBJECT
public:
    TF_List_File_Tozihat(AppState& state, qint64 codeMorajeh, qint64 codeBimar, QWidget* parent = nullptr);
    DocumentsPanel* panel() const { return m_panel; }
    QCheckBox* autoSearchBox() const { return m_autoSearch; }

    // Stores the file as a new document of the visit and opens it.
    void Add_File_Tozihat_Morajeh(const QString& filePath) { m_panel->addTemplate(filePath); }
    // Opens the current document for editing.
    void Open_File_Tozihat_Morajeh() { m_panel->editCurrent(); }
    // Narrows the template list to the names holding the text.
    void Filter_File_Tozihat_Morajeh(const QString& text) { m_panel->filterTemplates(text); }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppState& m_state;
    DocumentsPanel* m_panel = nullptr;
    QCheckBox* m_autoSearch = nullptr;
    bool m_autoSearchWas = false;
};

// The window's name for reception: TF_List_File_Tozihat(parent, code_morajeh, code_bimar).
void registerVisitDocumentsWindow();

}  // namespace clinic::patients::documents
