/*
 * Fills a choice button with series and maps its items back to them. An item carries only a bare
 * series address as its data, so a parallel list of counted references keeps the series alive and
 * is what a lookup searches. Filling appends to both, and a reset empties both. Construction joins
 * the main frame's animation and creates the blocks shared with callbacks, which destruction
 * detaches again.
 */
#include "browser/series/CSeriesSelectionCtrl.h"

#include "browser/series/SeriesLoadBlock.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "studies/OnDemandLoad.h"

#include <algorithm>
#include <utility>

const CRuntimeClass CSeriesSelectionCtrl::kRuntimeClass =
    RuntimeClassFor<CSeriesSelectionCtrl, CChoiceButton>("CSeriesSelectionCtrl");

namespace {

// The animation of the application main window's top-level frame; a new one without it.
utility::intrusive_ptr<Animate::Animation> MainFrameAnimation()
{
    CWnd* main = AfxGetMainWnd();
    CFrameWnd* top = main != nullptr ? main->GetTopLevelFrame() : nullptr;
    // Without a top-level frame the main window itself may still be one; the cast of a null window
    // stays null.
    if (top == nullptr)
        top = dynamic_cast<CFrameWnd*>(main);
    if (const auto* frame = dynamic_cast<CGenericFrameWnd*>(top); frame != nullptr && frame->GetSharedAnimation())
        return frame->GetSharedAnimation();
    return utility::intrusive_ptr<Animate::Animation>(new Animate::Animation());
}

}

CSeriesSelectionCtrl::CSeriesSelectionCtrl()
    : m_animation(MainFrameAnimation()),
      m_ticks(std::make_shared<CSeriesSelectionCtrl*>(this)),
      m_load(std::make_shared<browser::SeriesLoadBlock>())
{
}

CSeriesSelectionCtrl::~CSeriesSelectionCtrl()
{
    // The animation may step its clients after this button is gone: the bitmap leaves it first
    // and its callback finds no button any more.
    *m_ticks = nullptr;
    if (m_waitingBitmap != nullptr && m_animation != nullptr)
        m_animation->RemoveClient(*m_waitingBitmap);
    DestroySeriesToolTip();
    // The load is let go without waiting; its callback holds the block, not this button.
    const browser::SeriesLoadTask released = m_load->Detach();
}

void CSeriesSelectionCtrl::FillSeries(browser::SeriesProvider provider, browser::SeriesFilter filter,
                                      const SeriesRef& select, int index)
{
    m_filter = std::move(filter);
    m_provider = std::move(provider);
    const browser::SeriesRefList offered = m_provider();
    for (const SeriesRef& series : offered) {
        if (series == nullptr)
            continue;
        // A series with virtual images is offered without asking the filter.
        if (!series->HasVirtualImages() && !m_filter(series))
            continue;
        // The reference is taken before the item exists, so the item's bare pointer has an owner
        // from the start.
        m_heldSeries.push_back(series);
        const int added = AddItem(series->GetListText(true), reinterpret_cast<DWORD_PTR>(series.get()));
        // A match replaces the caller's index. If `select` is not offered, that index stands: 0
        // picks the first item, -1 leaves the selection alone.
        if (select != nullptr && series == select)
            index = added;
    }
    if (index >= 0)
        SetCurSel(index);
}

int CSeriesSelectionCtrl::InsertSeriesItem(int index, const std::wstring& text, const SeriesRef& series)
{
    if (series != nullptr)
        m_heldSeries.push_back(series);
    return InsertItem(index, text, reinterpret_cast<DWORD_PTR>(series.get()));
}

void CSeriesSelectionCtrl::ResetContent()
{
    // Items go before the references, as their data would otherwise point at series that may
    // already be released. The provider and filter stay.
    CChoiceButton::ResetContent();
    DestroySeriesToolTip();
    m_heldSeries.clear();
}

CSeriesSelectionCtrl::SeriesRef CSeriesSelectionCtrl::GetSeriesAt(int index) const
{
    const DWORD_PTR data = GetItemData(index);
    if (data == 0 || data == static_cast<DWORD_PTR>(-1))
        return nullptr;
    // Only the series the button holds are answered.
    const auto held = std::find_if(m_heldSeries.begin(), m_heldSeries.end(), [data](const SeriesRef& series) {
        // Addresses are compared as numbers and the data is not dereferenced, so foreign item data
        // merely finds no match.
        return reinterpret_cast<DWORD_PTR>(series.get()) == data;
    });
    return held != m_heldSeries.end() ? *held : nullptr;
}

bool CSeriesSelectionCtrl::HasPendingLoad() const
{
    return m_load->IsPending();
}
