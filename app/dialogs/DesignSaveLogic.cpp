#include "app/dialogs/DesignSaveLogic.h"

#include "app/document/Kadri7Doc.h"
#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"

#include <algorithm>

namespace {
constexpr uint32_t kSaveFailed = 42169;  // "デザインの登録ができませんでした。"
constexpr uint32_t kAskOverwrite = 42173; // "既にデザインとして保存されています。\n上書きしますか？"
} // namespace

DesignSaveLogic::DesignSaveLogic(std::vector<std::string> names, Saver saver)
    : m_names(std::move(names)), m_saver(std::move(saver))
{
}

bool DesignSaveLogic::IsListed(const std::string& name) const
{
    return std::any_of(m_names.begin(), m_names.end(),
                       [&](const std::string& entry) { return !entry.empty() && cp932::EqualsNoCase(entry, name); });
}

int32_t DesignSaveLogic::Register(const std::string& name)
{
    if (const uint32_t refusal = CKadri7Doc::CheckDesignName(name)) {
        message_box::Show(string_table::Load(refusal), message_box::iconExclamation);
        return 0;
    }
    const bool listed = IsListed(name);
    if (listed && message_box::Show(string_table::Load(kAskOverwrite), message_box::yesNo | message_box::iconQuestion) !=
                      message_box::idYes)
        return 0;
    if (!m_saver(name)) {
        message_box::Show(string_table::Load(kSaveFailed), message_box::iconExclamation);
        return 1;
    }
    if (!listed)
        m_names.push_back(name);
    return 1;
}
