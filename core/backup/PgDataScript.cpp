/*
 * Turns the text that pg_restore prints into a verdict and a load script, using only strings and
 * files and no server connection. readContents judges the listing first, and the schema it finds
 * is what the caller passes to writeLoadScript as fromSchema. objectsOf names the program's side
 * with the same keys, so the two can be compared. The line parsers share a position that moves
 * through the text as parts match. Problems come back as refusal text or an empty result, and a
 * script is usable only when its refusal is empty, since output is written while input is still
 * being checked.
 */
#include "core/backup/PgDataScript.h"
#include "core/db/QuotedName.h"

#include <QFile>
#include <QRegularExpression>

namespace clinic::backup::pg {

namespace {


// The dump's kinds of objects that the program creates or that are no statements of their own.
const QStringList& allowedKinds() {
    // The first match wins in parseEntry. With "TABLE" tried first, "TABLE DATA public patient
    // owner" would give the schema "DATA".
    static const QStringList kinds{
        // longest first: "TABLE DATA" before "TABLE"
        QStringLiteral("SEQUENCE OWNED BY"), QStringLiteral("SEQUENCE SET"), QStringLiteral("TABLE DATA"),
        QStringLiteral("CONSTRAINT"),        QStringLiteral("EXTENSION"),    QStringLiteral("SEQUENCE"),
        QStringLiteral("COMMENT"),           QStringLiteral("DEFAULT"),      QStringLiteral("SCHEMA"),
        QStringLiteral("INDEX"),             QStringLiteral("TABLE"),        QStringLiteral("ACL"),
    };
    return kinds;
}

// The extensions the program's migrations create.
bool programExtension(const QString& name) { return name == QLatin1String("pg_trgm"); }

// An object outside any schema, such as a SCHEMA or EXTENSION entry, has "-" in the schema field
// and its own name in the tag. A constraint's tag is its table and its name, separated by a space.
struct Entry {
    QString kind, schema, tag;
};

// One listing line: "<id>; <catalog> <oid> <KIND> <schema> <tag> <owner>".
bool parseEntry(const QString& line, Entry& e, QString& unknown) {
    static const QRegularExpression head(QStringLiteral("^\\d+; \\d+ \\d+ (.*)$"));
    const auto m = head.match(line);
    // `unknown` stays empty here, which tells readContents to report the whole line instead of a
    // kind.
    if (!m.hasMatch()) return false;
    const QString rest = m.captured(1);
    for (const QString& k : allowedKinds()) {
        if (!rest.startsWith(k + ' ')) continue;
        const QString after = rest.mid(k.size() + 1);
        e.kind = k;
        e.schema = after.section(' ', 0, 0);
        // The owner is the last word and the tag is all before it, so a tag may hold spaces:
        // "public patient patient_pkey postgres" gives schema "public" and tag "patient
        // patient_pkey".
        const QString tagOwner = after.section(' ', 1);
        e.tag = tagOwner.left(tagOwner.lastIndexOf(' ')).trimmed();
        return true;
    }
    unknown = rest.trimmed();
    return false;
}

// An identifier as pg_restore writes it: plain (lower case) or in double quotes.
bool identifier(const QString& s, int& pos, QString& name) {
    // On success pos stands just past the name, behind the closing quote if there is one. On
    // failure it may have moved, so callers give up the text.
    name.clear();
    if (pos < s.size() && s[pos] == '"') {
        for (++pos; pos < s.size(); ++pos) {
            if (s[pos] != '"') {
                name += s[pos];
            } else if (pos + 1 < s.size() && s[pos + 1] == '"') {
                // A doubled quote stands for one quote inside the name: "a""b" in the text gives
                // a"b.
                name += '"';
                ++pos;
            } else {
                ++pos;
                return !name.isEmpty();
            }
        }
        return false;
    }
    while (pos < s.size() && (s[pos].isLetterOrNumber() || s[pos] == '_' || s[pos] == '$')) name += s[pos++];
    return !name.isEmpty() && !name[0].isDigit();
}

// Moves pos only on a match, so a caller can try an optional part and then go on from the same
// place.
bool literal(const QString& s, int& pos, const QString& text) {
    if (!s.mid(pos).startsWith(text)) return false;
    pos += text.size();
    return true;
}

bool qualified(const QString& s, int& pos, QString& schema, QString& name) {
    return identifier(s, pos, schema) && literal(s, pos, QStringLiteral(".")) && identifier(s, pos, name);
}

// "COPY schema.table (a, b) FROM stdin;"
bool copyHeader(const QString& line, QString& schema, QString& table, QStringList& columns) {
    int pos = 0;
    if (!literal(line, pos, QStringLiteral("COPY ")) || !qualified(line, pos, schema, table)) return false;
    columns.clear();
    // The column list is optional; without one, columns stays empty. A false return may leave the
    // outputs partly filled.
    if (literal(line, pos, QStringLiteral(" ("))) {
        for (;;) {
            QString c;
            if (!identifier(line, pos, c)) return false;
            columns << c;
            if (literal(line, pos, QStringLiteral(")"))) break;
            if (!literal(line, pos, QStringLiteral(", "))) return false;
        }
    }
    // Requiring the end of the line keeps a second statement from following the header unnoticed.
    return literal(line, pos, QStringLiteral(" FROM stdin;")) && pos == line.size();
}

// "SELECT pg_catalog.setval('schema.sequence', 42, true);"
bool sequencePosition(const QString& line, QString& schema, QString& sequence, QString& value, QString& called) {
    static const QRegularExpression re(QStringLiteral("^SELECT pg_catalog\\.setval\\('([^']+)', (-?\\d{1,19}), (true|false)\\);$"));
    const auto m = re.match(line);
    if (!m.hasMatch()) return false;
    // The text between the single quotes is itself a quoted or plain schema.sequence, so it goes
    // through the same parser and must be used up completely.
    const QString name = m.captured(1);
    int pos = 0;
    if (!qualified(name, pos, schema, sequence) || pos != name.size()) return false;
    value = m.captured(2);
    called = m.captured(3);
    return true;
}

// A field of a COPY text row, its backslash escapes undone.
QString copyField(const QByteArray& raw) {
    // Works on bytes because no byte of a multi-byte UTF-8 character equals a backslash. The null
    // marker \N would come out as the letter N, so nulls have to be recognised on the raw field.
    QByteArray out;
    for (int i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            out += raw[i];
            continue;
        }
        const char c = raw[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return QString::fromUtf8(out);
}

QString refusedStatement(const QString& line) {
    // The offending text goes on a line of its own, so that shownRefusal can drop it and keep the
    // sentence.
    return QStringLiteral(" فايل پشتيبان دستوري دارد كه در فايل هاي پشتيبان اين برنامه نيست و بازيابي نمي شود ") + "\n" +
           line.left(120);
}

}  // namespace

// Collects every entry before judging, so one refusal can name several unknown objects rather than
// just the first.
Contents readContents(const QByteArray& listing) {
    Contents out;
    QStringList unknown;
    QSet<QString> schemas;
    std::vector<Entry> entries;
    for (const QByteArray& raw : listing.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(';')) continue;
        Entry e;
        QString other;
        if (parseEntry(line, e, other)) entries.push_back(e);
        else unknown << (other.isEmpty() ? line : other);
    }
    for (const Entry& e : entries) {
        if (e.kind == QLatin1String("EXTENSION") && !programExtension(e.tag)) unknown << e.kind + ' ' + e.tag;
        // Only these kinds decide the schema. Counting entries whose schema field is "-" would
        // make a dump of one schema look like two.
        if (e.kind == QLatin1String("TABLE") || e.kind == QLatin1String("SEQUENCE") || e.kind == QLatin1String("INDEX") ||
            e.kind == QLatin1String("CONSTRAINT"))
            schemas.insert(e.schema);
    }
    if (!unknown.isEmpty()) {
        unknown.sort();
        out.refusal = QStringLiteral(" فايل پشتيبان اشيايي دارد كه اين برنامه نمي سازد (تابع، تريگر، نما ...) و بازيابي نمي شود ") +
                      "\n" + unknown.mid(0, 8).join('\n');
        return out;
    }
    if (schemas.size() > 1) {
        QStringList names = schemas.values();
        names.sort();
        out.refusal = QStringLiteral(" فايل پشتيبان جداول چند بخش (schema) را دارد و بازيابي نمي شود ") + "\n" +
                      names.join(QStringLiteral(", "));
        return out;
    }
    out.schema = schemas.isEmpty() ? QString() : *schemas.cbegin();
    for (const Entry& e : entries) {
        // A SCHEMA entry names itself in the tag, so this also catches an extra schema that holds
        // no tables.
        if (e.kind == QLatin1String("SCHEMA") && e.tag != out.schema) {
            out.refusal = QStringLiteral(" فايل پشتيبان جداول چند بخش (schema) را دارد و بازيابي نمي شود ") + "\n" + e.tag;
            return out;
        }
        // Constraints share the "index " prefix because ProgramShape pools both names in one set.
        // The last word of the tag is the name: "patient patient_pkey" becomes "index
        // patient_pkey". Kinds not handled here, such as TABLE DATA or ACL, add no object.
        if (e.kind == QLatin1String("TABLE")) out.objects.insert("table " + e.tag, {});
        else if (e.kind == QLatin1String("SEQUENCE")) out.objects.insert("sequence " + e.tag, {});
        else if (e.kind == QLatin1String("INDEX")) out.objects.insert("index " + e.tag, {});
        else if (e.kind == QLatin1String("CONSTRAINT")) out.objects.insert("index " + e.tag.section(' ', -1), {});
    }
    return out;
}

// The prefixes must stay identical to those in readContents, or equal objects would compare as
// different. Columns are left out; restorePostgres adds them itself.
QHash<QString, QString> objectsOf(const ProgramShape& shape) {
    QHash<QString, QString> out;
    for (auto it = shape.columns.cbegin(); it != shape.columns.cend(); ++it) out.insert("table " + it.key(), {});
    for (const QString& s : shape.sequences) out.insert("sequence " + s, {});
    for (const QString& i : shape.indexes) out.insert("index " + i, {});
    return out;
}

// A single pass with two states: between statements each line must be one of the known forms, and
// after a COPY header lines are row data until the terminator. A refusal returns at once and
// leaves a partial output file behind.
Loaded writeLoadScript(const QString& in, const QString& out, const QString& fromSchema, const QString& target,
                       const ProgramShape& shape) {
    Loaded result;
    QFile src(in), dst(out);
    if (!src.open(QIODevice::ReadOnly)) {
        result.refusal = in + QStringLiteral(": ") + src.errorString();
        return result;
    }
    if (!dst.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        result.refusal = out + QStringLiteral(": ") + dst.errorString();
        return result;
    }
    // One TRUNCATE names all tables, because PostgreSQL refuses to truncate a table that another
    // one references unless both are in the same command. It also clears rows the migrations
    // inserted, which could otherwise clash with the file's. Sorting keeps the script independent
    // of hash order.
    QStringList tables = shape.columns.keys();
    tables.sort();
    QStringList all;
    for (const QString& t : tables) all << quoteIdentifier(target) + '.' + quoteIdentifier(t);
    if (!all.isEmpty()) dst.write("TRUNCATE " + all.join(QStringLiteral(", ")).toUtf8() + ";\n");

    // Statements are short; rows may be long (pictures) and are copied through in pieces.
    constexpr qint64 kPiece = 1 << 20;
    constexpr int kStatementMax = 64 * 1024;
    static const QRegularExpression setting(QStringLiteral("^SET [a-z_]+ = [^;]*;$"));
    static const QRegularExpression encoding(QStringLiteral("^SET client_encoding = '[A-Za-z0-9_]+';$"));
    // atLineStart tells the start of a row from a later piece of a long one. Index values of -1
    // mean that no migration steps are being collected.
    bool inRows = false, keep = false, atLineStart = true;
    int subsystemAt = -1, numberAt = -1;
    QSet<QString> copied;
    QByteArray stepLine;
    while (!src.atEnd()) {
        // A row of 2.5 MiB arrives as three pieces, and only the last ends in a newline.
        const QByteArray piece = src.readLine(kPiece);
        // An empty piece means the read failed; going on could loop without end.
        if (piece.isEmpty()) break;
        const bool ends = piece.endsWith('\n');
        if (inRows) {
            // Tested only at a line start, since the last piece of a long row could happen to hold
            // these same bytes. A skipped table had no COPY written, so its terminator is dropped
            // too.
            if (atLineStart && piece == "\\.\n") {
                dst.write(keep ? "\\.\n" : "");
                inRows = false;
                continue;
            }
            // A carriage return never stands unescaped in a row: it could end a row early.
            if (piece.contains('\r')) {
                result.refusal = refusedStatement(QStringLiteral("\\r"));
                return result;
            }
            if (keep) dst.write(piece);
            // Rows of schema_migrations are also gathered whole, across pieces, up to a size
            // limit. With the columns first and second, "lab\t3\n" adds the step "lab 3"; a row
            // with too few fields adds none.
            if (subsystemAt >= 0) {
                stepLine += piece;
                if (stepLine.size() > kStatementMax) {
                    result.refusal = refusedStatement(QString::fromUtf8(stepLine.left(120)));
                    return result;
                }
                if (ends) {
                    const QList<QByteArray> f = stepLine.chopped(1).split('\t');
                    if (f.size() > qMax(subsystemAt, numberAt))
                        result.steps.insert(copyField(f[subsystemAt]) + ' ' + copyField(f[numberAt]));
                    stepLine.clear();
                }
            }
            atLineStart = ends;
            continue;
        }
        // A statement that does not fit in one piece is refused, while a last line without a
        // newline is accepted.
        if (!ends && !src.atEnd()) {
            result.refusal = refusedStatement(QString::fromUtf8(piece.left(120)));
            return result;
        }
        const QString line = QString::fromUtf8(piece).trimmed();
        // The search_path line is dropped like the comments, and every statement written here
        // names its schema explicitly.
        if (line.isEmpty() || line.startsWith(QLatin1String("--")) || line.startsWith(QLatin1String("\\restrict ")) ||
            line.startsWith(QLatin1String("\\unrestrict ")) ||
            line == QLatin1String("SELECT pg_catalog.set_config('search_path', '', false);"))
            continue;
        if (line.size() < kStatementMax && setting.match(line).hasMatch()) {
            // Settings of the session are the program's own; only the encoding of the rows matters.
            if (encoding.match(line).hasMatch()) dst.write(line.toUtf8() + '\n');
            continue;
        }
        QString schema, name, value, called;
        QStringList columns;
        if (copyHeader(line, schema, name, columns)) {
            // A table may be filled by one COPY block only, and only from the schema that the
            // listing showed.
            if (schema != fromSchema || copied.contains(name)) {
                result.refusal = refusedStatement(line);
                return result;
            }
            copied.insert(name);
            const auto own = shape.columns.constFind(name);
            // An unknown table or column is not refused here: the table's rows are read and
            // dropped, but all its columns are still recorded, as in "column patient.note", for
            // the caller to compare.
            keep = own != shape.columns.cend();
            for (const QString& c : columns) {
                result.columns.insert("column " + name + '.' + c, {});
                if (keep && !own->contains(c)) keep = false;
            }
            subsystemAt = numberAt = -1;
            if (keep && name == QLatin1String("schema_migrations")) {
                // Looked up by name because the file sets the column order. Either both positions
                // are known or neither is used, so -1 never serves as an index.
                subsystemAt = columns.indexOf(QStringLiteral("subsystem"));
                numberAt = columns.indexOf(QStringLiteral("number"));
                if (subsystemAt < 0 || numberAt < 0) subsystemAt = numberAt = -1;
            }
            if (keep) {
                // Columns keep the file's order, because the rows are copied unchanged and their
                // fields must line up with this list.
                QStringList cols;
                for (const QString& c : columns) cols << quoteIdentifier(c);
                dst.write(QStringLiteral("COPY %1.%2 (%3) FROM stdin;\n")
                              .arg(quoteIdentifier(target), quoteIdentifier(name), cols.join(QStringLiteral(", ")))
                              .toUtf8());
            }
            inRows = true;
            atLineStart = true;
            continue;
        }
        if (sequencePosition(line, schema, name, value, called)) {
            if (schema != fromSchema) {
                result.refusal = refusedStatement(line);
                return result;
            }
            // A sequence the program lacks is skipped. The quoted name stands inside a string
            // literal, so its single quotes are doubled. Passing all three values to one arg()
            // call keeps a "%2" within a name from being replaced.
            if (shape.sequences.contains(name))
                dst.write(QStringLiteral("SELECT pg_catalog.setval('%1', %2, %3);\n")
                              .arg(QString(quoteIdentifier(target) + '.' + quoteIdentifier(name)).replace('\'', QStringLiteral("''")), value, called)
                              .toUtf8());
            continue;
        }
        // Whatever matched none of the forms above ends here, so a new kind of statement is
        // refused until it is given a branch.
        result.refusal = refusedStatement(line);
        return result;
    }
    // The input ended before the row terminator, so the script was cut short.
    if (inRows) result.refusal = refusedStatement(QStringLiteral("COPY …"));
    // Buffered output can fail as late as this, for instance on a full disk; that message then
    // replaces an earlier one.
    if (!dst.flush()) result.refusal = out + QStringLiteral(": ") + dst.errorString();
    return result;
}

// Scans for the first COPY block of the table, whatever its schema. The caller cannot tell a
// missing value from an empty one; restorePostgres reads either as version 0.
QString firstRowValue(const QString& in, const QString& table, const QString& column) {
    QFile src(in);
    if (!src.open(QIODevice::ReadOnly)) return {};
    constexpr qint64 kLine = 16 << 20;
    while (!src.atEnd()) {
        const QString line = QString::fromUtf8(src.readLine(kLine)).trimmed();
        QString schema, name;
        QStringList columns;
        if (!copyHeader(line, schema, name, columns) || name != table) continue;
        const qsizetype at = columns.indexOf(column);
        const QByteArray row = src.readLine(kLine);
        // The terminator directly after the header means a table without rows. A missing newline
        // means a row cut short or longer than kLine.
        if (at < 0 || !row.endsWith('\n') || row == "\\.\n") return {};
        const QList<QByteArray> fields = row.chopped(1).split('\t');
        // Checked on the raw bytes, before copyField would turn the marker into a plain "N".
        if (at >= fields.size() || fields[at] == "\\N") return {};
        return copyField(fields[at]);
    }
    return {};
}

// Builds the same "subsystem number" texts as writeLoadScript, but early enough to choose which
// migrations create the new schema. Only the first schema_migrations block is read.
QSet<QString> migrationSteps(const QString& in) {
    QSet<QString> out;
    QFile src(in);
    if (!src.open(QIODevice::ReadOnly)) return out;
    constexpr qint64 kLine = 16 << 20;
    while (!src.atEnd()) {
        const QString line = QString::fromUtf8(src.readLine(kLine)).trimmed();
        QString schema, name;
        QStringList columns;
        if (!copyHeader(line, schema, name, columns) || name != QLatin1String("schema_migrations")) continue;
        const qsizetype subsystem = columns.indexOf(QStringLiteral("subsystem")), number = columns.indexOf(QStringLiteral("number"));
        if (subsystem < 0 || number < 0) return out;
        while (!src.atEnd()) {
            const QByteArray row = src.readLine(kLine);
            // The terminator or an incomplete row ends the reading, and the steps gathered so far
            // are still returned.
            if (!row.endsWith('\n') || row == "\\.\n") break;
            const QList<QByteArray> fields = row.chopped(1).split('\t');
            if (qMax(subsystem, number) < fields.size())
                out.insert(copyField(fields[subsystem]) + ' ' + copyField(fields[number]));
        }
        return out;
    }
    return out;
}

}  // namespace clinic::backup::pg
