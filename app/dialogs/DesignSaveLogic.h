#pragma once
// The rules of the design registration dialog: the names registered for the
// orientation, and the register step that checks the name, asks before
// replacing a registered design and saves through the document.
#include "platform/core/WinTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DesignSaveLogic {
public:
    // Writes the design of a name (CP932); 0 when it could not be written.
    using Saver = std::function<BOOL(const std::string& name)>;

    DesignSaveLogic(std::vector<std::string> names, Saver saver);

    const std::vector<std::string>& Names() const { return m_names; }
    // The register button for a name: 0 keeps the dialog open (the name was
    // refused or the user kept the old design), 1 closes it (saved, or the
    // failure was reported).
    int32_t Register(const std::string& name);
    // Whether the name is registered (letter case ignored).
    bool IsListed(const std::string& name) const;

private:
    std::vector<std::string> m_names;
    Saver m_saver;
};
