#pragma once
// The attendance window's commands that the work lists and night-shift repairs answer.
// Each menu item calls the named hook of its own object name (core/module/NamedHooks.h)
// with two arguments: the window (QObject*) and a QVariantMap of what the window shows.
// A hook that answers true makes the window read its list again (rows were added or
// changed). A hook no one has registered tells the user the command is not available.
#include <QString>
#include <QStringList>

namespace clinic::staff::attendance::hooks {

// Menu item object names, in menu order.
inline const QStringList commandNames = {
    "N_List_Hozor_Va_Ghiab_Roz", "N_List_Karkerd", "N241", "N001", "N2", "N71", "N61", "N62", "N3",
    "N_Eslah_Vorod_Khoroj",
};

// Keys of the QVariantMap argument.
inline const QString From = QStringLiteral("from");                  // search "تاريخ :" box, text
inline const QString To = QStringLiteral("to");                      // search "تا :" box, text
inline const QString SearchPerson = QStringLiteral("code_person");   // search person box, qint64 (0: empty)
inline const QString RowId = QStringLiteral("id");                   // current row's id (0: none)
inline const QString RowPerson = QStringLiteral("row_code_person");  // current row's person (0: none)
inline const QString RowTarikh = QStringLiteral("row_tarikh");       // current row's date
// ChB_Mohasebe_Ezafeh_Kasr_Kar: compute overtime and shortfall.
inline const QString WithOvertime = QStringLiteral("mohasebe_ezafeh_kasr_kar");

}  // namespace clinic::staff::attendance::hooks
