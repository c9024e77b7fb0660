#pragma once
// One page of the tools panel: its window (a roll-up, or the Thumbnails page) and its
// sub-dialogs by order number, each with its group caption. The record owns both.
#include <map>
#include <memory>
#include <string>

class CToolsRollUpSubDialog;
class CWnd;

struct ToolsPageRecord {
    struct Entry {
        std::unique_ptr<CToolsRollUpSubDialog> subDialog;
        std::wstring caption;
    };

    ToolsPageRecord();
    ToolsPageRecord(ToolsPageRecord&&) noexcept;
    ToolsPageRecord& operator=(ToolsPageRecord&&) noexcept;
    ~ToolsPageRecord();

    std::unique_ptr<CWnd> m_window;
    std::map<int, Entry> m_subDialogs;
    // The next order number for a sub-dialog whose stored number is taken.
    int m_nextSpareNumber = 100;
};
