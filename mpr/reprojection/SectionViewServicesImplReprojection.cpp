// The frames' and the DRR page's questions to the reprojection view: which view is one, what it
// is computed from and with, the view made, given its window, handed to a cell or let go by the
// page, and the radiograph handed to it.
#include "mpr/views/SectionViewServicesImpl.h"

#include "mpr/reprojection/CReprojectionView.h"
#include "platform/window/WindowFunctions.h"

#include <new>

namespace mpr {

CReprojectionView* SectionViewServicesImpl::AsReprojectionView(IFrameView& view)
{
    return dynamic_cast<CReprojectionView*>(&view);
}

odm::SeriesSubset SectionViewServicesImpl::GetReprojectionSource(CReprojectionView& view)
{
    return view.GetSelection();
}

CReprojectionView* SectionViewServicesImpl::ConstructReprojectionView(const odm::SeriesSubset& selection)
{
    return new (std::nothrow) CReprojectionView(selection);
}

bool SectionViewServicesImpl::CreateReprojectionWindow(CReprojectionView& view, CWnd& parent)
{
    return view.CreateViewWindow(parent);
}

void SectionViewServicesImpl::DestroyReprojectionView(CReprojectionView& view)
{
    // A view in a cell is the pane's to let go: deleting it here would leave the cell dangling.
    if (view.IsDeletedWithWindow())
        return;
    // The view takes its window along, when it still has one.
    delete &view;
}

IFrameView* SectionViewServicesImpl::GetReprojectionFrameView(CReprojectionView& view)
{
    return &view;
}

void SectionViewServicesImpl::HandOverReprojectionViewToCell(CReprojectionView& view)
{
    view.SetDeletedWithWindow();
}

bool SectionViewServicesImpl::HasReprojectionWindow(CReprojectionView& view)
{
    return ::IsWindow(view.GetSafeHwnd()) != FALSE;
}

ReprojectionParameters SectionViewServicesImpl::GetReprojectionParameters(CReprojectionView& view)
{
    return {view.GetViewPoint(), view.GetTarget(), view.GetWindowSize(), view.GetDirectionKind()};
}

void SectionViewServicesImpl::SetReprojectionParameters(CReprojectionView& view,
                                                        const ReprojectionParameters& parameters)
{
    view.SetGeometry(parameters.viewPoint, parameters.target, parameters.windowSize, parameters.direction);
}

void SectionViewServicesImpl::SetReprojectionSelection(CReprojectionView& view, const odm::SeriesSubset& selection)
{
    view.SetSelection(selection);
}

std::int32_t SectionViewServicesImpl::GetReprojectionOutputSize(CReprojectionView& view)
{
    return view.GetImageSize();
}

bool SectionViewServicesImpl::IsReprojectionComputed(CReprojectionView& view)
{
    return view.IsValid();
}

void SectionViewServicesImpl::SetReprojectionComputed(CReprojectionView& view)
{
    view.SetValid(true);
}

zolib::Point3 SectionViewServicesImpl::GetReprojectionUpVector(CReprojectionView& view)
{
    return view.GetUpVector();
}

void SectionViewServicesImpl::SetReprojectionUpVector(CReprojectionView& view, const zolib::Point3& up)
{
    view.SetUpVector(up);
}

bool SectionViewServicesImpl::SetReprojectionResult(CReprojectionView& view, const std::vector<std::int32_t>& sums,
                                                    std::int32_t minimum, std::int32_t maximum)
{
    return view.SetProjectionImage(sums, minimum, maximum);
}
}
