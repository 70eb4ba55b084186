#pragma once
// Tables of the links to the dental imaging programs: the hand-over's program path and
// argument template on link_program, the imaging database link's settings row (EasyDent4)
// and our own record of the imaging program's pictures, claimed and handled.
namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::dental {

namespace imaging {

void createImagingTables(Database& db);

}  // namespace imaging

}  // namespace clinic::dental
