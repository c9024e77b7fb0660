// The section view's construction and destruction, its messages and the view base's answers that
// are no plane, data or window/level matter.
#include "mpr/views/CSectionView.h"

#include "mpr/sections/CSectionDataProvider.h"
#include "workspace/embedded/COrthogonaler.h"

#include <type_traits>
#include <utility>

CSectionView::CSectionView(CBitmapView* hostView, std::int32_t sectionKind, ImagePtr referenceImage)
    : m_referenceImage(std::move(referenceImage)), m_hostView(hostView)
{
    m_section.SetSectionKind(sectionKind);
    m_section.SetFollowPoint(true);
}

CSectionView::~CSectionView() = default;

const MessageMap* CSectionView::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_DESTROY, &CSectionView::OnDestroy>(),
        WindowMessageEntry<WM_SIZE, &CSectionView::OnSize>(),
    };
    static constexpr MessageMap map{&CBitmapView::GetThisMessageMap, entries};
    return &map;
}

void CSectionView::OnDestroy()
{
    CBitmapView::OnDestroy();
}

void CSectionView::OnSize(UINT type, int cx, int cy)
{
    CBitmapView::OnSize(type, cx, cy);
}

bool CSectionView::SetDepthPosition(double /*depth*/)
{
    return false;
}

bool CSectionView::MoveDepthByDrag(double /*dy*/, double /*magnitude*/)
{
    return false;
}

void CSectionView::OnBrowseButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CSectionView::OnBrowseButtonUp(UINT /*flags*/, POINT /*point*/) {}
void CSectionView::OnCprAddButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CSectionView::OnCprAddButtonUp(UINT /*flags*/, POINT /*point*/) {}
void CSectionView::OnCprEditButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CSectionView::OnCprEditButtonUp(UINT /*flags*/, POINT /*point*/) {}
void CSectionView::OnCropButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CSectionView::OnCropButtonUp(UINT /*flags*/, POINT /*point*/) {}
void CSectionView::On3DPanButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CSectionView::On3DPanButtonUp(UINT /*flags*/, POINT /*point*/) {}
void CSectionView::On3DZoomButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CSectionView::On3DZoomButtonUp(UINT /*flags*/, POINT /*point*/) {}

void CSectionView::Refresh(bool /*defer*/) {}

HRESULT CSectionView::DrawResamplePoints(CDC* /*dc*/)
{
    return S_OK;
}

std::wstring CSectionView::GetViewKindName()
{
    return L"Section view";
}

bool CSectionView::IsActionAvailable(int code)
{
    return CBitmapView::IsActionAvailable(code);
}

void CSectionView::ClearView(bool flag)
{
    CBitmapView::ClearView(flag);
}

void CSectionView::OnSeriesContentChanged(std::int32_t /*kind*/) {}

CSectionView::ImagePtr CSectionView::GetReferenceImage() const
{
    return m_referenceImage;
}

std::vector<std::int32_t> CSectionView::GetImageKey(bool wholeSeries) const
{
    return wholeSeries ? std::vector<std::int32_t>{} : m_imageKey;
}

void CSectionView::CopyInputState(const CBaseView& other)
{
    CBitmapView::CopyInputState(other);
}

void CSectionView::ResetView()
{
    CBitmapView::ResetView();
}

void CSectionView::ResetView(bool /*throughScope*/)
{
    CBitmapView::ResetView();
}

void CSectionView::SetOrientationBits(std::uint32_t bits, bool toSegment)
{
    CBitmapView::SetOrientationBits(bits, toSegment);
}

void CSectionView::Rotate(ImageData::ImageProcessingType::OrientationOperation operation, bool toScope)
{
    CBitmapView::Rotate(operation, toScope);
}

UINT CSectionView::GetContextCommand()
{
    return kSectionContextMenu;
}

CGenericFrameWnd* CSectionView::GetFrame()
{
    return CBitmapView::GetFrame();
}

CSectionView::ImagePtr CSectionView::GetCurrentImage()
{
    return nullptr;
}

CSectionView::SeriesPtr CSectionView::GetShownObject(bool /*throughImage*/)
{
    return m_section.GetSourceSeries();
}

zolib::Plane CSectionView::GetSectionPlane() const
{
    return m_section.GetPlane();
}

std::int32_t CSectionView::GetSectionOrientation() const
{
    return m_section.GetStandardOrientation();
}

void CSectionView::GetLinePoints(zolib::Point3& /*first*/, zolib::Point3& /*second*/) const {}

COrthogonaler* CSectionView::GetOrthogonalGroup() const
{
    return m_orthogonaler.get();
}

ISection* CSectionView::GetSection() const
{
    return const_cast<mpr::CSection*>(&m_section);
}

utility::intrusive_ptr<odm::SeriesBase_C> CSectionView::GetSeriesObject() const
{
    return m_selection.series;
}

std::vector<std::int32_t> CSectionView::GetDimensionKey() const
{
    return m_imageKey;
}

bool CSectionView::IsCPRTransversalView() const
{
    return const_cast<CSectionView*>(this)->GetViewType() == frames::ToKind(frames::ViewType::CprTransversal);
}

ISectionView::Axes CSectionView::GetInPlaneAxes() const
{
    return {m_section.GetUp(), m_section.GetRight()};
}

void CSectionView::SetOrthogonaler(COrthogonaler* linker)
{
    m_orthogonaler = linker;
}

bool CSectionView::IsOnline() const
{
    return m_section.GetFollowPoint();
}

void CSectionView::SetOnlineSwitch(bool online)
{
    m_section.SetFollowPoint(online);
}

void CSectionView::SetOnline(bool online, bool /*recentre*/)
{
    SetOnlineSwitch(online);
}

bool CSectionView::GetVolumeCentre(zolib::Point3& /*centre*/) const
{
    return false;
}

bool CSectionView::VolumeContains(const zolib::Point3& /*point*/) const
{
    return false;
}

void CSectionView::Redraw()
{
    RedrawWindow();
}

bool CSectionView::ShowsSection(const mpr::CSection& section) const
{
    return &section == &m_section;
}

bool CSectionView::SetSectionHighlight(std::int32_t value)
{
    const bool changed = value != m_sectionHighlight;
    m_sectionHighlight = value;
    return changed;
}

void CSectionView::OnSectionChanged() {}
static_assert(!std::is_abstract_v<CSectionView>);
