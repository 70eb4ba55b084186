#pragma once
// The database's named operations ("stored procedures" of the desk), as C++ operations in
// one registry: a name, the parameters it takes (texts, by name with their '@'), the
// out-parameters it sets and the rows it returns. Callers set parameters by name and read
// only the replies their caller relies on.
//
// Names compare without regard to case, and a trailing ";1" (the procedure group number of
// the older server) is ignored. A name that the registry does not hold:
//   - given by the program: on PostgreSQL it may be a server function that the centre
//     added; the name is checked against the server's catalogue and the function is called
//     with named, bound arguments; its returned columns are both the rows and the
//     out-parameters. On SQLite it fails.
//   - read from a table (a report catalogue): never run; only registry names are allowed.
// A procedure that is missing, or is given a parameter it does not take, throws DbError:
// the error reaches the program-wide handler and the calling operation ends.
#include "core/db/Database.h"
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace clinic {
struct AppState;
}

namespace clinic::procedures {

// Inputs and outputs by parameter name ("@code_bimar"); values are texts unless a body
// says otherwise. Names compare without regard to case.
class Params {
public:
    Params() = default;
    Params(std::initializer_list<std::pair<QString, QVariant>> init);
    void set(const QString& name, const QVariant& value);
    QVariant value(const QString& name) const;
    QString text(const QString& name) const { return value(name).toString().trimmed(); }
    bool has(const QString& name) const;
    QStringList names() const;    // as given, in insertion order
private:
    QStringList m_names;
    QVariantMap m_values;         // lower-case key
};

struct Result {
    Params out;                   // out and in-out parameters
    QStringList columns;          // columns of the returned rows
    std::vector<QVariantMap> rows;   // each row by lower-case column name
    QVariant rowValue(int row, const QString& column) const;
    QString rowText(int row, const QString& column) const { return rowValue(row, column).toString(); }
};

using Body = std::function<Result(Database&, const AppState&, const Params& in)>;

struct Procedure {
    QString name;
    QStringList inputs;          // "@name", in the documented order
    QStringList outputs;         // "@name" of out and in-out parameters
    QStringList resultColumns;   // columns of the returned rows, when it returns rows
    Body body;
};

enum class NameSource { Program, Table };

void registerProcedure(Procedure p);
bool isRegistered(const QString& name);

// The refusal of a procedure that neither the program nor the server knows.
QString notFoundText(const QString& name);
const Procedure* find(const QString& name);
QStringList registeredNames();
void clearRegistry();   // tests

// Runs the named operation. In-out parameters are passed in `in` as well.
Result call(Database& db, const AppState& state, const QString& name, const Params& in,
            NameSource source = NameSource::Program);

// PostgreSQL: true when the server's catalogue holds a visible function of this name that
// takes no arguments (a job the centre added that may be started by name). SQLite: false.
bool serverFunctionWithoutArguments(Database& db, const QString& name);

// Reads a text out-parameter as a truth value the way the callers do: "1", "True", "true",
// any number other than 0 allow; "0", "False", "false" refuse; any other text throws
// DbError (a conversion error reaches the program-wide handler).
bool readBoolean(const QVariant& v);

// The procedures the desk and the appointment book rely on; bodies in DefaultProcedures.cpp.
namespace names {
inline const QString MorajeatBeforeSave = QStringLiteral("_sp_morajeat_befor_Save_");
inline const QString SaghfMandeh = QStringLiteral("_sp_bimeh_bimar_sarjam_saghf_mandeh");
inline const QString CreateTimeing2342 = QStringLiteral("_2342_create_timeing");
inline const QString CreateTimeing2341 = QStringLiteral("_2341_create_timeing");
inline const QString VaghtDehiAlarmBeforeSave = QStringLiteral("_sp_vaght_dehi_alarm_befor_Save_");
inline const QString VaghtDehiBeforeSave = QStringLiteral("_sp_vaght_dehi_befor_Save_");
}  // namespace names

}  // namespace clinic::procedures
