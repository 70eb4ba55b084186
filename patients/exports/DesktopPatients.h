#pragma once
// The registry's patients and the desktop database: the listed patients copied into its
// table bimaran, and its rows taken in as new patients — matched by personnel number and
// given new codes, or taken with their own codes and marked transferred.
#include "core/desktop_db/DesktopExport.h"
#include <vector>

namespace clinic::patients::desktop {

// " جناب آقاي " / " سركار خانم " + name + " " + famil for sexes 1 and 2, else empty.
QString courtesyName(qint64 code_gens, const QString& name, const QString& famil);

// The listed patients (codes in list order) as rows of the desktop table; administrators only.
int Export_Access_Bimaran(Database& db, AppState& state, const desktop_db::DesktopUi& ui,
                          const std::vector<qint64>& listed);

struct ImportOutcome {
    bool ran = false;    // false: No, no right or no file
    int imported = 0;
    int skipped = 0;     // rows already present (personnel number or code)
};
// Rows with a personnel number no patient has yet, each with the next code of the largest
// code plus one. The desktop rows stay as they are.
ImportOutcome Import_Access_Bimaran_Sh_Kargozini(Database& db, AppState& state, const desktop_db::DesktopUi& ui);
// Rows not yet transferred, with their own codes; each is marked transferred afterwards. A
// row whose code a patient has already is skipped, marked and counted.
ImportOutcome Import_Access_Bimaran_Bedon_Shart(Database& db, AppState& state, const desktop_db::DesktopUi& ui);

namespace texts {
inline const QString WaitShKargozini = QStringLiteral(" .لطفا جهت دريافت اطلاعات بر اساس شماره كارگزيني صبر نماييد ");
inline const QString WaitDirect = QStringLiteral(" بصورت مستقیم و بدون بررسی با کد بیمار مشخص صبر نمایید ");
QString directCount(int rows);
QString done(const ImportOutcome& o);
}  // namespace texts
}  // namespace clinic::patients::desktop
