/*
 * Adds the patient documents page to the registry through a factory, which builds the page from
 * the given state and current-patient callback when called, and then registers the visit documents
 * window.
 */
#include "patients/documents_ui/Documents.h"
#include "patients/documents_ui/PatientDocumentsPage.h"
#include "patients/documents_ui/TF_List_File_Tozihat.h"
#include "patients/registry_ui/RegistryMenu.h"

namespace clinic::patients::documents {

void registerDocuments() {
    registerRegistryPage({QStringLiteral("TabSheet_Tozihat_Bimaran"), QString::fromUtf8("[ توضيحات ]"), 0,
                          [](AppState& state, std::function<qint64()> current) -> QWidget* {
                              return new PatientDocumentsPage(state, std::move(current));
                          }});
    registerVisitDocumentsWindow();
}

}  // namespace clinic::patients::documents
