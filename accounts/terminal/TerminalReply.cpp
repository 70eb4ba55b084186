/*
 * Decodes the bytes a terminal program sent, picks the card, amount and date out by line position,
 * stores the reply if it was paid and builds the cashier's message. receiveReply runs these steps
 * in order. parseReply and replyMessage touch no database, so they can be called again on the same
 * bytes when storing has failed.
 */
#include "accounts/terminal/TerminalReply.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include <QStringDecoder>
#include <array>

namespace clinic::accounts::terminal {

namespace {

// The upper half of code page 1256, for a Qt built without a converter for it.
constexpr std::array<char16_t, 128> kUpper1256 = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0679, 0x2039, 0x0152, 0x0686, 0x0698, 0x0688,
    0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA,
    0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F,
    0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627,
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F,
    0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7,
    0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643,
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF,
    0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7,
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,
};

// A short reply gives empty text for its missing lines instead of reading past the end of the
// list.
QString lineAt(const QStringList& lines, int i) { return i < lines.size() ? lines.at(i) : QString(); }

}  // namespace

QString decodeWindows1256(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1256");
    if (decoder.isValid()) return decoder.decode(bytes);
    return decodeWindows1256ByTable(bytes);
}

QString decodeWindows1256ByTable(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and break both
        // the comparison and the table index. As unsigned, 0x80 maps to index 0 and 0xFF to index
        // 127.
        const auto b = static_cast<unsigned char>(c);
        out += b < 0x80 ? QChar(b) : QChar(kUpper1256[b - 0x80]);
    }
    return out;
}

TerminalReply parseReply(const QByteArray& bytes) {
    const QStringList lines = decodeWindows1256(bytes).split(QStringLiteral("\r\n"));
    TerminalReply r;
    r.card = lineAt(lines, 2);
    r.date = lineAt(lines, 5);
    Money amount;
    const QString amountText = lineAt(lines, 3).trimmed();
    if (!amountText.isEmpty() && Money::tryParse(amountText, amount) && amount > Money()) {
        r.amount = amount;
        r.paid = true;
    }
    return r;
}

QString replyMessage(const TerminalReply& reply) {
    if (!reply.paid) return QStringLiteral("\n\rError\n\r");
    const QString pair = QStringLiteral("\n\r");
    return pair + Ragham_Bandi(reply.amount.toPlainText()) + pair + pair + reply.card + pair + pair + reply.date + pair +
           pair + QStringLiteral("Success");
}

qint64 storeReply(Database& db, const AppState& state, const TerminalReply& reply) {
    // The final 0 goes into code_morajeh and marks the row as not yet linked; linkPaymentLine and
    // keptReplies search for that value. tarikh takes the program's working date, while sdate
    // keeps the terminal's own date text. Card and date are cut to 50 characters. The paid flag is
    // not checked here; receiveReply does that before calling.
    return db.insertReturningId(
        "INSERT INTO pos_tarakonesh (tarikh, sh_kart, mablagh, sdate, computer_name, stamp, code_morajeh) "
        "VALUES (?, ?, ?, ?, ?, ?, 0)",
        {state.Program_Tarikh, reply.card.left(50), reply.amount.toVariant(), reply.date.left(50), state.Computer_Name,
         Clock::now()},
        "id");
}

QString receiveReply(Database& db, const AppState& state, const QByteArray& bytes) {
    const TerminalReply reply = parseReply(bytes);
    // Logged before storing, so the reply leaves a trace even when the insert throws. The
    // exception passes through to the caller, and no message is returned in that case.
    Add_Debug_Log(state, QStringLiteral("terminal reply: card ") + reply.card + " amount " + reply.amount.toPlainText() +
                             " date " + reply.date);
    if (reply.paid) storeReply(db, state, reply);
    return replyMessage(reply);
}

}  // namespace clinic::accounts::terminal
