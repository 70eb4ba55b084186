#pragma once
// The teeth confirmed done since the chart window was shown, kept per patient: when the
// window closes, only the entries of admission's line patient go into that line.
#include <QHash>
#include <QString>

namespace clinic::dental::chart {

class DoneTeeth {
public:
    void add(qint64 patient, const QString& entry) { m_byPatient[patient] += entry; }
    // The entries of one patient joined in order of confirmation ("1621").
    QString of(qint64 patient) const { return m_byPatient.value(patient); }
    bool isEmpty() const { return m_byPatient.isEmpty(); }
    void clear() { m_byPatient.clear(); }
private:
    QHash<qint64, QString> m_byPatient;
};

}  // namespace clinic::dental::chart
