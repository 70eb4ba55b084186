#pragma once
// The line's note box DBMemo_tozihat: small in its cell of the form while the receptionist
// works elsewhere, the whole panel (and the window maximized) while the note is written.
// Entering fills, leaving restores, a double click switches, Escape restores and hands the
// focus on.
#include <QObject>
#include <functional>

class QGridLayout;
class QPlainTextEdit;

namespace clinic::reception::sidewindows {

class NoteMemo : public QObject {
public:
    // memo sits in home (a grid layout of its panel); afterEscape moves the focus on.
    NoteMemo(QPlainTextEdit* memo, QGridLayout* home, std::function<void()> afterEscape);

    bool filling() const { return m_filling; }
    void fill();
    void restore();
    void toggle() { m_filling ? restore() : fill(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPlainTextEdit* m_memo;
    QGridLayout* m_home;
    std::function<void()> m_afterEscape;
    int m_row = 0, m_column = 0, m_rowSpan = 1, m_columnSpan = 1;
    int m_maxHeight = 0;
    bool m_filling = false;
};

}  // namespace clinic::reception::sidewindows
