#pragma once
// The file-name test of the routine library: whether a text can be used as the name of a file
// (no folder part) on every system the program's files travel to.
#include <QString>

namespace clinic::patients {

// False when the name is empty, ends with a point or a blank, or holds a control character or
// one of \ / : * ? " < > |.
bool Is_Valid_File_Name(const QString& name);

}  // namespace clinic::patients
