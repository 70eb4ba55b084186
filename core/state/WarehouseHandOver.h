#pragma once
// What the warehouse's windows and pickers hand each other through the login state: the
// goods register's choice, the goods group picker's, the store picker's, and the values the
// document window opens on. 0 / empty means nothing was chosen.
#include <QString>
#include "core/money/Money.h"

namespace clinic {

struct WarehouseHandOver {
    // Handed in to the goods register: the name to search, taken as the register opens.
    QString Name_Kala_Jostejo;
    // The goods register's choice (prices as whole numbers).
    qint64 Code_Kala_Entekhabi = 0;
    QString Name_Kala_Entekhabi;
    Money Fi_Kala_Entekhabi;
    Money Fi_Forosh_Kala_Entekhabi;
    qint64 Code_Unit_Kala_Entekhabi = 0;
    // The goods a document window's entry boxes hold until their count is entered.
    qint64 Code_Kala_Jari = 0;
    // The goods group picker's choice.
    qint64 Code_Goroh_Kala_Entekhabi = 0;
    qint64 Code_Tabagheh_Kala_Entekhabi = 0;
    // The store picker's choice.
    qint64 Code_Anbar_Entekhabi = 0;
    // The document window opens on this kind, moved to this document.
    int Code_Noa_Anbar_Jari = 0;
    qint64 ID_Anbar_Hdr_Jari = 0;
    // The caption of the goods-per-service window, set by its opener.
    QString Masraf_Darman_Caption;
};

}  // namespace clinic
