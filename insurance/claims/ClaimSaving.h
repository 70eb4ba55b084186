#pragma once
// Saves a claim file four times: under its layout's name and under a stamped name, in the
// program's _Disket folder and in the configured second folder. Each copy is written whole
// or not at all.
#include "core/db/Database.h"
#include "insurance/claims/ClaimVariants.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace clinic::insurance::claims {

struct SavedClaimFile {
    QStringList written;     // full paths, in writing order
    QString secondPlain;     // the second folder's copy under the layout's name (the done message)
    QString error;           // empty when all four were written
};

// "FD_TD_h_m_s_insurer_.txt": hour, minute and second from the clock without leading zeros;
// characters a file name cannot hold are dropped from the insurer's name.
QString stampedName(const QString& fdDigits, const QString& tdDigits, const QString& insurerName);

// The folder of the second copy: `setting.path_disket`, else the program's Export/ folder.
QString secondFolder(Database& db);

// The four copies of any file: its plain name and a stamped name (the stamp taken anew for
// each copy), in _Disket and then in the second folder, the last with secondPrefix in front.
SavedClaimFile saveFileCopies(const QByteArray& bytes, const QString& plainName,
                              const std::function<QString()>& stampedName, const QString& secondFolder,
                              const QString& secondPrefix = {});

SavedClaimFile saveClaimFile(const QByteArray& bytes, const ClaimVariant& variant, const QString& fdDigits,
                             const QString& tdDigits, const QString& insurerName, const QString& secondFolder);

QString doneMessage(const QString& path);   // the path, then " .فايل ديسكت آماده شد "

}  // namespace clinic::insurance::claims
