#pragma once
// Qt's own dialogs (question boxes, file choosers, print dialogs) speak the program's
// language: Qt's Persian catalogue, from the folder Qt was installed with.
class QCoreApplication;
class QTranslator;

namespace clinic {

// Installs the catalogue on the application (which owns it); null when it is not on this
// machine (the dialogs then stay in English, nothing else changes).
QTranslator* installQtPersian(QCoreApplication& app);

}  // namespace clinic
