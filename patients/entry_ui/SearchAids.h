#pragma once
// Keyboard aids of the registry's search tab: Enter in the personnel-number box and in the
// insurer and relation lists runs the search, the insurer's code box beside its list
// chooses the insurer, and the insurer list names its insurer in its hint.
#include <QObject>
#include <functional>

class QLineEdit;
class QWidget;

namespace clinic::patients::entry {

class SearchAids : public QObject {
    Q_OBJECT
public:
    // window: the registry window holding the search boxes (found by their names).
    SearchAids(QWidget* window, std::function<void()> search, QObject* parent);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::function<void()> m_search;
    QLineEdit* m_personnel = nullptr;
    QLineEdit* m_insurerCode = nullptr;
    QWidget* m_insurer = nullptr;
    QWidget* m_relation = nullptr;
};

}  // namespace clinic::patients::entry
