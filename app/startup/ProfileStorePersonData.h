#pragma once
// The application's person data: the person store with its card-data file
// "KADRI.PFD" in the user data folder.
#include "app/startup/PersonData.h"
#include "persons/ProfileStore.h"

#include <cstdint>
#include <vector>

class ProfileStorePersonData final : public PersonData {
public:
    void SetUserDataFolder(const std::filesystem::path& folder) override { m_folder = folder; }
    void RemoveAll() override { m_store.RemoveAll(); }
    // Without a file: the start-up load (again after a restore), which sets
    // a damaged file aside, tells the user and keeps what could be read. A
    // file that exists but cannot be read is told with its name and the
    // cause; it, and a damaged file that could not be set aside, make the
    // store read-only until the next such load.
    int32_t Load(const std::optional<std::filesystem::path>& file) override;
    // 0 without writing while the store is read-only.
    int32_t Save(const std::optional<std::filesystem::path>& file) override;
    int32_t SaveChangedMarks() override;
    int32_t GetCount() const override { return m_store.GetCount(); }
    int32_t FindCurrent() const override { return m_store.FindCurrent(); }
    int32_t IsSelected(int32_t n) const override { return m_store.IsSelected(n); }

    CProfileStore* EditableStore() override { return &m_store; }
    CProfileStore& Store() { return m_store; }

private:
    // The marks of the records, in store order.
    std::vector<uint16_t> Marks() const;

    CProfileStore m_store;
    // The marks as the card-data file holds them.
    std::vector<uint16_t> m_storedMarks;
    std::filesystem::path m_folder;
    bool m_readOnly = false;
};
