/*
 * Replaces message boxes for as long as the object lives. Each request's CP932 text is converted
 * to UTF-8 and written as one line to the given stream. A question is answered with
 * message_box::SafeAnswer for its style, and a second line names that answer.
 */
#include "app/startup/WindowlessMessages.h"

#include "platform/core/Cp932.h"
#include "platform/ui/SafeAnswer.h"
#include "resources/StringTable.h"

#include <ostream>

namespace {
constexpr uint32_t kAnsweredWithoutWindow = 60670; // "%1" the answer taken
constexpr uint32_t kAnswerYes = 60671, kAnswerNo = 60672, kAnswerCancel = 60673, kAnswerAbort = 60674;

// Gives the string-table entry that names an answer. Any answer other than yes, no or cancel is
// named by the abort entry.
uint32_t AnswerName(int32_t answer)
{
    switch (answer) {
    case message_box::idYes: return kAnswerYes;
    case message_box::idNo: return kAnswerNo;
    case message_box::idCancel: return kAnswerCancel;
    default: return kAnswerAbort;
    }
}
} // namespace

WindowlessMessages::WindowlessMessages(std::ostream& out)
    : m_answerer([&out](const message_box::Request& request) {
          out << cp932::ToUtf8(request.text) << '\n';
          const int32_t answer = message_box::SafeAnswer(request.style);
          if (message_box::IsQuestion(request.style))
              out << cp932::ToUtf8(string_table::LoadWith(kAnsweredWithoutWindow,
                                                          string_table::Load(AnswerName(answer))))
                  << '\n';
          out.flush();
          return answer;
      })
{
}
