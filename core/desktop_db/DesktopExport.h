#pragma once
// Lists copied into the desktop database and patients read back from it: the question, the
// right, the wait message, the rows written in one transaction (an interrupted export
// leaves the table as it was), then the file's folder opened for the desktop program.
#include "core/auth/NoRight.h"
#include "core/desktop_db/DesktopDb.h"
#include "core/desktop_db/DesktopTables.h"

#include <QList>
#include <QVariantList>
#include <functional>

class QWidget;

namespace clinic::desktop_db {

// How a routine talks to the user: through the calling window (tests answer).
struct DesktopUi {
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> inform;
};

// Routines reached by name from other windows talk through the report host (messages) and
// a Yes/No box over parent; tests answer the questions with setHostAsk.
DesktopUi hostUi(QWidget* parent);
void setHostAsk(std::function<bool(const QString&)> ask);   // empty: the Yes/No box

// right: a users column ("ab_export_access") or "admin". rows: built only after the
// user agreed and the right held, in table.names() order. Returns the rows written, or
// -1 when nothing was written (No, no right, file unreachable).
int exportList(AppState& state, const DesktopUi& ui, const QString& right, const TableDef& table,
               const std::function<QList<QVariantList>()>& rows, const QString& question);

// For imports: the desktop file when it is there and readable; otherwise the missing-file
// message is shown and nullptr returned.
std::unique_ptr<Database> openForImport(const AppState& state, const DesktopUi& ui);

namespace msg {
inline const QString ExportQuestion = QStringLiteral("  آيا فايل اكسس ليست موجود ايجاد شود ؟ ");
inline const QString SummaryQuestion = QStringLiteral("  آيا خروجي  سرجمع كاركرد پزشكان تهيه شود ؟ ");
inline const QString NoRight = clinic::noRightText();
inline const QString Wait = QStringLiteral(" . لطفا") + '"' + QStringLiteral(" جهت تهيه فايل اكسس  كمي صبر نمائيد ");
QString missingFile();
inline const QString ImportWarning = QStringLiteral(". دريافت اشتباه باعث از بين رفتن اطلاعات خواهد شد ");
inline const QString ImportQuestion = QStringLiteral("  آيا از فايل اكسس اطلاعات دريافت گردد ؟ ");
inline const QString ImportDone = QStringLiteral(". دريافت اطلاعات به اتمام رسيد  ");
}  // namespace msg

}  // namespace clinic::desktop_db
