#pragma once
// Line entry on the document window and the quick goods entry window.
namespace clinic::warehouse {
void registerLineEntry();
}
