#pragma once
// A value the user typed (or a file handed over) that the program refuses: too large an
// amount, a day that does not exist, letters in a number box, a character the database
// cannot store. The message is written for the user and names the box where it can; the
// error handler shows it as it stands, nothing is written.
#include <QString>
#include <stdexcept>

namespace clinic {

class InputError : public std::domain_error {
public:
    explicit InputError(const QString& message, const QString& field = {})
        : std::domain_error(message.toStdString()), m_message(message), m_field(field) {}
    QString message() const { return m_message; }
    // The column (or box) the value was meant for, so a window can put the focus there;
    // empty when no one box is to blame.
    QString field() const { return m_field; }
private:
    QString m_message;
    QString m_field;
};

}  // namespace clinic
