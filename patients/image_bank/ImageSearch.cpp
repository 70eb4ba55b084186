#include "patients/image_bank/ImageSearch.h"
#include "patients/image_bank/ImageBankTexts.h"

namespace clinic::patients::imagebank {

std::optional<Filter> buildFilter(const SearchBoxes& boxes, QString* message) {
    Filter f;
    const auto code = [&](const QString& typed, const char* column) {
        const QString t = typed.trimmed();
        if (t.isEmpty()) return true;
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        if (!ok) {
            if (message) *message = texts::CodeNotNumber + t;
            return false;
        }
        f.add(QStringLiteral("i.") + QLatin1String(column) + QStringLiteral("=?"), {v});
        return true;
    };
    if (!code(boxes.codeBimeh, "code_bimeh") || !code(boxes.codeBakhsh, "code_bakhsh") ||
        !code(boxes.codePezeshk, "code_pezeshk"))
        return std::nullopt;
    if (const QString s = boxes.sharh.trimmed(); !s.isEmpty()) {
        f.add(QStringLiteral("i.sharh LIKE ?"), {QStringLiteral("%") + s + QStringLiteral("%")});
    }
    if (!code(boxes.codeBimar, "code_bimar")) return std::nullopt;
    const QString from = boxes.from.trimmed(), to = boxes.to.trimmed();
    if (!from.isEmpty() && !to.isEmpty()) f.add(QStringLiteral("i.tarikh BETWEEN ? AND ?"), {from, to});
    else if (!from.isEmpty() || !to.isEmpty()) f.add(QStringLiteral("i.tarikh=?"), {from.isEmpty() ? to : from});
    return f;
}

QString dateCheck(const QString& text, const QString& workingDate) {
    if (text.size() == 10 && text > workingDate) return texts::DateAfterToday;
    if (text.size() <= 9) return texts::DateWrong;
    return {};
}

}  // namespace clinic::patients::imagebank
