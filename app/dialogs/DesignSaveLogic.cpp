/*
 * Keeps the list of registered design names in step with the design files in the orientation
 * folder. Each operation first checks its input, then asks the user before a file is replaced or
 * removed. It then acts on the file, through the saver for register or std::filesystem for delete
 * and rename. m_names changes only after that file step succeeds. Every message goes out through a
 * message box, so the dialog only sees yes or no.
 */
#include "app/dialogs/DesignSaveLogic.h"

#include "app/document/Kadri7Doc.h"
#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <filesystem>

namespace {
constexpr uint32_t kSaveFailed = 42169;  // "デザインの登録ができませんでした。"
constexpr uint32_t kAskOverwrite = 42173; // "既にデザインとして保存されています。\n上書きしますか？"

bool Ask(const std::string& text)
{
    // Only a Yes answer counts as consent; any other result means no.
    return message_box::Show(text, message_box::yesNo | message_box::iconQuestion) == message_box::idYes;
}

void Warn(uint32_t id) { message_box::Show(string_table::Load(id), message_box::iconExclamation); }
} // namespace

DesignSaveLogic::DesignSaveLogic(std::vector<std::string> names, Saver saver, int32_t horizontal)
    : m_names(std::move(names)), m_saver(std::move(saver)), m_horizontal(horizontal)
{
}

int32_t DesignSaveLogic::FindListed(const std::string& name) const
{
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (!m_names[i].empty() && cp932::EqualsNoCase(m_names[i], name))
            return int32_t(i);
    return -1;
}

int32_t DesignSaveLogic::Register(const std::string& name)
{
    // A nonzero result from CheckDesignName is a message id, and it is shown as is.
    if (const uint32_t refusal = CKadri7Doc::CheckDesignName(name)) {
        Warn(refusal);
        return 0;
    }
    const int32_t listed = FindListed(name);
    // Declining to overwrite returns 0, so the dialog stays open for another name.
    if (listed >= 0 && !Ask(string_table::Load(kAskOverwrite)))
        return 0;
    // The file of a listed design keeps its own name, so that no second file
    // in another letter case appears beside it.
    if (!m_saver(listed >= 0 ? m_names[std::size_t(listed)] : name)) {
        Warn(kSaveFailed);
        // A failed save still returns 1: the failure has been reported, and the dialog closes with
        // the list unchanged.
        return 1;
    }
    // Only a new name is appended; a replaced design keeps its existing entry.
    if (listed < 0)
        m_names.push_back(name);
    return 1;
}

bool DesignSaveLogic::Delete(int32_t index)
{
    if (index < 0 || std::size_t(index) >= m_names.size())
        return false;
    const std::string name = m_names[std::size_t(index)];
    if (!Ask(string_table::LoadFormat(own_string::kAskDeleteDesign, {name})))
        return false;
    std::error_code error;
    // remove returns false when no file existed. So a listed name whose file is gone also fails,
    // and the name stays in the list.
    if (!std::filesystem::remove(CKadri7Doc::GetUserDesignPath(name, m_horizontal), error) || error) {
        Warn(own_string::kDesignDeleteFailed);
        return false;
    }
    // Erasing shifts the later entries up by one, which matches the list the dialog rebuilds.
    m_names.erase(m_names.begin() + index);
    return true;
}

bool DesignSaveLogic::Rename(int32_t index, const std::string& newName)
{
    if (index < 0 || std::size_t(index) >= m_names.size())
        return false;
    if (const uint32_t refusal = CKadri7Doc::CheckDesignName(newName)) {
        Warn(refusal);
        return false;
    }
    // The check ignores letter case and includes the entry being renamed. So renaming "Card" to
    // "CARD" is refused as taken.
    if (IsListed(newName)) {
        Warn(own_string::kDesignNameTaken);
        return false;
    }
    const auto from = CKadri7Doc::GetUserDesignPath(m_names[std::size_t(index)], m_horizontal);
    const auto to = CKadri7Doc::GetUserDesignPath(newName, m_horizontal);
    std::error_code error;
    // An unlisted file of that name (an empty one) is not replaced.
    if (std::filesystem::exists(to, error) || (std::filesystem::rename(from, to, error), error)) {
        Warn(own_string::kDesignRenameFailed);
        return false;
    }
    m_names[std::size_t(index)] = newName;
    return true;
}
