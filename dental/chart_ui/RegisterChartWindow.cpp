#include "dental/chart_ui/RegisterChartWindow.h"

namespace clinic {

void registerChartWindow() {}

}  // namespace clinic
