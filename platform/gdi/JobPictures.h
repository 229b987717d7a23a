#pragma once
// The pictures of one print job. A job draws the same picture on every
// label and sheet (a background, a logo, a photo), each time from a fresh
// copy of its bytes; Qt's PDF writer stores an image once only when it is
// given the same QImage again (the same cacheKey). A job keeps here the
// images made from a picture's bytes and those prepared for the device, so
// that every label draws one and the same image and the picture is stored,
// converted and scaled once per document.
//
// An image is found again by its recipe and the bytes it was made from,
// both compared in full, never trusted to a hash. What is kept stays within
// a budget; the least recently used images make room first, and an image
// larger than the budget is made every time.
#include <QImage>

#include <cstdint>
#include <functional>
#include <list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class JobPictures {
public:
    // Room for the largest photo a card usually holds (12 megapixels: its
    // bytes and the image made of them) and the images made for the device.
    static constexpr std::size_t kDefaultBudget = std::size_t(128) << 20;

    explicit JobPictures(std::size_t budgetBytes = kDefaultBudget) : m_budget(budgetBytes) {}
    JobPictures(const JobPictures&) = delete;
    JobPictures& operator=(const JobPictures&) = delete;

    // The image make() builds from bytes by recipe: made on the first call,
    // the same image (same cacheKey) on later calls with an equal recipe and
    // equal bytes. A null image is not kept.
    QImage Find(std::string_view recipe, std::span<const uint8_t> bytes, const std::function<QImage()>& make);

    // Whether image is one this keeps (the same cacheKey).
    bool Holds(const QImage& image) const;

    // How many images are kept, and their bytes with those they were made from.
    std::size_t Count() const { return m_entries.size(); }
    std::size_t KeptBytes() const { return m_kept; }

private:
    struct Entry {
        uint64_t fingerprint = 0;
        std::string recipe;
        std::vector<uint8_t> bytes;
        QImage image;
    };
    using Entries = std::list<Entry>; // most recently used first

    // What an entry takes of the budget.
    static std::size_t Weight(std::size_t recipe, std::size_t bytes, const QImage& image);
    void Keep(uint64_t fingerprint, std::string_view recipe, std::span<const uint8_t> bytes, const QImage& image);
    void Drop(Entries::iterator entry);

    std::size_t m_budget;
    std::size_t m_kept = 0;
    Entries m_entries;
    std::unordered_multimap<uint64_t, Entries::iterator> m_byFingerprint;
};
