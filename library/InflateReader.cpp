/*
 * Wraps one zlib inflate stream that pulls its input through a callback, kInputChunk bytes at a
 * time, into m_input. Each call asks zlib for exactly the bytes wanted. Three flags carry state
 * between calls: m_open (set-up succeeded), m_ended (zlib reported the stream's end) and m_failed;
 * once m_failed is set, every later call returns false. AtStreamEnd checks, after the last
 * expected block, that nothing follows in the stream.
 */
#include "library/InflateReader.h"

#include <zlib.h>

#include <algorithm>

struct InflateReader::Stream {
    z_stream z{};
};

InflateReader::InflateReader(Source source) : m_source(std::move(source)), m_stream(std::make_unique<Stream>())
{
    // The input buffer is sized only when inflateInit succeeds, so a reader that failed set-up
    // holds no buffer.
    m_open = inflateInit(&m_stream->z) == Z_OK;
    if (m_open)
        m_input.resize(kInputChunk);
}

InflateReader::~InflateReader()
{
    if (m_open)
        inflateEnd(&m_stream->z);
}

bool InflateReader::InflateExact(uint8_t* destination, std::size_t count)
{
    if (!m_open || m_failed)
        return false;
    if (count == 0)
        return true;
    z_stream& z = m_stream->z;
    std::size_t left = count;
    while (left > 0) {
        if (m_ended)
            return m_failed = true, false;
        // Input is fetched only when zlib has used up all it was given, so no buffered input is
        // lost. A source that returns 0 in the middle of a block means the input was cut short.
        if (z.avail_in == 0) {
            const std::size_t got = m_source(m_input.data(), m_input.size());
            if (got == 0)
                return m_failed = true, false;
            z.next_in = m_input.data();
            z.avail_in = uInt(got);
        }
        // avail_out is a 32-bit uInt, so a large request is fed in pieces of at most 1 GiB. For
        // example, 3 GiB left takes three passes.
        const uInt room = uInt(std::min<std::size_t>(left, 0x40000000u));
        z.next_out = destination + (count - left);
        z.avail_out = room;
        const int rc = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = room - z.avail_out;
        left -= produced;
        m_totalOut += produced;
        if (rc == Z_STREAM_END)
            m_ended = true;
        else if (rc != Z_OK && !(rc == Z_BUF_ERROR && produced == 0 && z.avail_in == 0))
            return m_failed = true, false;
    }
    return true;
}

bool InflateReader::Skip(std::size_t count)
{
    uint8_t scratch[4096];
    while (count > 0) {
        const std::size_t piece = std::min(count, sizeof scratch);
        if (!InflateExact(scratch, piece))
            return false;
        count -= piece;
    }
    return true;
}

bool InflateReader::AtStreamEnd()
{
    if (!m_open || m_failed)
        return false;
    uint8_t extra = 0;
    while (!m_ended) {
        z_stream& z = m_stream->z;
        if (z.avail_in == 0) {
            const std::size_t got = m_source(m_input.data(), m_input.size());
            if (got == 0)
                return m_failed = true, false;
            z.next_in = m_input.data();
            z.avail_in = uInt(got);
        }
        // zlib is offered room for a single byte. Any byte it writes is data past the point where
        // the stream should end. Reaching Z_STREAM_END without output confirms the end.
        z.next_out = &extra;
        z.avail_out = 1;
        const int rc = inflate(&z, Z_NO_FLUSH);
        if (z.avail_out == 0)
            return m_failed = true, false; // a byte more than asked for
        if (rc == Z_STREAM_END)
            m_ended = true;
        else if (rc != Z_OK && !(rc == Z_BUF_ERROR && z.avail_in == 0))
            return m_failed = true, false;
    }
    return true;
}
