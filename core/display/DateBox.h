#pragma once
// The one box every window types a Solar Hijri date into. It takes "1380/05/12" as well as
// "13800512" (and Persian digits), writes the date back as "yyyy/mm/dd" when the user
// leaves it, and refuses, with a message naming the box, a text that is no day of the
// calendar (1403/12/30 in a common year, month 13). What it holds is selected whenever the
// user enters it, so typing replaces the date instead of adding to it; a box that fills
// itself on entry (the working date) selects what it filled in the same way.
#include <QLineEdit>
#include <functional>
#include <initializer_list>

namespace clinic::display {

class DateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
    DateBox(const QString& caption, QWidget* parent);

    // The box's name in its refusal (" تاريخ اشتباه است : " + caption).
    void setCaption(const QString& caption) { m_caption = caption; }
    QString caption() const { return m_caption; }
    // An empty box the user enters takes this text (usually the working date).
    void setFillOnEntry(std::function<QString()> fill) { m_fill = std::move(fill); }
    // A box that may also hold a year alone ("1360", a birth year).
    void setYearAlone(bool allowed) { m_yearAlone = allowed; }

    // The date typed, as "yyyy/mm/dd" (or the year alone where allowed); empty for an empty
    // box or a text that is no date.
    QString date() const;
    // True for an empty box or a date (or a year alone where allowed).
    bool isAcceptable() const;
    // The refusal for the text as it is; empty when acceptable.
    QString refusal() const;

    // How the refusal is shown: a message box unless a test replaces it.
    static std::function<void(QWidget* box, const QString& message)>& tellHook();

signals:
    // Left with a text that is no date; the refusal was shown and the focus stays.
    void dateRefused(const QString& message);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void leave();
    QString m_caption;
    std::function<QString()> m_fill;
    bool m_yearAlone = false;
    bool m_refusing = false;
};

// The date boxes of a form checked again at save: a box is checked when it is left the
// usual way, but a click on a button or another window leaves whatever was typed in it. The
// first box that holds no date shows its refusal (through `tell`, else the box's tellHook)
// and takes the focus back; true when every box is empty or holds a date.
bool datesAcceptable(std::initializer_list<DateBox*> boxes, const std::function<void(const QString&)>& tell = {});

// True for a button that gives an entry up (the windows' cancel buttons, or any button with the
// property "cancelsEntry" set): a date box left for it does not refuse its text.
bool cancelsEntry(const QWidget* w);

// " تاريخ اشتباه است : " + caption + " : " + text
QString wrongDateText(const QString& caption, const QString& text);

}  // namespace clinic::display
