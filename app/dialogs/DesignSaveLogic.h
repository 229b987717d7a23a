#pragma once
// The rules of the design registration dialog: the names registered for the
// orientation, the register step that checks the name, asks before replacing
// a registered design and saves through the document, and deleting and
// renaming registered designs so that the list and the folder agree.
#include "platform/core/WinTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DesignSaveLogic {
public:
    // Writes the design of a name (CP932); 0 when it could not be written.
    using Saver = std::function<BOOL(const std::string& name)>;

    // horizontal: the orientation folder whose designs are listed (1 landscape).
    DesignSaveLogic(std::vector<std::string> names, Saver saver, int32_t horizontal = 1);

    const std::vector<std::string>& Names() const { return m_names; }
    // The register button for a name: 0 keeps the dialog open (the name was
    // refused or the user kept the old design), 1 closes it (saved, or the
    // failure was reported). A name listed in another letter case replaces
    // that design under its own name.
    int32_t Register(const std::string& name);
    // The entry equal to the name, letter case ignored; -1 when none.
    int32_t FindListed(const std::string& name) const;
    bool IsListed(const std::string& name) const { return FindListed(name) >= 0; }
    // Deletes the design of entry index after asking; true when it went.
    bool Delete(int32_t index);
    // Renames the design of entry index to newName under the rules of
    // registering; true when the file and the entry took the new name.
    bool Rename(int32_t index, const std::string& newName);

private:
    std::vector<std::string> m_names;
    Saver m_saver;
    int32_t m_horizontal;
};
