#pragma once
// A command button of the laboratory windows: named for tests and the layout file, with
// its key, and never the dialog's default (Enter moves between boxes instead).
#include <QKeySequence>
#include <QPushButton>

namespace clinic::dental::lab {

inline QPushButton* commandButton(QWidget* parent, const char* name, const QString& caption,
                                  const QKeySequence& key = {}) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!key.isEmpty()) b->setShortcut(key);
    b->setAutoDefault(false);
    return b;
}

}  // namespace clinic::dental::lab
