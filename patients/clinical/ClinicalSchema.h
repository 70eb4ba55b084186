#pragma once
// Tables shared by the clinical windows: the image bank and the record sheets (both filled
// from files and from the camera program's folders), the imported-file keys, and the
// settings of the camera program, the pen and the examination desk.
namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::patients {

namespace clinical {
void createPictureTables(Database& db);
}

}  // namespace clinic::patients
