#pragma once
// The picker's display settings: which teeth it shows (settingb.Dental_Ad_Ch, 0 permanent,
// 1 primary), the stored Universal/Quadrant choice (settingb.Dental_Uni_Qua) and the
// notation of the gathered text (settinga.Show_Tooth_Number_EN). Both settingb values sit
// in the one settings row shared by every workstation.
#include <optional>

namespace clinic {
class Database;
}

namespace clinic::dental {

struct ToothPickerChoices {
    int adultChild = 0;    // 0 permanent teeth ("Adult"), 1 primary teeth ("Child")
    int uniQua = 0;        // 0 "Universal", 1 "Quatran"
};

// NULL or anything unreadable counts as 0.
ToothPickerChoices readPickerChoices(Database& db);
// Writes only the values given (the radio groups that were changed).
void storePickerChoices(Database& db, std::optional<int> adultChild, std::optional<int> uniQua);
// Quadrant notation (",UR 1") when true, tooth codes (",11") when false or NULL.
bool quadrantNotation(Database& db);

}  // namespace clinic::dental
