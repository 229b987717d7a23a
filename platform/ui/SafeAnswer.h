#pragma once
// The answer of a message box that changes nothing. A box closed without a
// button gives it, and a run without windows (a print from the command
// line) takes it in place of the user.
#include "platform/ui/MessageBox.h"

#include <cstdint>

namespace message_box {

// Style flag of a question whose safe answer is はい: opening a file
// read-only changes nothing. A box closed without a button still answers
// as any other.
constexpr uint32_t kYesIsSafe = 0x40000000;

// Whether the box asks: it has more than one button.
bool IsQuestion(uint32_t style);
// The answer of the box closed without a button: キャンセル where the box
// has it (so that a closed save question keeps the document), else いいえ,
// else 中止, else OK.
int32_t ClosedAnswer(uint32_t style);
// The answer that changes nothing: はい with kYesIsSafe, else ClosedAnswer.
int32_t SafeAnswer(uint32_t style);

} // namespace message_box
