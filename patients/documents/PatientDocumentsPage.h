#pragma once
// The registry window's documents page: the current patient's Word documents.
#include "patients/documents/DocumentsPanel.h"

class QLabel;

namespace clinic::patients::documents {

class PatientDocumentsPage : public QWidget {
    Q_OBJECT
public:
    PatientDocumentsPage(AppState& state, std::function<qint64()> current, QWidget* parent = nullptr);
    DocumentsPanel* panel() const { return m_panel; }
    // Shows the documents of the window's current patient (also done each time the page shows).
    void refresh();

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
