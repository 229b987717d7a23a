#pragma once
// Where the editing view reads the persons' field texts that merge frames
// show: the number of persons and one field of one person. The person
// store answers through ProfileStoreFields; without a source the frames
// show no person data.
#include <cstdint>
#include <string>

class CProfileStore;

class PersonFieldSource {
public:
    virtual ~PersonFieldSource() = default;
    virtual int32_t GetCount() const = 0;
    // group -2 names, -1 images, 0 personal, 1 company; language 0 Japanese,
    // 1 English; option passed on to the store (the phone-book QR form).
    virtual std::string GetField(int32_t person, int32_t group, int32_t language, int32_t index,
                                 int32_t option) const = 0;
    // Whether the person is chosen for printing (every person without a store).
    virtual bool IsChosen(int32_t person) const { return person >= 0 && person < GetCount(); }
    // The phone-book sample of the person's fields of the group and language.
    virtual std::string GetPhoneBookSample(int32_t person, int32_t group, int32_t language) const
    {
        (void)person, (void)group, (void)language;
        return {};
    }
};

class ProfileStoreFields final : public PersonFieldSource {
public:
    explicit ProfileStoreFields(const CProfileStore& store) : m_store(store) {}
    int32_t GetCount() const override;
    std::string GetField(int32_t person, int32_t group, int32_t language, int32_t index, int32_t option) const override;
    bool IsChosen(int32_t person) const override;
    std::string GetPhoneBookSample(int32_t person, int32_t group, int32_t language) const override;

private:
    const CProfileStore& m_store;
};
