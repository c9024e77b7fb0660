// The answers a view gives the frames that take more than one of its own operations.
#include "views/base/CBaseView.h"

#include "app/core/CViewContext.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/mfc/core/CDC.h"
#include "views/base/CViewTransformation.h"
#include "views/base/ViewSelection.h"
#include "views/drawers/DrawerMetrics.h"
#include "workspace/segments/CSegment.h"

namespace {

// A DC of another owner lent to a view's paint: given back, not deleted, when it goes.
class BorrowedDC {
public:
    explicit BorrowedDC(HDC dc) { m_attached = m_dc.Attach(dc) != FALSE; }
    ~BorrowedDC()
    {
        if (m_attached)
            m_dc.Detach();
    }
    BorrowedDC(const BorrowedDC&) = delete;
    BorrowedDC& operator=(const BorrowedDC&) = delete;

    CDC* Get() { return m_attached ? &m_dc : nullptr; }

private:
    CDC m_dc;
    bool m_attached = false;
};

}

CViewContext* CBaseView::GetViewContext()
{
    return dynamic_cast<CViewContext*>(this);
}

CBaseView::SeriesRef CBaseView::GetCurrentSeriesBase()
{
    CViewContext* context = GetViewContext();
    if (context == nullptr)
        return nullptr;
    return utility::dynamic_pointer_cast<odm::SeriesBase_C>(context->GetCurrentSeries());
}

odm::SeriesSubset CBaseView::GetViewImageSelection(bool base)
{
    return views::GetViewImageSelection(*this, base);
}

void CBaseView::ShowVirtualSlice(const utility::intrusive_ptr<odm::Image>& image,
                                 const utility::intrusive_ptr<odm::VirtualImage_C>& placeholder, int)
{
    // Shown as a segment shows it: the series of the view's segment owns what the view loads.
    const odm::VirtualSlice slice = image ? odm::VirtualSlice(image) : odm::VirtualSlice(placeholder);
    const CSegment* segment = GetSegment();
    ShowVirtualSlice(slice, segment != nullptr ? segment->GetSeries() : nullptr, false);
}

bool CBaseView::DrawMagnifiedImage(HDC dc, CMagnifierInfo* info)
{
    if (dc == nullptr)
        return PaintMagnifier(nullptr, nullptr);
    BorrowedDC borrowed(dc);
    return borrowed.Get() != nullptr && PaintMagnifier(borrowed.Get(), info);
}

std::optional<zolib::Point2> CBaseView::ToViewCoordinates(const zolib::Point3& point)
{
    auto* transformation = dynamic_cast<CViewTransformation*>(this);
    const ImagePlaneGeometry* plane = transformation != nullptr ? transformation->GetPlaneGeometry() : nullptr;
    if (plane == nullptr || !plane->IsValid())
        return std::nullopt;
    return plane->PatientToImage(point);
}

IFrameSegment* CBaseView::GetFrameSegment()
{
    return GetSegment();
}

bool CBaseView::GetTextFont(LOGFONTW& font)
{
    font = views::GetTextFontForView(this);
    return true;
}
