#pragma once
// The registry's list tools: contact files, the workbook, the desktop database, the saved
// column layout, the mobile filters and the referred patients. Each runs against what the
// window shows (RegistryView); registerPatientListExports() puts them in its menu and on
// its search tab.
#include "patients/registry_ui/RegistryMenu.h"
#include "core/auth/NoRight.h"

namespace clinic::patients::exports {

void Export_Mobile_Bimaran(RegistryView& v);
// The written workbook, empty when nothing was written.
QString Export_Bimaran_To_Xlsx(RegistryView& v);
void saveListLayout(RegistryView& v);
void listWithMobile(RegistryView& v);
void listWithoutMobile(RegistryView& v);
void listReferred(RegistryView& v);
void exportToDesktop(RegistryView& v);
void importByPersonnelNumber(RegistryView& v);
void importUntransferred(RegistryView& v);

// The export folder under the program folder (made by the tools when missing).
QString exportFolder(const AppState& state);

namespace texts {
inline const QString NoRight = clinic::noRightText();
inline const QString ContactsQuestion = QStringLiteral("  آيا فايل متن موبايل بيماران ايجادشود ؟ ");
inline const QString XlsxWait = QStringLiteral("  جهت تهیه فایل اگسل لطفا منتظر بمانید  ");
inline const QString Saved = QStringLiteral(". ذخيره گرديد ");
}  // namespace texts
}  // namespace clinic::patients::exports

namespace clinic::patients {

void registerPatientListExports();

}  // namespace clinic::patients
