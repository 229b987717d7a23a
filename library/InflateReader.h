#pragma once
// One zlib stream read from a source in 128 KiB pieces and inflated into
// blocks of exact sizes: the framed pictures of cached thumbnail entries and
// the one stream of a thumbnail package both read through it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class InflateReader {
public:
    static constexpr std::size_t kInputChunk = 0x20000;
    // Reads up to count bytes into buffer and returns how many were read;
    // 0 means the input has ended.
    using Source = std::function<std::size_t(uint8_t* buffer, std::size_t count)>;

    explicit InflateReader(Source source);
    ~InflateReader();
    InflateReader(const InflateReader&) = delete;
    InflateReader& operator=(const InflateReader&) = delete;

    // False when zlib could not be set up; nothing can be read then.
    bool IsOpen() const { return m_open; }
    // Inflates exactly count bytes into destination. False for a zlib error,
    // for a stream that ends first and for input that ends first; the reader
    // is then spent and every later call fails.
    bool InflateExact(uint8_t* destination, std::size_t count);
    // Inflates count bytes and throws them away (same results).
    bool Skip(std::size_t count);
    // True when the stream ends right here: no further byte comes out of it.
    bool AtStreamEnd();
    // Bytes that came out so far.
    uint64_t TotalOut() const { return m_totalOut; }

private:
    struct Stream;
    Source m_source;
    std::unique_ptr<Stream> m_stream;
    std::vector<uint8_t> m_input;
    bool m_open = false;
    bool m_ended = false;
    bool m_failed = false;
    uint64_t m_totalOut = 0;
};
