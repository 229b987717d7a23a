/*
 * Remembers pictures made from a recipe and input bytes, so that the same pair is made once while
 * the pictures fit a byte budget. Find looks up candidates by fingerprint in a multimap of list
 * iterators, confirms one by comparing recipe and bytes in full, and moves a hit to the front of
 * the list; a miss calls make and keeps any non-null result. Keep evicts from the back, the least
 * recently found or kept, until the new weight fits, and Drop removes an entry's map link and
 * weight before erasing it.
 */
#include "platform/gdi/JobPictures.h"

#include <algorithm>
#include <cstring>

namespace {

// A quick fingerprint of a recipe and its bytes: their sizes, the recipe,
// the ends of the bytes and samples spread over them. Equal inputs give
// equal fingerprints; the inputs themselves decide a match.
uint64_t Fingerprint(std::string_view recipe, std::span<const uint8_t> bytes)
{
    constexpr std::size_t kEnd = 256, kSamples = 64;
    uint64_t hash = std::hash<std::string_view>{}(recipe) ^ (uint64_t(bytes.size()) * 0x9E3779B97F4A7C15ull);
    const auto mix = [&hash](std::span<const uint8_t> part) {
        const std::string_view view(reinterpret_cast<const char*>(part.data()), part.size());
        hash = (hash ^ std::hash<std::string_view>{}(view)) * 0x100000001B3ull;
    };
    mix(bytes.first(std::min(kEnd, bytes.size())));
    mix(bytes.last(std::min(kEnd, bytes.size())));
    if (bytes.size() > 2 * kEnd) {
        uint8_t samples[kSamples];
        for (std::size_t i = 0; i < kSamples; ++i)
            samples[i] = bytes[i * (bytes.size() - 1) / (kSamples - 1)];
        mix(samples);
    }
    return hash;
}

} // namespace

std::size_t JobPictures::Weight(std::size_t recipe, std::size_t bytes, const QImage& image)
{
    // Negative image sizes count as zero.
    return sizeof(Entry) + recipe + bytes + std::size_t(std::max<qsizetype>(image.sizeInBytes(), 0));
}

QImage JobPictures::Find(std::string_view recipe, std::span<const uint8_t> bytes, const std::function<QImage()>& make)
{
    const uint64_t fingerprint = Fingerprint(recipe, bytes);
    const auto [first, last] = m_byFingerprint.equal_range(fingerprint);
    for (auto candidate = first; candidate != last; ++candidate) {
        const Entries::iterator entry = candidate->second;
        if (entry->recipe == recipe && entry->bytes.size() == bytes.size() &&
            (bytes.empty() || std::memcmp(entry->bytes.data(), bytes.data(), bytes.size()) == 0)) {
            // splice moves the node without invalidating any iterator, so the fingerprint map's
            // links stay valid.
            m_entries.splice(m_entries.begin(), m_entries, entry);
            return entry->image;
        }
    }
    const QImage image = make();
    if (!image.isNull())
        Keep(fingerprint, recipe, bytes, image);
    return image;
}

bool JobPictures::Holds(const QImage& image) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [key = image.cacheKey()](const Entry& entry) { return entry.image.cacheKey() == key; });
}

void JobPictures::Keep(uint64_t fingerprint, std::string_view recipe, std::span<const uint8_t> bytes,
                       const QImage& image)
{
    const std::size_t weight = Weight(recipe.size(), bytes.size(), image);
    // A picture heavier than the whole budget is still returned to the caller but never kept.
    if (weight > m_budget)
        return;
    while (!m_entries.empty() && m_kept + weight > m_budget)
        Drop(std::prev(m_entries.end()));
    m_entries.push_front(Entry{fingerprint, std::string(recipe), std::vector<uint8_t>(bytes.begin(), bytes.end()), image});
    m_byFingerprint.emplace(fingerprint, m_entries.begin());
    m_kept += weight;
}

void JobPictures::Drop(Entries::iterator entry)
{
    const auto [first, last] = m_byFingerprint.equal_range(entry->fingerprint);
    for (auto candidate = first; candidate != last; ++candidate)
        if (candidate->second == entry) {
            m_byFingerprint.erase(candidate);
            break;
        }
    m_kept -= Weight(entry->recipe.size(), entry->bytes.size(), entry->image);
    m_entries.erase(entry);
}
