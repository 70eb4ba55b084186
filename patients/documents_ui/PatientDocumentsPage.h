#pragma once
// The registry window's documents page: the current patient's Word documents.
#include "patients/documents_ui/DocumentsPanel.h"

class QLabel;

namespace clinic::patients::documents {

class PatientDocumentsPage : public QWidget {
    Q_OBJECT
public:
    PatientDocumentsPage(AppState& state, std::function<qint64()> current, QWidget* parent = nullptr);
    DocumentsPanel* panel() const { return m_panel; }
    // Shows the documents of the window's current patient (also done each time the page shows).
    void refresh();

    // Stores the file as a new document of the patient and opens it.
    void Add_File_Tozihat_Bimar(const QString& filePath) { m_panel->addTemplate(filePath); }
    // Opens the current document for editing.
    void Open_File_Tozihat_Bimar() { m_panel->editCurrent(); }
    // Narrows the template list to the names holding the text.
    void Filter_File_Tozihat_Bimar(const QString& text) { m_panel->filterTemplates(text); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppState& m_state;
    std::function<qint64()> m_current;
    DocumentsPanel* m_panel = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_famil = nullptr;
    QLabel* m_code = nullptr;
};

}  // namespace clinic::patients::documents
