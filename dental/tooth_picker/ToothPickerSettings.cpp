/*
 * Reads and writes the picker's display choices in the settings tables. The two radio choices come
 * from one row of settingb, while the notation flag is a separate lookup in settinga.
 */
#include "dental/tooth_picker/ToothPickerSettings.h"

#include "core/db/Database.h"
#include "core/settings/SettingsReaders.h"

namespace clinic::dental {

ToothPickerChoices readPickerChoices(Database& db) {
    const Row r = db.first(QStringLiteral("SELECT Dental_Ad_Ch, Dental_Uni_Qua FROM settingb"));
    ToothPickerChoices c;
    if (r.isEmpty()) return c;
    // Any nonzero value is reduced to 1, matching the ids of the two radio buttons.
    c.adultChild = r.integer(QStringLiteral("Dental_Ad_Ch")) ? 1 : 0;
    c.uniQua = r.integer(QStringLiteral("Dental_Uni_Qua")) ? 1 : 0;
    return c;
}

void storePickerChoices(Database& db, std::optional<int> adultChild, std::optional<int> uniQua) {
    if (adultChild) setSetting(db, QStringLiteral("settingb"), QStringLiteral("Dental_Ad_Ch"), *adultChild);
    if (uniQua) setSetting(db, QStringLiteral("settingb"), QStringLiteral("Dental_Uni_Qua"), *uniQua);
}

bool quadrantNotation(Database& db) {
    return settingFlag(db, QStringLiteral("settinga"), QStringLiteral("Show_Tooth_Number_EN"));
}

}  // namespace clinic::dental
