/*
 * Holds the arithmetic of a tariff row and carries the row between the database and memory.
 * fromRow fills the fields by column name, while values() lists them by position to match
 * columnNames(), so those two lists have to change together. The percentage split sets the two
 * shares and then runs recomputePayable, which makes the amounts whole, splits the price again
 * where the shares added up to it, and derives r_bed from payable() last.
 */
#include "reception/catalogue/ServiceRow.h"
#include "reception/pricing/Pricing.h"

namespace clinic::reception::catalogue {

// r_bimar takes no part: the payable is what remains of the price after the other payers. With
// r_azad 1000, r_mabeh 50, r_bimeh 700, r_takhfif 20 and the rest 0 it is 330. Nothing keeps the
// result from going below zero.
Money ServiceRow::payable() const {
    return r_azad + r_mabeh - r_bimeh - r_takhfif - r_yaraneh - r_mokammel;
}

void ServiceRow::recomputePayable() {
    // Tested before the rounding below, which can break the sum: 100.5 and 200.5 make 301, but
    // with halves rounded up they become 101 and 201, which make 302.
    const bool split = r_bimar + r_bimeh == r_azad;
    // The loop overwrites r_bimar, so the share as entered is kept for sharesOf, which would
    // otherwise start from a rounded value.
    const Money patient = r_bimar;
    // r_bed is left out because it is derived at the end from the rounded amounts. R_D and R_A are
    // left out too and keep the value they had.
    for (Money* m : {&r_azad, &r_bimar, &r_bimeh, &r_mabeh, &r_takhfif, &r_pezeshk, &r_yaraneh, &r_mokammel})
        *m = pricing::whole(*m);
    if (split) {
        const pricing::Shares s = pricing::sharesOf(r_azad, patient);
        r_bimar = s.patient;
        r_bimeh = s.insurer;
    }
    r_bed = payable();
}

// percent is the patient's part: 30 of a price of 1000 gives the patient 300 and the insurer 700.
// Both earlier shares are overwritten, and r_bed follows through recomputePayable.
void ServiceRow::splitByPercent(const Money& percent) {
    const pricing::Shares s = pricing::sharesByPercent(r_azad, percent);
    r_bimar = s.patient;
    r_bimeh = s.insurer;
    recomputePayable();
}

const QStringList& ServiceRow::columnNames() {
    static const QStringList names = {
        "code_darman", "name_darman", "code_bimeh", "code_bakhsh", "code_tabagheh_darman", "code_ertebat", "radif",
        "barcode", "code_daro", "code_noa_khedmat", "r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif",
        "r_pezeshk", "r_yaraneh", "r_mokammel", "r_bed", "R_D", "R_A", "zarib_k", "zarib_k_masraf",
        "zarib_k_labratvar", "meghdar", "motakhases", "not_finished", "code_alarm", "nazarsanji", "active",
        "not_bimeh", "adam_mohasebe_dar_karkerd", "sub_code_1", "sub_code_2", "sub_code_3", "code_kol",
        "code_goroh", "code_moein", "code_tafzil", "code_user", "post_time"};
    return names;
}

// Position n here belongs to name n of columnNames(); a value added or moved on one side alone
// would shift every later column. Flags are bound as 1 or 0, a null text as the empty text, and an
// invalid post_time as a database null.
QVariantList ServiceRow::values() const {
    auto f = [](bool b) { return QVariant(b ? 1 : 0); };
    const auto t = textValue;
    return {code_darman, t(name_darman), code_bimeh, code_bakhsh, code_tabagheh_darman, t(code_ertebat), radif,
            t(barcode), code_daro, code_noa_khedmat, r_azad.toVariant(), r_bimar.toVariant(), r_bimeh.toVariant(),
            r_mabeh.toVariant(), r_takhfif.toVariant(), r_pezeshk.toVariant(), r_yaraneh.toVariant(),
            r_mokammel.toVariant(), r_bed.toVariant(), R_D.toVariant(), R_A.toVariant(), zarib_k, zarib_k_masraf,
            zarib_k_labratvar, meghdar, f(motakhases), f(not_finished), code_alarm, f(nazarsanji), f(active),
            f(not_bimeh), f(adam_mohasebe_dar_karkerd), sub_code_1, sub_code_2, sub_code_3, t(code_kol), t(code_goroh),
            t(code_moein), t(code_tafzil), code_user, post_time.isValid() ? QVariant(post_time) : QVariant()};
}

// r has to carry row_version besides the catalogue columns: the version read here is what the
// tariff window hands to deleteService, so that a row changed meanwhile can be noticed.
ServiceRow ServiceRow::fromRow(const Row& r) {
    ServiceRow s;
    auto m = [&](const char* c) { return Money::fromVariant(r.value(c)); };
    s.code_darman = r.integer("code_darman");
    s.row_version = r.integer("row_version");
    s.name_darman = r.text("name_darman");
    s.code_bimeh = r.integer("code_bimeh");
    s.code_bakhsh = r.integer("code_bakhsh");
    s.code_tabagheh_darman = r.integer("code_tabagheh_darman");
    s.code_ertebat = r.text("code_ertebat");
    s.radif = r.integer("radif");
    s.barcode = r.text("barcode");
    s.code_daro = int(r.integer("code_daro"));
    s.code_noa_khedmat = r.integer("code_noa_khedmat");
    s.r_azad = m("r_azad"); s.r_bimar = m("r_bimar"); s.r_bimeh = m("r_bimeh"); s.r_mabeh = m("r_mabeh");
    s.r_takhfif = m("r_takhfif"); s.r_pezeshk = m("r_pezeshk"); s.r_yaraneh = m("r_yaraneh");
    s.r_mokammel = m("r_mokammel"); s.r_bed = m("r_bed"); s.R_D = m("R_D"); s.R_A = m("R_A");
    s.zarib_k = r.value("zarib_k").toDouble();
    s.zarib_k_masraf = r.value("zarib_k_masraf").toDouble();
    s.zarib_k_labratvar = r.value("zarib_k_labratvar").toDouble();
    s.meghdar = r.integer("meghdar");
    s.motakhases = r.flag("motakhases");
    s.not_finished = r.flag("not_finished");
    s.code_alarm = r.integer("code_alarm");
    s.nazarsanji = r.flag("nazarsanji");
    s.active = r.flag("active");
    s.not_bimeh = r.flag("not_bimeh");
    s.adam_mohasebe_dar_karkerd = r.flag("adam_mohasebe_dar_karkerd");
    s.sub_code_1 = r.integer("sub_code_1");
    s.sub_code_2 = r.integer("sub_code_2");
    s.sub_code_3 = r.integer("sub_code_3");
    s.code_kol = r.text("code_kol"); s.code_goroh = r.text("code_goroh");
    s.code_moein = r.text("code_moein"); s.code_tafzil = r.text("code_tafzil");
    s.code_user = r.integer("code_user");
    s.post_time = r.value("post_time").toDateTime();
    return s;
}

// Left out against columnNames() are adam_mohasebe_dar_karkerd, the sub codes, the four account
// codes, code_user and post_time. A column added here also needs its place in the table
// darmanha_copy_past.
const QStringList& copiedColumns() {
    static const QStringList cols = {
        "code_darman", "active", "not_bimeh", "name_darman", "code_ertebat", "code_bimeh", "code_bakhsh",
        "code_tabagheh_darman", "r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif", "r_pezeshk", "zarib_k",
        "meghdar", "code_daro", "radif", "code_noa_khedmat", "R_A", "R_D", "barcode", "r_mokammel", "r_yaraneh",
        "r_bed", "motakhases", "not_finished", "nazarsanji", "code_alarm", "zarib_k_masraf", "zarib_k_labratvar"};
    return cols;
}

}  // namespace clinic::reception::catalogue
