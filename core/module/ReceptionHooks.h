#pragma once
// Services of reception that the core calls before reception exists: slots the reception
// module fills in when it registers. Until then each slot does nothing and returns 0.
#include "core/money/Money.h"
#include <QString>
#include <functional>

namespace clinic {

class Database;
struct AppState;

// The fifteen values of a festival-gift posting, in the routine's order.
struct HedyehMorajeat {
    QString name;
    QString tarikh;
    QString mablagh;
    bool sendSms = false;
    QString smsHeading;
    QString babatSabt;       // posting kind
    QString sharh;
    QString tozihat;
    QString codeUser;
    QString codeShift;
    QString codeBimeh;
    QString codeBakhsh;
    QString codePezeshk;
    QString codeDarman;
    QString smsText;
};

struct ReceptionHooks {
    // Birthday discount rows for the patients born on tarikh's month and day.
    std::function<void(Database&, AppState&, const QString& tarikh)> addMablaghTakhfifTavalod;
    // Festival gift credit line of every patient, and its SMS queued.
    std::function<void(Database&, AppState&, const HedyehMorajeat&)> addRecordHedyehMorajeat;
    // Marks visit rows before the working date as permanently recorded; returns the count.
    std::function<int(Database&, AppState&)> sabtDaemMorajeat;
    // The patient's balance (sum r_bed - sum r_bes, rounded to a whole amount).
    std::function<Money(Database&, qint64 code_bimar)> bedehiBimar;
};

// The slots (reception assigns them in its register function).
ReceptionHooks& receptionHooks();
void resetReceptionHooks();   // tests

// The calls the core makes; each is a no-op returning 0 while its slot is empty.
void Add_mablagh_takhfif_tavalod(Database& db, AppState& state, const QString& tarikh);
void Add_Record_Hedyeh_Morajeat(Database& db, AppState& state, const HedyehMorajeat& h);
int Sabt_Daem_Morajeat(Database& db, AppState& state);
// What a user with the alarm right is told after the marking.
inline QString sabtDaemNotice(int count) { return QString::number(count) + QStringLiteral("  .مورد ثبت دائم شد "); }
Money Bedehi_Bimar(Database& db, qint64 code_bimar);

}  // namespace clinic
