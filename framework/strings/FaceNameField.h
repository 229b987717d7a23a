#pragma once
// The 32-byte face name field of the stored text records. A field read from
// a document keeps its bytes, so that saving writes them back unchanged;
// the name in use ends at the first zero byte and holds at most 31 bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// A face name field holds at most 31 bytes and its terminator.
constexpr std::size_t kFaceFieldBytes = 32;
// The name cut to what a face field holds, on a character boundary.
std::string FitFaceName(const std::string& face);
// The name in use of a stored field: up to its first zero byte, cut to 31
// bytes when the field holds no terminator.
std::string FaceNameOfField(const char* field);

class FaceNameField {
public:
    using Bytes = std::array<char, kFaceFieldBytes>;

    FaceNameField() = default;
    static FaceNameField FromBytes(const uint8_t* field);
    // The field that stores name: these bytes while they still give that
    // name, else the fitted name padded with zeros.
    Bytes BytesFor(const std::string& name) const;
    std::string Name() const { return FaceNameOfField(m_bytes.data()); }

    // The kept bytes take no part in comparing the records that carry them:
    // the name in use beside the field is what counts.
    friend bool operator==(const FaceNameField&, const FaceNameField&) { return true; }

private:
    Bytes m_bytes{};
};
