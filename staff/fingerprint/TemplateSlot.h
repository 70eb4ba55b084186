#pragma once
// One template of the store together with the row it came from, so a match names the
// stored row and its person directly, whatever the order of any list on the screen.
#include <QByteArray>
#include <QtGlobal>

namespace clinic::staff::fingerprint {

struct TemplateSlot {
    qint64 sn = 0;           // fingers.SN
    qint64 codePerson = 0;   // fingers.code_person (a patient code)
    QByteArray templ;
};

}  // namespace clinic::staff::fingerprint
