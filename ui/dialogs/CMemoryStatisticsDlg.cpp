#include "ui/dialogs/CMemoryStatisticsDlg.h"

#include "app/tables/ProcessMemoryEntry.h"
#include "imagedata/MemoryBudgets.h"
#include "platform/base/ProcessMemory.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/LogFont.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/threads/Threads.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "settings/WindowPlacement.h"
#include "ui/diagnostics/CMemoryMapWnd.h"

#include <cstddef>
#include <cwchar>

const CRuntimeClass CMemoryStatisticsDlg::kRuntimeClass =
    RuntimeClassFor<CMemoryStatisticsDlg, CFlatDialog>("CMemoryStatisticsDlg");

const MessageMap* CMemoryStatisticsDlg::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_TIMER, &CMemoryStatisticsDlg::OnTimer>(),
        WindowMessageEntry<WM_DESTROY, &CMemoryStatisticsDlg::OnDestroy>(),
    };
    static constexpr MessageMap map{&CFlatDialog::GetThisMessageMap, entries};
    return &map;
}

namespace {

std::ptrdiff_t KilobytesRoundedUp(std::uint64_t bytes)
{
    return static_cast<std::ptrdiff_t>((bytes + 1023) / 1024);
}

std::ptrdiff_t MegabytesRoundedUp(std::uint64_t bytes)
{
    return static_cast<std::ptrdiff_t>((bytes + 0xFFFFF) / 0x100000);
}

}

CMemoryStatisticsDlg::CMemoryStatisticsDlg(CWnd* parent) : CFlatDialog(kTemplateId, parent) {}

CMemoryStatisticsDlg::~CMemoryStatisticsDlg() = default;

void CMemoryStatisticsDlg::DoDataExchange(CDataExchange* exchange)
{
    CFlatDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kLibraryTextId, m_libraryText);
    DDX_Control(exchange, kProcessTextId, m_processText);
}

std::wstring CMemoryStatisticsDlg::FormatLibraryText(std::uint64_t objects, std::uint64_t allocatedBytes,
                                                     std::uint64_t limitBytes)
{
    wchar_t text[160] = {};
    std::swprintf(text, std::size(text), L"Objects:   %8zd   \r\nAllocated: %8zd KB\r\nLimit:     %8zd KB",
                  static_cast<std::ptrdiff_t>(objects), KilobytesRoundedUp(allocatedBytes),
                  KilobytesRoundedUp(limitBytes));
    return text;
}

std::wstring CMemoryStatisticsDlg::FormatProcessText(std::uint64_t workingSetBytes, std::uint64_t pageFileBytes,
                                                     std::uint64_t availableBytes)
{
    wchar_t text[160] = {};
    std::swprintf(text, std::size(text), L"Mem usage: %zd MB\r\nVM size:   %zd MB\r\nRAM free:  %zd MB\r\n",
                  MegabytesRoundedUp(workingSetBytes), MegabytesRoundedUp(pageFileBytes),
                  MegabytesRoundedUp(availableBytes));
    return text;
}

BOOL CMemoryStatisticsDlg::OnInitDialog()
{
    CFlatDialog::OnInitDialog();
    const double scale = GetGlobalData().GetInterfaceScale();
    const int height = scale >= 1.5 ? static_cast<int>(-8.0 * scale) : -9;
    m_font.Reset(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, 0,
                             DEFAULT_QUALITY, FF_MODERN, L"Courier"));
    for (CStatic* field : {&m_libraryText, &m_processText})
        field->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.Get()), FALSE);
    Refresh();
    m_timer = SetTimer(kStatisticsTimerId, kStatisticsPeriod, nullptr);
    // Placed but left to the caller to show, as it shows the dialog after creating it.
    Settings::RestoreWindowPlacement(kPlacementName, m_hWnd, Settings::RestoreVisibility::Hidden);
    return TRUE;
}

void CMemoryStatisticsDlg::SetTextIfChanged(CStatic& field, std::wstring& last, const std::wstring& text)
{
    // Setting the same text again would repaint the field ten times a second for nothing.
    if (text == last)
        return;
    last = text;
    field.SetWindowText(text.c_str());
}

void CMemoryStatisticsDlg::Refresh()
{
    SetTextIfChanged(m_libraryText, m_lastLibraryText,
                     FormatLibraryText(ImageData::GetManagedBufferCount(), ImageData::GetManagedBytesUsed(),
                                       ImageData::GetManagedBytesLimit()));

    platform::ProcessMemoryCounters counters;
    const platform::GetProcessMemoryInfoFunction query = GetProcessMemoryInfoEntry();
    if (query == nullptr || !query(GetCurrentProcess(), &counters, sizeof counters))
        counters = platform::ProcessMemoryCounters{};
    platform::MemoryStatus machine;
    platform::GlobalMemoryStatus(machine);
    SetTextIfChanged(
        m_processText, m_lastProcessText,
        FormatProcessText(counters.workingSetBytes, counters.pageFileBytes, machine.availablePhysicalBytes));
}

void CMemoryStatisticsDlg::OnTimer(UINT_PTR id)
{
    if (id != kStatisticsTimerId) {
        Default();
        return;
    }
    Refresh();
    m_timer = SetTimer(kStatisticsTimerId, kStatisticsPeriod, nullptr);
}

BOOL CMemoryStatisticsDlg::PreTranslateMessage(MSG* message)
{
    if (message->message == WM_KEYDOWN && message->wParam == 'M' && GetKeyState(VK_CONTROL) < 0)
        ShowMemoryMap();
    return CFlatDialog::PreTranslateMessage(message);
}

void CMemoryStatisticsDlg::ShowMemoryMap()
{
    if (!m_memoryMap) {
        auto map = std::make_unique<CMemoryMapWnd>();
        if (!map->Create(this))
            return;
        m_memoryMap = std::move(map);
    }
    m_memoryMap->ShowWindow(SW_SHOWNORMAL);
}

void CMemoryStatisticsDlg::OnDestroy()
{
    Default();
    if (m_memoryMap) {
        m_memoryMap->DestroyWindow();
        m_memoryMap.reset();
    }
    Settings::SaveWindowPlacement(kPlacementName, m_hWnd);
}
