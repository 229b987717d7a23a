#pragma once
// While one lives the program shows no message box: a print started from the
// command line has no one to answer. Every message is written to the stream
// (standard error) as UTF-8, and a question takes its safe answer
// (message_box::SafeAnswer) and says which it took.
#include "platform/ui/MessageBox.h"

#include <iosfwd>

class WindowlessMessages {
public:
    explicit WindowlessMessages(std::ostream& out);

private:
    message_box::ScopedAnswerer m_answerer;
};
