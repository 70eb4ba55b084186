#pragma once
// Controls of the messaging windows carry the names the users' manuals and the tests know
// them by (E_Mobiles, BB_Del_All, ...).
#include <QPushButton>
#include <QString>

namespace clinic::messaging::smswindow::ui {

template <typename W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

inline QPushButton* button(const char* name, const QString& caption, QWidget* parent, const QString& hint = {}) {
    auto* b = named(new QPushButton(caption, parent), name);
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
}

}  // namespace clinic::messaging::smswindow::ui
