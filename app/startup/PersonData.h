#pragma once
// What the application needs of the person store: loading the card-data
// file at start-up (no path: "KADRI.PFD" in the user data folder), saving
// it after the person editor, the number of persons and the current
// person. The person store implements it.
#include <cstdint>
#include <filesystem>
#include <optional>

class CProfileStore;

class PersonData {
public:
    virtual ~PersonData() = default;
    // Where the card-data file lies; set once the folders are chosen.
    virtual void SetUserDataFolder(const std::filesystem::path& folder) = 0;
    virtual void RemoveAll() = 0;
    // 1 when the file was read completely; the store keeps the complete
    // records read before a damage.
    virtual int32_t Load(const std::optional<std::filesystem::path>& file) = 0;
    // 1 when the file was written.
    virtual int32_t Save(const std::optional<std::filesystem::path>& file) = 0;
    // Writes the card-data file when the persons' print and current marks
    // are not those it was last read with or written with (the marks change
    // on the merge page and in the person panes, which do not save); 1 when
    // the file holds them afterwards.
    virtual int32_t SaveChangedMarks() = 0;
    virtual int32_t GetCount() const = 0;
    // The first person marked current, or -1.
    virtual int32_t FindCurrent() const = 0;
    // Whether person n is marked for printing.
    virtual int32_t IsSelected(int32_t n) const = 0;
    // The store the person editor works on; null where there is none.
    virtual CProfileStore* EditableStore() { return nullptr; }
};
