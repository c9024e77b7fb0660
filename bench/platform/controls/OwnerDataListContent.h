#pragma once
// The content every owner-data list benchmark paints, so that the platform's list view and the
// skinned list are measured on the same cells: 100,000 rows of eight equal columns across the
// list's width, each cell's text as a studies list would give it.
#include "platform/controls/ListViewMessages.h"
#include "platform/window/MessageFunctions.h"

#include <cstddef>
#include <cwchar>

namespace listbench {

constexpr int kRows = 100000;
constexpr int kColumns = 8;

// Writes the text of a cell into `buffer`; answers its length, as swprintf does.
inline int CellText(int row, int column, wchar_t* buffer, int size)
{
    return std::swprintf(buffer, static_cast<std::size_t>(size), L"Row %d, field %d", row, column);
}

// The columns, each `columnWidth` wide, and the row count of the owner-data list `list`.
inline void AddOwnerDataColumns(HWND list, int columnWidth)
{
    for (int column = 0; column < kColumns; ++column) {
        LVCOLUMNW record{};
        record.mask = LVCF_TEXT | LVCF_WIDTH;
        record.pszText = const_cast<LPWSTR>(L"Field");
        record.cx = columnWidth;
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&record));
    }
    SendMessageW(list, LVM_SETITEMCOUNT, kRows, 0);
}

}
