/*
 * Turns one grouped query into two tables, the service rows and the doctor rows that sum them up.
 * doctorServices walks the rows once, copying each to the services and adding its amounts to the
 * current doctor, which is written out when the doctor code changes. servicesOf later finds a
 * doctor's services again through the same key.
 */
#include "reception/summaries/DoctorServices.h"
#include "reception/summaries/GroupedSums.h"
#include "core/money/Money.h"

namespace clinic::reception::summaries {

namespace {

// The order matters: amount i sits at position 2 + i of a doctor row, after code and name, so
// takhfif at index 3 is doctor[5].
const QStringList kAmounts = {"azad", "bimar", "bimeh", "takhfif", "mabeh", "bed", "bes"};

// NULL and 0 are different doctors.
QString doctorKey(const QVariant& code) { return code.isNull() ? QStringLiteral("-") : code.toString(); }

}  // namespace

// Scans all service rows on each call and keeps their order, so service codes stay sorted within
// the doctor.
DataTable DoctorServices::servicesOf(int doctorRow) const {
    const QString key = doctorKey(doctors.value(doctorRow, "code_pezeshk"));
    DataTable out(services.fields());
    for (const QString& a : kAmounts) out.setMoneyField("s_" + a);
    for (int r = 0; r < services.rowCount(); ++r)
        if (doctorKey(services.value(r, "code_pezeshk")) == key) out.addRow(services.row(r));
    return out;
}

DoctorServices doctorServices(Database& db, const Conditions& filter) {
    Grouping g;
    // The doctor must be the first key, since the loop below relies on a doctor's rows being
    // adjacent.
    g.keys = {"code_pezeshk", "code_darman"};
    g.amounts = kAmounts;
    g.services = true;
    g.names = {{"pezeshkan", "code_pezeshk", "name_pezeshk"}, {"darmanha", "code_darman", "name_darman"}};
    const DataTable rows = groupedSums(db, filter, g);

    DoctorServices out;
    QStringList serviceFields = rows.fields();
    // Renames the heading only; positions do not change, so rows are copied over as they are. The
    // field exists because g.services is set above; without it indexOf would give -1.
    serviceFields[serviceFields.indexOf("tedad_darman")] = QStringLiteral("tedad");
    out.services = DataTable(serviceFields);
    QStringList doctorFields{"code_pezeshk", "name_pezeshk"};
    for (const QString& a : kAmounts) {
        doctorFields << "s_" + a;
        out.services.setMoneyField("s_" + a);
    }
    out.doctors = DataTable(doctorFields);
    for (const QString& a : kAmounts) out.doctors.setMoneyField("s_" + a);

    QString current;
    QVariantList doctor;
    // An empty list means no doctor has been started, so neither the first row nor an empty result
    // adds a blank line.
    auto flush = [&] {
        if (!doctor.isEmpty()) out.doctors.addRow(doctor);
    };
    for (int r = 0; r < rows.rowCount(); ++r) {
        out.services.addRow(rows.row(r));
        const QVariant code = rows.value(r, "code_pezeshk");
        // The rows come in doctor order, so a doctor's services follow one another.
        if (doctor.isEmpty() || doctorKey(code) != current) {
            flush();
            current = doctorKey(code);
            doctor = {code, rows.value(r, "name_pezeshk")};
            for (int i = 0; i < kAmounts.size(); ++i) doctor << Money().toVariant();
        }
        // Service rows of 100 and 250 in s_bes take doctor[8] from 0 to 100 and then to 350.
        for (int i = 0; i < kAmounts.size(); ++i)
            doctor[2 + i] = (Money::fromVariant(doctor[2 + i]) + Money::fromVariant(rows.value(r, "s_" + kAmounts[i])))
                                .toVariant();
    }
    // The last doctor has no following change of code to write it out.
    flush();
    return out;
}

}  // namespace clinic::reception::summaries
