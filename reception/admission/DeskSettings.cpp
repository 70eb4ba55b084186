/*
 * Reads each of the five settings rows with its own query into a plain value object, so a setting
 * changed in the database afterwards shows only after another load.
 */
#include "reception/admission/DeskSettings.h"

namespace clinic::reception::admission {

DeskSettings DeskSettings::load(Database& db) {
    DeskSettings s;
    s.setting = db.first("SELECT * FROM setting");
    s.settinga = db.first("SELECT * FROM settinga");
    s.settingb = db.first("SELECT * FROM settingb");
    s.settingc = db.first("SELECT * FROM settingc");
    s.settingd = db.first("SELECT * FROM settingd");
    return s;
}

}  // namespace clinic::reception::admission
