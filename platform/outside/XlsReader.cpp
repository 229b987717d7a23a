#include "platform/outside/XlsReader.h"

#include <freexl.h>

#include <cstdio>
#include <memory>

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
} // namespace

bool ReadXlsFirstSheet(const std::filesystem::path& workbook, std::vector<std::vector<std::string>>& rows)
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
