// The waiting cells: the waiting picture that plans a load, the failed bitmap, and the 200 ms
// load timer that looks at the waiting cells again until they are loaded or have failed.
#include "thumbnails/windows/CThumbGrid.h"

#include "platform/gdiplus/GdiplusTypes.h"
#include "platform/mfc/core/CRect.h"
#include "studies/Study_C.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "ui/controls/drawing/EmfPictures.h"
#include "ui/dialogs/animate/Bitmap.h"

#include <algorithm>
#include <tuple>

namespace {

// The picture pool's waiting picture.
constexpr UINT kWaitingPicture = 13750;

constexpr std::int32_t kStatusNotLoaded = 1;
constexpr std::int32_t kStatusFailed = 3;

using LocalStudies::OnDemandLoadStatus;

// A waveform whose object has loaded may have been superseded by the waveform the load made; one
// whose load ended without it (or failed) is looked at afresh. False: the item stays as it is.
bool RepointWaveform(CThumbItemInfo& item, const utility::intrusive_ptr<IWaveform>& waveform)
{
    if (utility::intrusive_ptr<IWaveform> replacement = waveform->GetReplacementWaveform()) {
        item = CThumbItemInfo(std::move(replacement));
        return true;
    }
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object = waveform->GetDicomObject();
    const OnDemandLoadStatus status = object ? object->GetOnDemandLoadStatus() : OnDemandLoadStatus::Loaded;
    if ((status == OnDemandLoadStatus::Replaced && !waveform->GetReplacementWaveform()) ||
        status == OnDemandLoadStatus::Failed) {
        item = CThumbItemInfo(waveform);
        return true;
    }
    return false;
}

}

bool CThumbGrid::DrawLoadState(std::int32_t status, CDC& dc, const RECT& rect, int item)
{
    if (status == kStatusNotLoaded) {
        const Gdiplus::RectF target(static_cast<Gdiplus::REAL>(rect.left), static_cast<Gdiplus::REAL>(rect.top),
                                    static_cast<Gdiplus::REAL>(rect.right - rect.left),
                                    static_cast<Gdiplus::REAL>(rect.bottom - rect.top));
        (void)emf_utils::DrawPicture(kWaitingPicture, dc.GetSafeHdc(), target, 0, false);
        if (m_block != nullptr && m_block->m_palette != nullptr)
            m_block->m_palette->PlanTask(m_block, utility::intrusive_ptr<CThumbGrid>(this), item);
        MarkWaitingCell(item);
        return true;
    }
    if (status == kStatusFailed) {
        if (m_failedBitmap)
            m_failedBitmap->Draw(&dc, CRect(rect));
        return true;
    }
    return false;
}

void CThumbGrid::OnTimer(UINT_PTR id)
{
    if (id == kLoadTimerId) {
        if (m_deferredRepaint) {
            CWnd::Invalidate(m_deferredErase ? TRUE : FALSE);
            m_deferredRepaint = false;
            m_deferredErase = false;
        }
        OnLoadTimer();
    }
    Default();
}

void CThumbGrid::OnLoadTimer()
{
    std::set<int> examined;
    {
        std::lock_guard guard(m_pendingLock);
        if (m_waitingCells && m_waitingCells->empty()) {
            // The timer stops at the next tick, which finds no waiting cells.
            m_waitingCells.reset();
            if (m_hWnd != nullptr)
                CWnd::Invalidate(TRUE);
            return;
        }
        if (m_waitingCells) {
            examined = *m_waitingCells;
            for (const int index : examined) {
                if (index < 0 || static_cast<std::size_t>(index) >= m_items.size()) {
                    m_waitingCells->erase(index);
                    continue;
                }
                const auto at = static_cast<std::size_t>(index);
                m_drawn[at] = false;
                CThumbItemInfo& item = m_items[at];
                utility::intrusive_ptr<odm::Image> image = item.GetImage();
                if (const utility::intrusive_ptr<IWaveform> waveform = item.GetWaveform()) {
                    (void)RepointWaveform(item, waveform);
                } else {
                    if (!image)
                        continue;
                    if (image->HasLinkedImage())
                        if (utility::intrusive_ptr<odm::Image> linked = image->GetLinkedImage())
                            image = std::move(linked);
                    if (image->GetOnDemandLoadStatus() != kStatusNotLoaded)
                        item.SetImage(image);
                }
                const std::int32_t status = item.GetLoadStatus();
                if (status == 0) {
                    if (image)
                        if (const utility::intrusive_ptr<Study_C> study = Study_C::OfImage(image.get()))
                            study->GetPresentationStates().ApplyToImage(image);
                    m_waitingCells->erase(index);
                } else if (status == kStatusFailed) {
                    m_waitingCells->erase(index);
                }
            }
            if (m_waitingCells->empty())
                m_waitingCells.reset();
        }
    }
    if (examined.empty()) {
        if (m_loadTimer != 0 && m_hWnd != nullptr)
            KillTimer(m_loadTimer);
        m_loadTimer = 0;
        return;
    }
    if (m_hWnd == nullptr)
        return;
    for (const RECT& rect : GetItemRects(examined))
        InvalidateRect(&rect, TRUE);
}

std::vector<RECT> CThumbGrid::GetItemRects(const std::set<int>& items) const
{
    std::vector<RECT> rects;
    for (const int item : items) {
        RECT rect{};
        if (GetItemRect(item, rect))
            rects.push_back(rect);
    }
    // Cells follow their items along the layout, so the item order is the rectangles' order; the
    // sort makes it so for any layout.
    std::sort(rects.begin(), rects.end(), [](const RECT& a, const RECT& b) {
        return std::tie(a.top, a.left, a.bottom, a.right) < std::tie(b.top, b.left, b.bottom, b.right);
    });
    return rects;
}
