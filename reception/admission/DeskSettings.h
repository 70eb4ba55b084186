#pragma once
// The settings rows that the admission desk reads, loaded once when the desk opens (and
// again by a routine that must see the stored values). Each row is read with one statement.
#include "core/db/Database.h"

namespace clinic::reception::admission {

struct DeskSettings {
    Row setting, settinga, settingb, settingc, settingd;

    static DeskSettings load(Database& db);

    bool s(const char* column) const { return setting.flag(column); }
    bool a(const char* column) const { return settinga.flag(column); }
    bool b(const char* column) const { return settingb.flag(column); }
    bool c(const char* column) const { return settingc.flag(column); }
    bool d(const char* column) const { return settingd.flag(column); }
    qint64 sInt(const char* column) const { return setting.integer(column); }
    qint64 aInt(const char* column) const { return settinga.integer(column); }
    QString sText(const char* column) const { return setting.text(column); }
    QString cText(const char* column) const { return settingc.text(column); }
};

}  // namespace clinic::reception::admission
