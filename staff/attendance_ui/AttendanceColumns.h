#pragma once
// The attendance list's columns, in the grid's order: what the grid shows and what the
// workbook and the printed list receive.
#include <QStringList>

namespace clinic::staff::attendance {

struct ListColumn {
    const char* field;
    const char* title;
};

inline constexpr ListColumn listColumns[] = {
    {"id", "كد"}, {"tarikh", "تاريخ"}, {"saat", "ساعت"}, {"name_noa_in_out", "نوع"}, {"name_person", "نام پرسنل"},
    {"insert_time", "زمان ايجاد"}, {"code_user_insert", "كد ايجاد كننده"}, {"name_user_insert", "نام ايجاد كننده"},
    {"edit_time", "زمان ويرايش"}, {"code_user_edit", "كد ويرايش كننده"}, {"name_user_edit", "نام ويرايش كننده"},
    {"code_noa_in_out", "كد نوع"}, {"code_person", "كد پرسنل"},
};

inline QStringList listFields() {
    QStringList out;
    for (const auto& c : listColumns) out << QString::fromLatin1(c.field);
    return out;
}

}  // namespace clinic::staff::attendance
