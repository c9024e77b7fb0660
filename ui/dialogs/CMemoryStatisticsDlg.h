#pragma once
// A small diagnostic window showing, ten times a second, how much memory the image library holds
// against its budget and how much the process and the machine use. Ctrl+M opens the process
// memory map beside it.
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/controls/CStatic.h"
#include "ui/dialogs/CFlatDialog.h"

#include <cstdint>
#include <memory>
#include <string>

class CMemoryMapWnd;

class CMemoryStatisticsDlg : public CFlatDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    static constexpr UINT kTemplateId = 722;
    static constexpr int kLibraryTextId = 17720;
    static constexpr int kProcessTextId = 17721;
    static constexpr UINT_PTR kStatisticsTimerId = 1;
    static constexpr UINT kStatisticsPeriod = 100; // ms
    static constexpr wchar_t kPlacementName[] = L"Memory Statistics";

    // The caller creates it modeless with kTemplateId and shows it.
    explicit CMemoryStatisticsDlg(CWnd* parent = nullptr);
    ~CMemoryStatisticsDlg() override;
    CMemoryStatisticsDlg(const CMemoryStatisticsDlg&) = delete;
    CMemoryStatisticsDlg& operator=(const CMemoryStatisticsDlg&) = delete;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* message) override;

    // The first field: managed objects, allocated bytes and the limit, both in KB rounded up.
    static std::wstring FormatLibraryText(std::uint64_t objects, std::uint64_t allocatedBytes,
                                          std::uint64_t limitBytes);
    // The second field: working set, page-file usage and available physical memory, in MB
    // rounded up.
    static std::wstring FormatProcessText(std::uint64_t workingSetBytes, std::uint64_t pageFileBytes,
                                          std::uint64_t availableBytes);

    CMemoryMapWnd* GetMemoryMap() const { return m_memoryMap.get(); }
    HFONT GetTextFont() const { return m_font.Get(); }

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    void Refresh();
    void ShowMemoryMap();
    // Sets the field's text when it differs from what it shows, which `last` remembers.
    static void SetTextIfChanged(CStatic& field, std::wstring& last, const std::wstring& text);

    platform::GdiHandle<HFONT> m_font;
    UINT_PTR m_timer = 0;
    std::wstring m_lastLibraryText;
    std::wstring m_lastProcessText;
    CStatic m_libraryText;
    CStatic m_processText;
    std::unique_ptr<CMemoryMapWnd> m_memoryMap;
};
