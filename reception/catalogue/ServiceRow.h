#pragma once
// One tariff row of the service catalogue (table darmanha): one service for one insurer
// and department, with its prices and payer shares. Amounts are money values; the
// catalogue keeps whole amounts (the tariff window rounds what it stores).
#include "core/db/Database.h"
#include "core/money/Money.h"
#include <QDateTime>

namespace clinic::reception::catalogue {

// A text bound to a NOT NULL text column: a null text is stored as the empty text.
inline QVariant textValue(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

struct ServiceRow {
    qint64 code_darman = 0;
    QString name_darman;
    qint64 code_bimeh = 0;
    qint64 code_bakhsh = 0;
    qint64 code_tabagheh_darman = 0;
    QString code_ertebat = "0";
    qint64 radif = 0;
    QString barcode = "0";
    int code_daro = 1;            // 1 service, 2 drug or consumable
    qint64 code_noa_khedmat = 22; // 21 visit, 22 outpatient service of doctors
    Money r_azad, r_bimar, r_bimeh, r_mabeh, r_takhfif, r_pezeshk, r_yaraneh, r_mokammel, r_bed, R_D, R_A;
    double zarib_k = 0, zarib_k_masraf = 0, zarib_k_labratvar = 0;
    qint64 meghdar = 0;
    bool motakhases = false;
    bool not_finished = false;
    qint64 code_alarm = 0;
    bool nazarsanji = false;
    bool active = true;
    bool not_bimeh = false;
    bool adam_mohasebe_dar_karkerd = false;
    qint64 sub_code_1 = 0, sub_code_2 = 0, sub_code_3 = 0;
    QString code_kol, code_goroh, code_moein, code_tafzil;
    qint64 code_user = 0;
    QDateTime post_time;
    qint64 row_version = 0;       // as read; not one of columnNames() (the guard moves it)

    // The payable of the row: r_azad + r_mabeh - r_bimeh - r_takhfif - r_yaraneh - r_mokammel.
    Money payable() const;
    // Before a row is stored: every amount made whole by the pricing rule, the patient and
    // insurer shares kept adding up to the free price when they did, and the payable
    // recomputed. Admission prices lines from these amounts, so a half left here would
    // come back there rounded twice.
    void recomputePayable();
    // The free price split by a patient percentage, by the same rule admission uses.
    void splitByPercent(const Money& percent);

    static ServiceRow fromRow(const Row& r);
    // Column names in table order, and the bound values in the same order.
    static const QStringList& columnNames();
    QVariantList values() const;
};

// The columns Copy and Past carries from one catalogue to another.
const QStringList& copiedColumns();

}  // namespace clinic::reception::catalogue
