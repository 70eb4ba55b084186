/*
 * Moves amounts between a visit line, which holds them as named columns, and the pricing rules,
 * which take a plain struct. The fill and the payable rule follow one path: amountsOf reads the
 * line, a pricing function works on the struct, and storeAmounts writes it back. The fill also
 * copies the service's classification and the patient's file onto the line. The code here changes
 * the caller's line in memory and leaves storing it to the save.
 */
#include "reception/admission/TariffFill.h"
#include "reception/admission/DeskContext.h"
#include "reception/admission/SaveTogether.h"
#include "reception/catalogue/ServiceRow.h"

namespace clinic::reception::admission {

using visit::VisitLine;

QString missingServiceMessage() { return QStringLiteral("کد درمان مورد نظر در جدول در مانها پیدا نشد "); }

pricing::LineAmounts amountsOf(const VisitLine& l) {
    pricing::LineAmounts a;
    a.r_azad = l.money("r_azad"); a.r_bimar = l.money("r_bimar"); a.r_bimeh = l.money("r_bimeh");
    a.r_yaraneh = l.money("r_yaraneh"); a.r_mokammel = l.money("r_mokammel"); a.r_mabeh = l.money("r_mabeh");
    a.r_takhfif = l.money("r_takhfif"); a.r_takhfif_p = l.money("r_takhfif_p"); a.r_pezeshk = l.money("r_pezeshk");
    a.r_labratvar_2 = l.money("r_labratvar_2"); a.r_bed = l.money("r_bed"); a.r_bes = l.money("r_bes");
    // An empty percentage is skipped instead of being read as 0, because 0 is a percentage in its
    // own right.
    if (!l.isNull("darsad_bimar")) a.darsad_bimar = Money::whole(l.integer("darsad_bimar"));
    if (!l.isNull("darsad_takhfif")) a.darsad_takhfif = Money::whole(l.integer("darsad_takhfif"));
    a.tedad_darman = int(l.integer("tedad_darman"));
    a.zarib_k = l.value("zarib_k").toDouble();
    a.code_pay = int(l.integer("code_pay"));
    a.not_finished = l.flag("Not_Finished");
    return a;
}

// The percentages and the count are not written back, so the line keeps its own even if a rule
// alters them in the struct.
void storeAmounts(VisitLine& l, const pricing::LineAmounts& a) {
    l.setMoney("r_azad", a.r_azad); l.setMoney("r_bimar", a.r_bimar); l.setMoney("r_bimeh", a.r_bimeh);
    l.setMoney("r_yaraneh", a.r_yaraneh); l.setMoney("r_mokammel", a.r_mokammel); l.setMoney("r_mabeh", a.r_mabeh);
    l.setMoney("r_takhfif", a.r_takhfif); l.setMoney("r_takhfif_p", a.r_takhfif_p); l.setMoney("r_pezeshk", a.r_pezeshk);
    l.setMoney("r_labratvar_2", a.r_labratvar_2); l.setMoney("r_bed", a.r_bed); l.setMoney("r_bes", a.r_bes);
    l.set("zarib_k", a.zarib_k);
    l.set("code_pay", a.code_pay);
    l.set("Not_Finished", a.not_finished ? 1 : 0);
}

void takePatientPercent(DeskContext& ctx, VisitLine& line) {
    const Row p = ctx.db.first("SELECT code_bimeh, darsad_bimar FROM bimaran WHERE code_bimar=?",
                               {line.integer("code_bimar")});
    // With insurer 3 and 20 percent in the file, a line of insurer 3 takes 20, while a line of
    // insurer 1 keeps what it had, as does a line whose patient is not found.
    if (p.has("code_bimeh") && p.integer("code_bimeh") == line.integer("code_bimeh") &&
        !p.value("darsad_bimar").isNull())
        line.set("darsad_bimar", p.integer("darsad_bimar"));
}

void Mohasebe_R_Bed(DeskContext& ctx, VisitLine& line, bool isNew) {
    pricing::LineAmounts a = amountsOf(line);
    pricing::applyPayable(a, isNew, ctx.settings.s("ziro_for_r_bes"));
    storeAmounts(line, a);
}

QString Fill_Tarefeh_Darman(DeskContext& ctx, VisitLine& line, bool isNew, Money walkInPrice, qint64 walkInPay) {
    const Row r = firstOnce(ctx, "SELECT * FROM darmanha WHERE code_darman=?", {line.integer("code_darman")});
    // Leaves before the first set, so a line with an unknown service is handed back untouched.
    if (!r.has("code_darman")) return missingServiceMessage();
    const catalogue::ServiceRow s = catalogue::ServiceRow::fromRow(r);

    line.set("code_ertebat", s.code_ertebat);
    line.set("barcode", s.barcode);
    line.set("code_noa_khedmat", s.code_noa_khedmat);
    line.set("code_tabagheh_darman", s.code_tabagheh_darman);
    line.set("code_daro", s.code_daro);
    line.set("nazarsanji", s.nazarsanji ? 1 : 0);
    line.set("adam_mohasebe_dar_karkerd", s.adam_mohasebe_dar_karkerd ? 1 : 0);

    pricing::Tariff t;
    t.r_azad = s.r_azad; t.r_bimar = s.r_bimar; t.r_bimeh = s.r_bimeh; t.r_yaraneh = s.r_yaraneh;
    t.r_mokammel = s.r_mokammel; t.r_mabeh = s.r_mabeh; t.r_takhfif = s.r_takhfif; t.r_pezeshk = s.r_pezeshk;
    t.zarib_k = s.zarib_k;
    t.not_finished = s.not_finished;
    pricing::FillContext fc;
    fc.newLine = isNew;
    fc.walkInPrice = walkInPrice;
    fc.walkInPayKind = int(walkInPay);
    fc.ziroForRBes = ctx.settings.s("ziro_for_r_bes");
    // The column is looked for before it is read, so a settings row without it counts as off.
    fc.notFinishedDefault = ctx.settings.setting.has("Not_Finished_Defult_Morajeat") &&
                            ctx.settings.s("Not_Finished_Defult_Morajeat");
    // The line's current amounts go in with the tariff, so its count and percentages must be set
    // before the fill is called.
    storeAmounts(line, pricing::fillFromTariff(t, amountsOf(line), fc));

    // The patient's file as it is today, kept on the line so later changes of the file
    // do not change old lines.
    if (line.integer("code_bimar") != 0) {
        // An unknown patient is no error here: the line goes without the copied fields and the
        // fill still succeeds.
        const Row p = firstOnce(ctx, "SELECT * FROM bimaran WHERE code_bimar=?", {line.integer("code_bimar")});
        if (p.has("code_bimar")) {
            for (const char* c : {"code_tabagheh", "code_job", "code_mahale_khedmat", "code_nesbat", "code_gens",
                                  "sh_kargozini", "sh_hologram", "barcode", "tavalod", "sen", "code_meli"})
                if (p.has(c)) line.set(c, p[c]);
            if (p.has("sh_bimeh")) line.set("Sh_Bimeh", p["sh_bimeh"]);
        }
    }
    return {};
}

}  // namespace clinic::reception::admission
