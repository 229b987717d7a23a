#include "platform/outside/XlsReader.h"

#include <freexl.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
struct CloseWorkbook {
    void operator()(const void* handle) const { freexl_close(handle); }
};

std::string CellText(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return std::to_string(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: {
        char text[40];
        std::snprintf(text, sizeof text, "%.15g", cell.value.double_value);
        return text;
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? cell.value.text_value : "";
    default:
        return {};
    }
}

bool ReadRows(const std::filesystem::path& workbook, std::vector<std::vector<std::string>>& rows)
{
    rows.clear();
    const void* opened = nullptr;
    const int status = freexl_open(workbook.c_str(), &opened);
    std::unique_ptr<const void, CloseWorkbook> handle(opened);
    if (status != FREEXL_OK || !opened)
        return false;
    unsigned int info = 0;
    if (freexl_get_info(opened, FREEXL_BIFF_PASSWORD, &info) != FREEXL_OK || info != FREEXL_BIFF_PLAIN)
        return false;
    if (freexl_get_info(opened, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0
        || freexl_select_active_worksheet(opened, 0) != FREEXL_OK)
        return false;
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_worksheet_dimensions(opened, &rowCount, &columnCount) != FREEXL_OK)
        return false;
    for (unsigned int r = 0; r < rowCount; ++r) {
        std::vector<std::string> row;
        for (unsigned short c = 0; c < columnCount; ++c) {
            FreeXL_CellValue cell{};
            if (freexl_get_cell_value(opened, r, c, &cell) != FREEXL_OK)
                return rows.clear(), false;
            std::string text = CellText(cell);
            if (!text.empty()) {
                row.resize(c);
                row.push_back(std::move(text));
            }
        }
        rows.push_back(std::move(row));
    }
    return true;
}

// The rows travel from the reading process as a cell count per row and a
// length before each cell, all 32-bit, then the count 0xFFFFFFFF.
constexpr uint32_t kEndOfRows = 0xFFFFFFFF;
constexpr std::size_t kMaxRowBytes = std::size_t(256) << 20;
constexpr int kReadTimeoutMs = 120000;

void Append(std::string& out, uint32_t value) { out.append(reinterpret_cast<const char*>(&value), sizeof value); }

std::string EncodeRows(const std::vector<std::vector<std::string>>& rows)
{
    std::string out;
    for (const std::vector<std::string>& row : rows) {
        Append(out, uint32_t(row.size()));
        for (const std::string& cell : row) {
            Append(out, uint32_t(cell.size()));
            out += cell;
        }
    }
    Append(out, kEndOfRows);
    return out;
}

bool DecodeRows(std::string_view in, std::vector<std::vector<std::string>>& rows)
{
    std::size_t pos = 0;
    auto take = [&](uint32_t& value) {
        if (in.size() - pos < sizeof value)
            return false;
        std::memcpy(&value, in.data() + pos, sizeof value);
        pos += sizeof value;
        return true;
    };
    for (uint32_t cells = 0; take(cells);) {
        if (cells == kEndOfRows)
            return pos == in.size();
        std::vector<std::string> row;
        for (uint32_t length = 0; cells-- > 0;) {
            if (!take(length) || in.size() - pos < length)
                return false;
            row.emplace_back(in.substr(pos, length));
            pos += length;
        }
        rows.push_back(std::move(row));
    }
    return false;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}
} // namespace

bool ReadXlsFirstSheet(const std::filesystem::path& workbook, std::vector<std::vector<std::string>>& rows)
{
    rows.clear();
    // The library is read in a child process: a damaged workbook that
    // makes it fault or hang costs the import, never the program.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return false;
    }
    if (child == 0) {
        close(pipeEnds[0]);
        std::vector<std::vector<std::string>> read;
        const bool ok = ReadRows(workbook, read) && WriteAll(pipeEnds[1], EncodeRows(read));
        _exit(ok ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string received;
    bool complete = true;
    char buffer[65536];
    for (;;) {
        pollfd wait{pipeEnds[0], POLLIN, 0};
        const int ready = poll(&wait, 1, kReadTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            complete = false;
            break;
        }
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        received.append(buffer, std::size_t(n));
        if (received.size() > kMaxRowBytes) {
            complete = false;
            break;
        }
    }
    close(pipeEnds[0]);
    if (!complete)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !DecodeRows(received, rows)) {
        rows.clear();
        return false;
    }
    return true;
}
