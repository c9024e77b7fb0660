#include "views/services/FrameViewServices.h"

#include "app/core/CViewContext.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/ViewSettings.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "objectmodel/VirtualSlice.h"
#include "platform/mfc/core/CDC.h"
#include "views/base/CBaseView.h"
#include "views/bitmap/CBitmapView.h"
#include "views/image/CImageView.h"
#include "views/render/DirectDrawMonitorList.h"
#include "views/base/ViewMouseHooks.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentView.h"

#include <memory>

namespace views {

namespace {

// A DC of another owner lent to a view's paint: given back, not deleted, when it goes.
class BorrowedDC {
public:
    explicit BorrowedDC(HDC dc) { m_attached = m_dc.Attach(dc) != FALSE; }
    ~BorrowedDC()
    {
        if (m_attached)
            (void)m_dc.Detach();
    }
    BorrowedDC(const BorrowedDC&) = delete;
    BorrowedDC& operator=(const BorrowedDC&) = delete;

    [[nodiscard]] CDC* Get() { return m_attached ? &m_dc : nullptr; }

private:
    CDC m_dc;
    bool m_attached = false;
};

}

// ------------------------------------------------------------------------ the view base

void FrameViewBaseServices::RefreshDisplayDevices()
{
    // A failed enumeration leaves the list empty; the next DirectDraw draw tries again and falls
    // back to a memory DC meanwhile, so there is nothing to report.
    (void)RefreshDirectDrawMonitors();
}

void FrameViewBaseServices::RedrawView(CBaseView& view)
{
    (void)view.RedrawWindow();
}

CWnd* FrameViewBaseServices::GetWindowOf(CBaseView& view)
{
    return &view;
}

CGenericFrameWnd* FrameViewBaseServices::GetFrameOf(CBaseView& view)
{
    return view.GetFrame();
}

IFramePane* FrameViewBaseServices::GetPane(CBaseView& view)
{
    return view.GetPane();
}

IFrameSegment* FrameViewBaseServices::GetSegment(CBaseView& view)
{
    return view.GetSegment();
}

CViewContext* FrameViewBaseServices::GetViewContext(CBaseView& view)
{
    return dynamic_cast<CViewContext*>(&view);
}

bool FrameViewBaseServices::IsPinned(CBaseView& view)
{
    return view.IsPinned();
}

int FrameViewBaseServices::GetPinState(CBaseView& view)
{
    return view.GetPinState();
}

bool FrameViewBaseServices::IsEmpty(CBaseView& view)
{
    return view.IsEmpty();
}

void FrameViewBaseServices::Invalidate(CBaseView& view, bool erase)
{
    view.Invalidate(erase ? TRUE : FALSE);
}

std::uint32_t FrameViewBaseServices::GetViewKind(CBaseView& view)
{
    return view.GetViewType();
}

void FrameViewBaseServices::ActivateView(CBaseView& view)
{
    view.Select();
}

bool FrameViewBaseServices::IsInverted(CBaseView& view)
{
    return view.IsInverted();
}

void FrameViewBaseServices::SetInversion(CBaseView& view, bool inverted)
{
    view.SetInvert(inverted, true);
}

bool FrameViewBaseServices::IsSubtractionOn(CBaseView& view)
{
    return view.IsSubtractionOn();
}

bool FrameViewBaseServices::ShowsAnatomicBackground(CBaseView& view)
{
    return view.ShowsAnatomicBackground();
}

utility::intrusive_ptr<odm::SeriesBase_C> FrameViewBaseServices::GetCurrentSeries(CBaseView& view)
{
    auto* context = dynamic_cast<CViewContext*>(&view);
    if (context == nullptr)
        return nullptr;
    return utility::dynamic_pointer_cast<odm::SeriesBase_C>(context->GetCurrentSeries());
}

int FrameViewBaseServices::GetViewMode(CBaseView& view)
{
    // The view applies its frame's mode as its action code.
    return view.GetActionCode(0, POINT{0, 0});
}

bool FrameViewBaseServices::CopyToClipboard(CBaseView& view)
{
    return view.CopyViewToClipboard();
}

// The window/level texts of the touch panel are written as the view's own labels: 2 digits.
std::wstring FrameViewBaseServices::FormatPixelValue(CBaseView& view, double value, bool asWidth)
{
    return view.FormatPixelValue(value, asWidth, 2, false, false);
}

bool FrameViewBaseServices::CanShowSlab(CBaseView& view)
{
    return view.IsSlabAvailable();
}

void FrameViewBaseServices::ClearCutLineSources(CBaseView& view)
{
    view.ClearCutLineSources();
}

std::optional<zolib::Point2> FrameViewBaseServices::ToViewCoordinates(CBaseView& view, const zolib::Point3& point)
{
    auto* transformation = dynamic_cast<CViewTransformation*>(&view);
    const ImagePlaneGeometry* plane = transformation != nullptr ? transformation->GetPlaneGeometry() : nullptr;
    if (plane == nullptr || !plane->IsValid())
        return std::nullopt;
    return plane->PatientToImage(point);
}

void FrameViewBaseServices::SetViewMode(CBaseView& view, int mode, bool reset)
{
    view.SetViewMode(mode, reset);
}

bool FrameViewBaseServices::CanUseViewMode(CBaseView& view, int mode)
{
    return view.IsActionAvailable(mode);
}

void FrameViewBaseServices::ShowVirtualSlice(CBaseView& view, const utility::intrusive_ptr<odm::Image>& image,
                                             const utility::intrusive_ptr<odm::VirtualImage_C>& placeholder, int)
{
    // Shown as a segment shows it: the series of the view's segment owns what the view loads.
    const odm::VirtualSlice slice = image ? odm::VirtualSlice(image) : odm::VirtualSlice(placeholder);
    const CSegment* segment = view.GetSegment();
    view.ShowVirtualSlice(slice, segment != nullptr ? segment->GetSeries() : nullptr, false);
}

void FrameViewBaseServices::SetAutoCutLines(CBaseView& view, bool on)
{
    view.SetAutoCutLines(on);
    view.Invalidate(FALSE);
}

bool FrameViewBaseServices::GetAutoCutLines(CBaseView& view)
{
    return view.GetAutoCutLines();
}

bool FrameViewBaseServices::HasCutLineSources(CBaseView& view)
{
    return view.GetCutLineSourceCount() != 0;
}

void FrameViewBaseServices::ApplyViewSettings(CBaseView& view, const ImageData::ViewSettings& settings)
{
    view.ApplyViewSettings(&settings, false);
}

void FrameViewBaseServices::GetViewSettings(CBaseView& view, ImageData::ViewSettings& settings)
{
    view.CopyViewSettingsTo(settings);
}

CBaseView* FrameViewBaseServices::GetViewOfWindow(HWND window)
{
    return window != nullptr ? dynamic_cast<CBaseView*>(CWnd::FromHandlePermanent(window)) : nullptr;
}

double FrameViewBaseServices::GetZoomFactor(CBaseView& view)
{
    return view.GetZoom();
}

void FrameViewBaseServices::ShowMeasurements(CBaseView& view, bool show)
{
    view.ShowMeasurements(show);
}

std::uint32_t FrameViewBaseServices::GetAlignment(CBaseView& view)
{
    return view.GetAlignmentCode();
}

void FrameViewBaseServices::SetAlignment(CBaseView& view, std::uint32_t bits, bool segment)
{
    view.SetOrientationBits(bits, segment);
    view.Invalidate(FALSE);
}

void FrameViewBaseServices::GetLoadProgress(CBaseView& view, std::uint64_t& done, std::uint64_t& total)
{
    view.GetLoadProgress(done, total);
}

COLORREF FrameViewBaseServices::GetBackgroundColour(CBaseView& view)
{
    return view.GetBackgroundColor();
}

void FrameViewBaseServices::RefreshCursor(CBaseView& view)
{
    view.RefreshCursor();
}

ImageData::ViewDataProvider* FrameViewBaseServices::GetDataProvider(CBaseView& view)
{
    return &view;
}

bool FrameViewBaseServices::GetWindowLevelPreset(CBaseView& view, ImageData::WindowLevelPreset& preset)
{
    const ImageData::WindowLevelPreset& current = view.GetCurrentWindowLevel();
    if (current.kind == ImageData::WindowLevelPreset::kKindNone)
        return false;
    preset = current;
    return true;
}

bool FrameViewBaseServices::ResolveWindowLevelPreset(CBaseView& view, ImageData::WindowLevelPreset& preset, bool fused)
{
    return CBaseView::ResolvePresetPlaceholder(view, preset, fused);
}

void FrameViewBaseServices::ResetWindowLevel(CBaseView& view)
{
    view.ResetWindowLevel();
    view.SetInvert(false, false);
}

void FrameViewBaseServices::InstallViewMouseHooks(bool install)
{
    // A second install on a hooked thread installs nothing and still succeeds; a failure to hook
    // leaves the thread without view hooks, which the frames cannot mend either.
    (void)::InstallViewMouseHooks(install);
}

CBaseView* FrameViewBaseServices::FindViewAtScreenPoint(POINT point)
{
    return FindViewAtPoint(point);
}

BOOL FrameViewBaseServices::RefreshCursorOfViewUnderMouse()
{
    return CBaseView::RefreshCursorOfViewUnderMouse();
}

bool FrameViewBaseServices::DrawMagnifiedImage(CBaseView& view, HDC dc, CMagnifierInfo* info)
{
    // Without a DC the view only says whether it can draw a magnified picture at all.
    if (dc == nullptr)
        return view.PaintMagnifier(nullptr, nullptr);
    BorrowedDC borrowed(dc);
    return borrowed.Get() != nullptr && view.PaintMagnifier(borrowed.Get(), info);
}

int FrameViewBaseServices::GetCursorKind(CBaseView& view)
{
    return view.GetCursorActionCode();
}

// ------------------------------------------------------------------------ the image views

void FrameViewBaseServices::ApplyWindowLevelPreset(CBaseView& view, const ImageData::WindowLevelPreset& preset,
                                                   bool toScope)
{
    if (auto* bitmap = dynamic_cast<CBitmapView*>(&view))
        bitmap->ApplyWindowLevelPreset(preset, toScope, true);
}

void FrameImageViewServices::ApplyWindowLevelPreset(CImageView& view, const ImageData::WindowLevelPreset& preset)
{
    view.ApplyWindowLevelPreset(preset, true, true);
}

CImageView* FrameImageViewServices::AsImageView(CBaseView& view)
{
    return dynamic_cast<CImageView*>(&view);
}

bool FrameImageViewServices::IsCinePlaying(CImageView& view)
{
    return view.IsCinePlaying();
}

bool FrameImageViewServices::IsCineRunning(CImageView& view)
{
    return view.IsCineRunning();
}

void FrameImageViewServices::SuspendCine(CImageView& view, bool resetTiming)
{
    // A new clock on resuming means that the frames prepared for the old one are of no use.
    view.SuspendCine(resetTiming);
}

void FrameImageViewServices::ResumeCine(CImageView& view)
{
    view.ResumeCine();
}

CBaseView* FrameImageViewServices::AsBaseView(CImageView& view)
{
    return &view;
}

int FrameImageViewServices::GetCurrentFrame(CImageView& view)
{
    return static_cast<int>(view.GetFrameIndex(false));
}

void FrameImageViewServices::SetCurrentFrame(CImageView& view, int frameNumber)
{
    const int count = static_cast<int>(view.GetFrameCount());
    if (frameNumber < 0 || frameNumber >= count || frameNumber == GetCurrentFrame(view))
        return;
    view.SetFrameIndex(frameNumber, true, false);
}

int FrameImageViewServices::GetCineFrameCount(CImageView& view)
{
    return static_cast<int>(view.GetCineFrameCount());
}

utility::intrusive_ptr<odm::Image> FrameImageViewServices::GetDataSourceImage(CImageView& view)
{
    return view.GetShownObject().image;
}

void FrameImageViewServices::GetValueRange(CImageView& view, std::int32_t& minimum, std::int32_t& maximum)
{
    minimum = static_cast<std::int32_t>(view.GetMinPixelValue());
    maximum = static_cast<std::int32_t>(view.GetMaxPixelValue());
}

// ------------------------------------------------------------------------ the bitmap views

CBitmapView* FrameImageViewServices::AsBitmapView(CBaseView& view)
{
    return dynamic_cast<CBitmapView*>(&view);
}

bool FrameImageViewServices::IsExportView(CBitmapView& view)
{
    return frames::ToViewType(view.GetViewType()) == frames::ViewType::ExportedImage;
}

bool FrameImageViewServices::HasImageGraph(CBitmapView& view)
{
    return view.GetGraph(false) != nullptr;
}

int FrameImageViewServices::GetZoomMode(CBitmapView& view)
{
    return view.GetZoomMode();
}

void FrameImageViewServices::SetZoomMode(CBitmapView& view, int mode, bool reset)
{
    view.SetZoomMode(mode, reset);
}

double FrameImageViewServices::GetZoomFactor(CBitmapView& view)
{
    return view.GetZoom();
}

void FrameImageViewServices::SetZoomFactor(CBitmapView& view, double factor)
{
    view.SetZoom(factor);
    view.Invalidate(FALSE);
}

void FrameImageViewServices::GetDisplayZoomPan(CBitmapView& view, double& zoom, double& panX, double& panY)
{
    view.GetZoomAndPan(zoom, panX, panY);
}

void FrameImageViewServices::SetDisplayZoomPan(CBitmapView& view, double zoom, double panX, double panY)
{
    view.SetZoomAndPan(zoom, panX, panY);
    view.Invalidate(FALSE);
}

void FrameImageViewServices::GetPanOffset(CBitmapView& view, double& x, double& y)
{
    view.GetPan(x, y);
}

void FrameImageViewServices::SetPanOffset(CBitmapView& view, double x, double y)
{
    view.SetPan(x, y);
    view.Invalidate(FALSE);
}

// ------------------------------------------------------------------------ registration

void RegisterFrameViewServices()
{
    SetViewBaseServices(std::make_unique<FrameViewBaseServices>());
    SetImageViewServices(std::make_unique<FrameImageViewServices>());
}

}
