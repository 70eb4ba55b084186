#pragma once
// Runs one operation of the national health-insurance client on a worker thread while the
// window waits (the HTTP client blocks), then gives its messages and trace lines on the
// window thread: messages through the report host, trace lines to the developer's trace.
#include "insurance/national_service/NationalService.h"

#include <functional>

class QWidget;

namespace clinic {
struct AppState;
}

namespace clinic::insurance::nationalservice {

QString callOffWindow(AppState& state, QWidget* parent, const std::function<QString(const Feedback&)>& operation);

}  // namespace clinic::insurance::nationalservice
