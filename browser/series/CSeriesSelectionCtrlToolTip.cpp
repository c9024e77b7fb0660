/*
 * Keeps a tooltip on the button that describes the selected series. SetCurSel drives it: a new
 * selection formats the series' text and replaces the tooltip window, and an item without a series
 * removes it. The tooltip sees mouse input only because PreTranslateMessage relays each message to
 * it before the base class handles the message.
 */
#include "browser/series/CSeriesSelectionCtrl.h"

#include "objectmodel/SeriesBase_C.h"
#include "platform/base/Utf8.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CGlobalData.h"

#include <cstdio>
#include <mutex>

namespace {

constexpr std::size_t kToolTipCharacters = 255;
constexpr int kToolTipWidth = 3000;
constexpr int kInitialDelay = 300;
constexpr int kReshowDelay = 10;
constexpr UINT_PTR kToolId = 1;

}

std::wstring CSeriesSelectionCtrl::FormatSeriesToolTip(const SeriesRef& series)
{
    if (series == nullptr)
        return {};
    std::wstring modality;
    std::int32_t number = -1;
    std::wstring patient;
    std::wstring description;
    {
        // One lock spans all four reads, so the values belong together; the text is assembled
        // after it is released.
        std::lock_guard guard(series->GetLock());
        // Modalities are 8-bit texts of the data set; this platform's code page is UTF-8.
        modality = platform::Utf8ToWide(series->GetModality());
        number = series->GetSeriesNumber();
        patient = series->GetPatientName();
        description = series->GetSeriesDescription();
    }
    std::wstring text = modality;
    // A number of -1 is left out. Modality CT with number 3 gives a first line of "CT 3 ", with -1
    // just "CT ".
    if (number != -1) {
        text += L' ';
        text += std::to_wstring(number);
    }
    text += L" \r\n";
    text += patient;
    text += L" \r\n";
    text += description;
    return text;
}

int CSeriesSelectionCtrl::SetCurSel(int index)
{
    // Selecting the current item again changes nothing, so the existing tooltip stays and its text
    // is not rebuilt.
    if (index == GetCurSel())
        return GetCurSel();
    const int selection = CChoiceButton::SetCurSel(index);
    if (selection < 0) {
        DestroySeriesToolTip();
        return selection;
    }
    // An item without a series (the "none" item) has no text: the tooltip of the series
    // selected before must not stay on it.
    if (const SeriesRef series = GetSeriesAt(selection))
        MakeSeriesToolTip(FormatSeriesToolTip(series));
    else
        DestroySeriesToolTip();
    return selection;
}

void CSeriesSelectionCtrl::DestroySeriesToolTip()
{
    // The window goes before its object, and one already destroyed is skipped.
    if (m_tooltip != nullptr && m_tooltip->GetSafeHwnd() != nullptr)
        m_tooltip->DestroyWindow();
    m_tooltip.reset();
}

void CSeriesSelectionCtrl::MakeSeriesToolTip(const std::wstring& text)
{
    DestroySeriesToolTip();
    if (text.empty() || GetSafeHwnd() == nullptr)
        return;
    auto tooltip = std::make_unique<CToolTipCtrl>();
    if (!tooltip->Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX))
        return;
    tooltip->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetGlobalData().fontRegular.GetSafeHandle()), TRUE);
    tooltip->SetDelayTime(TTDT_INITIAL, kInitialDelay);
    tooltip->SetDelayTime(TTDT_RESHOW, kReshowDelay);
    // Longer text is cut: of 300 characters the last 45 are dropped.
    const std::wstring shown = text.substr(0, kToolTipCharacters);
    if (tooltip->GetToolCount() == 0) {
        CRect client;
        GetClientRect(&client);
        tooltip->AddTool(this, shown.c_str(), &client, kToolId);
    }
    // A tooltip control breaks lines only once a maximum width is set; without it the \r\n in the
    // text would not start new lines.
    tooltip->SetMaxTipWidth(kToolTipWidth);
    tooltip->UpdateTipText(shown.c_str(), this, kToolId);
    tooltip->Activate(TRUE);
    // Stored only when fully set up, so a failed Create leaves m_tooltip null and the relay skips
    // it.
    m_tooltip = std::move(tooltip);
}

BOOL CSeriesSelectionCtrl::PreTranslateMessage(MSG* message)
{
    if (m_tooltip != nullptr && m_tooltip->GetSafeHwnd() != nullptr)
        m_tooltip->RelayEvent(message);
    return CChoiceButton::PreTranslateMessage(message);
}
