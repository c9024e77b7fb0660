#include "views/bitmap/PolygonClipboard.h"

#include "app/state/Global_C.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/ContourClipboard.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/mfc/core/CWinApp.h"
#include "views/bitmap/CBitmapView.h"

#include <optional>

namespace {

// The clipboard is opened for the calling thread's main window, the main frame on the views'
// thread.
HWND PolygonClipboardOwner()
{
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? main->GetSafeHwnd() : nullptr;
}

UINT PolygonClipboardFormat()
{
    return Global_C::Instance().GetPolygonClipboardFormat();
}

// The main frame's active view when it is a bitmap view.
CBitmapView* ActiveBitmapView()
{
    auto* frame = dynamic_cast<CGenericFrameWnd*>(AfxGetMainWnd());
    return frame != nullptr ? dynamic_cast<CBitmapView*>(frame->GetActiveView()) : nullptr;
}

}

bool CopyPolygonToClipboard(const zolib::Polygon3& outline)
{
    if (outline.GetSize() == 0)
        return false;
    CBitmapView* view = ActiveBitmapView();
    if (view == nullptr)
        return false;
    // Without a valid plane the outline has no place in the view's image.
    const ImagePlaneGeometry* plane = view->GetPlaneGeometry();
    if (plane == nullptr || !plane->IsValid())
        return false;
    zolib::Polygon points;
    for (int i = 0; i < outline.GetSize(); ++i)
        points.AddPoint(plane->PatientToImage(outline.GetPoint(i)));
    return frames::PutContourOnClipboard(PolygonClipboardOwner(), PolygonClipboardFormat(), points);
}

bool IsPolygonOnClipboard()
{
    return frames::IsContourOnClipboard(PolygonClipboardOwner(), PolygonClipboardFormat());
}

bool PastePolygonFromClipboard(zolib::Polygon& out)
{
    const std::optional<zolib::Polygon> pasted =
        frames::ReadContourFromClipboard(PolygonClipboardOwner(), PolygonClipboardFormat());
    if (!pasted)
        return false;
    for (const zolib::Point2& point : pasted->GetPoints())
        out.AddPoint(point);
    return true;
}
