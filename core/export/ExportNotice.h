#pragma once
// What the user is told when a workbook was written for him: by default its folder opens
// (as the export always did); the running program also says where the file is.
#include <QString>
#include <functional>

namespace clinic {

// " فایل در این محل ذخیره شد : " and the file, as the user's own path.
QString exportedText(const QString& file);

// The notice in force; the program installs its own at start, tests may replace it.
std::function<void(const QString& file)>& exportNotice();
// Shows the notice for a written workbook.
void noticeExported(const QString& file);

}  // namespace clinic
