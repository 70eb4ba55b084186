#pragma once
// The insurers' claim-file layouts, as data: one writer reads these to build every file.
#include <QString>
#include <QStringList>
#include <vector>

namespace clinic::insurance::claims {

// Where the insurance-number tag SN of a sheet comes from.
enum class SnSource {
    InsuranceNumber,          // sh_bimeh
    Serial,                   // serialn
    InsuranceNumberAndPage,   // sh_bimeh, then the page (a 0 before pages 0 to 9)
};

struct ClaimVariant {
    QString key;
    QString fileName;         // in _Disket and in the second folder
    QString secondPrefix;     // before the stamped name of the second folder's stamped copy
    QStringList header;       // DC DN CR RC FD TD; "RT" is the fixed line <RT>1</RT>
    QStringList sheet;        // sheet tags in order
    QString ptColumn;         // code_bimeh or code_noa_bimeh
    SnSource sn = SnSource::InsuranceNumber;
    bool mcFixed = false;     // MC as the fixed segment <MC>1</MC> instead of the doctor
    QStringList line;         // service-line tags in order
    // The registry's menu: submenu caption, item objectName and caption, place in the submenu.
    QString submenu;
    QString itemName;
    QString caption;
    int order = 0;
    QString question;         // asked before the file is written
};

// The two submenus of the registry's list that hold the items, and the entry of the second.
QString mainSubmenu();        // "ایجاد فایل دیسکت"
QString newSubmenu();         // " 1398   ایجاد فایل جدید دیسکت بیمه"
QString armedForcesEntry();   // "نیروهای مسلح", the only entry of the second submenu

const std::vector<ClaimVariant>& claimVariants();
// nullptr for an unknown key.
const ClaimVariant* claimVariant(const QString& key);

}  // namespace clinic::insurance::claims
