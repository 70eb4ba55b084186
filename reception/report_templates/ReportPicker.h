#pragma once
// The report picker's work: the templates kept directly in the reception's report root
// (reception/morajeat/, not its sub-folders), a user's copy winning over the shipped file
// of the same name, narrowed by a typed fragment; preview and design of the chosen one on
// the admission window's current row.
#include "reception/report_templates/DataSets.h"

#include <QStringList>

namespace clinic::reception::reporttemplates {

// "reception/morajeat"
QString pickerRoot();
// The template names of the root whose name contains the trimmed fragment (any case);
// every template when the fragment is blank. Sorted.
QStringList pickerFiles(const QString& fragment);
// The path in effect for a listed name; empty for an empty name.
QString pickerPath(const QString& name);
// The user's folder of the root, made when missing, where the user keeps own templates.
QString pickerFolder();

enum class PickResult { Refused, Missing, Shown, Designed };
// Brings the row's patient balance up to date, then previews the file on the row's data.
PickResult previewPicked(Database& db, const AppState& state, const CurrentRow& row, const QString& path);
// Opens the editor on the file; needs the right ab_edit_fastreport.
PickResult designPicked(Database& db, const AppState& state, const CurrentRow& row, const QString& path);

}  // namespace clinic::reception::reporttemplates
