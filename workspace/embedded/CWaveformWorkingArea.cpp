/*
 * Keeps a borrowed pointer to the waveform view now shown and derives the caption and the
 * information button from it. The pointer is set when a view announces itself and cleared before a
 * layout is applied, so the methods reading it cope with null: the title is empty, and the button
 * neither draws nor reacts. The waveform itself is not stored but asked from the view each time.
 */
#include "workspace/embedded/CWaveformWorkingArea.h"

#include "core/dicomtext/DicomDateTime.h"
#include "platform/mfc/docking/CMFCCaptionButton.h"
#include "studies/StudyContainers.h"
#include "workspace/segments/IWaveformView.h"
#include "workspace/embedded/BuiltInAreaLayouts.h"
#include "workspace/layouts/BuiltInLayoutTables.h"

#include <array>

namespace {

// The caption's date part: " (%x %H:%M:%S)" in at most 50 characters.
constexpr const wchar_t* kWaveformDatePattern = L" (%x %H:%M:%S)";
constexpr std::size_t kWaveformDateSize = 50;

}

CWaveformWorkingArea::CWaveformWorkingArea()
{
    CaptionButton info;
    info.button = std::make_unique<CMFCCaptionButton>(kInfoHit, TRUE);
    info.paint = [this](CDC& dc) { DrawInfoButton(dc); };
    info.click = [this] { OnInfoButtonClicked(); };
    AddCaptionButton(std::move(info));
}

std::wstring CWaveformWorkingArea::GetTitle()
{
    const utility::intrusive_ptr<IWaveform> waveform = GetWaveform();
    if (!waveform)
        return {};
    std::wstring title = waveform->GetTitle();
    // A title "ECG" with description "Rest" becomes "Rest - ECG"; the date is appended after this,
    // so it stays last.
    if (const std::wstring description = waveform->GetDescription(); !description.empty())
        title = description + L" - " + title;
    std::array<wchar_t, kWaveformDateSize> date{};
    // A result of 0 leaves the title without a date part.
    if (DicomDateTime::FormatDateTimeW(waveform->GetDateTime(), kWaveformDatePattern, date.size(), date.data()) > 0)
        title += date.data();
    return title;
}

const std::vector<const Layouts::LAYOUTINFO*>& CWaveformWorkingArea::GetLayouts()
{
    // Read from the table on the first call only and shared by all areas; being static, it keeps
    // the returned reference valid.
    static const embeddedareas::BuiltInAreaLayouts layouts =
        embeddedareas::ReadBuiltInAreaLayouts(Layouts::WaveformLayoutTable());
    return layouts.list;
}

bool CWaveformWorkingArea::ApplyLayout(int index, const LayoutContent& content)
{
    m_view = nullptr;
    return CEmbeddedWorkingAreaWnd::ApplyLayout(index, content);
}

void CWaveformWorkingArea::SetWaveformView(IWaveformView* view)
{
    m_view = view;
    // A view may be stored before the window exists; there is no caption to update then.
    if (GetSafeHwnd() == nullptr)
        return;
    SetWindowText(GetTitle().c_str());
    // The caption is the window's non-client area.
    SendMessage(WM_NCPAINT);
}

utility::intrusive_ptr<IWaveform> CWaveformWorkingArea::GetWaveform() const
{
    return m_view != nullptr ? m_view->GetWaveForm() : nullptr;
}

void CWaveformWorkingArea::DrawInfoButton(CDC& dc)
{
    if (m_view == nullptr)
        return;
    const CWaveFormInfoPane* pane = m_view->GetInfoPane();
    // The glyph points the way the pane would go: its direction follows the collapsed state.
    const bool collapsed = pane != nullptr && pane->IsCollapsed();
    // The button is found by its hit code, as the list also holds other caption buttons.
    for (const CaptionButton& entry : GetCaptionButtons())
        if (entry.button != nullptr && entry.button->GetHit() == kInfoHit)
            DrawCaptionButton(dc, *entry.button, collapsed);
}

void CWaveformWorkingArea::OnInfoButtonClicked()
{
    if (m_view == nullptr)
        return;
    if (CWaveFormInfoPane* pane = m_view->GetInfoPane())
        pane->SetCollapsed(!pane->IsCollapsed());
}
