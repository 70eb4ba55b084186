#pragma once
// Enter in the desk's list folds the line's fields (Panel_Top2) away and gives the list the
// whole desk, maximised; the next Enter brings the fields back and the desk to its size.
#include <QObject>

class QAbstractItemView;
class QWidget;

namespace clinic::reception::admission {

class ListEnterToggle : public QObject {
public:
    ListEnterToggle(QAbstractItemView* list, QWidget* fields, QWidget* desk);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void toggle();
    QWidget* m_fields;
    QWidget* m_desk;
};

}  // namespace clinic::reception::admission
