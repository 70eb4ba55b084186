#pragma once
// The warehouse desk's windows that reception's tariff window and service picker open by
// name: the goods consumed per service and the goods group and class picker.
#include <QString>

class QWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::reception {

namespace goodsissue {

inline constexpr const char* ConsumablesWindow = "TF_Set_Masraf_Darman";
inline constexpr const char* GroupPickerWindow = "TF_goroh_kala";

// "   كالاي مصرفي بابت    " name "   كد :  " code "     " link code.
QString consumablesCaption(qint64 codeDarman, const QString& nameDarman, const QString& codeErtebat);

// Hands the service over (Code_Darman_Entekhabi; service.Code_Ertebat_Entekhabi and
// Name_Darman_Entekhabi; the caption in warehouse.Masraf_Darman_Caption) and opens the
// goods-per-service window.
void openConsumablesWindow(AppState& state, QWidget* parent, qint64 codeDarman, const QString& nameDarman,
                           const QString& codeErtebat);

struct GoodsClass {
    qint64 group = 0;
    qint64 klass = 0;
};
// Opens the goods group and class picker; its choice (warehouse.Code_Goroh_Kala_Entekhabi and
// Code_Tabagheh_Kala_Entekhabi), or false when the picker is not there.
bool pickGoodsClass(AppState& state, QWidget* parent, GoodsClass& chosen);

}  // namespace goodsissue

}  // namespace clinic::reception
