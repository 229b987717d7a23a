#include "tests/support/TestSupport.h"

#include "platform/core/Archive.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace test_support {

std::vector<uint8_t> Hex(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    int nibble = -1;
    for (char c : hex) {
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            throw std::invalid_argument("not a hex digit");
        const int value = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::toupper(c) - 'A' + 10);
        if (nibble < 0) {
            nibble = value;
        } else {
            bytes.push_back(uint8_t(nibble * 16 + value));
            nibble = -1;
        }
    }
    if (nibble >= 0)
        throw std::invalid_argument("odd number of hex digits");
    return bytes;
}

std::string ToHex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    char buffer[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%02X", bytes[i]);
        if (i)
            text += ' ';
        text += buffer;
    }
    return text;
}

std::vector<uint8_t> StoreToBytes(const std::function<void(Archive&)>& fn, int32_t fileVersion)
{
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::store, "test.kd5");
    ar.SetFileVersion(fileVersion);
    fn(ar);
    return stream.TakeBytes();
}

void LoadFromBytes(const std::vector<uint8_t>& bytes, const std::function<void(Archive&)>& fn, int32_t fileVersion)
{
    MemoryStream stream(bytes);
    Archive ar(stream, Archive::Mode::load, "test.kd5");
    ar.SetFileVersion(fileVersion);
    fn(ar);
}

std::filesystem::path OutputFolder()
{
    std::filesystem::path folder = KADRI_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(folder);
    return folder;
}

std::filesystem::path FreshFolder(const std::string& name)
{
    const auto folder = OutputFolder() / "scratch" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace test_support
