#pragma once
// A number typed into an edit is taken when the user presses Enter or leaves
// the edit, never on each key: a value half typed ("0." on the way to "0.8")
// would otherwise be read, limited and written back under the caret. Spin
// arrows and sliders beside the edit keep acting at once.
#include <functional>

class QLineEdit;
class QObject;

namespace typed_number {
// Calls take once per typed change, on Enter or when the edit loses focus;
// texts set by the program (setText) never call it.
void OnTaken(QLineEdit* edit, QObject* context, std::function<void()> take);
} // namespace typed_number
