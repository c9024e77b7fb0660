// The main frame brings a structure onto the active view before a structure tool starts, and
// deletes a structure after a question that names it.
#include "app/core/CViewContext.h"
#include "app/state/Global_C.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Rois.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using SeriesBasePtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// An image lies in a contour plane within this (all four coefficients, either orientation); a
// view shows the contours' orientation when the normals agree within the finer one.
constexpr double kStructurePlaneTolerance = 0.01;
constexpr double kStructureNormalTolerance = 1e-4;
// The selections of the series, by the view type they are made for.
constexpr int kImageViewSelection = 11;
constexpr int kSectionViewSelection = 19;
// The embedded area of the manual registration keeps its series.
constexpr int kManualRegistrationArea = 2;

void ShowStructureMessage(CWnd& owner, UINT textId)
{
    const std::wstring text = LoadStringText(textId);
    MessageBoxW(owner.GetSafeHwnd(), text.c_str(), nullptr, MB_OK | MB_ICONINFORMATION);
}

// The first image of the list that lies in the plane, or null.
ImagePtr FindImageInPlane(const utility::intrusive_ptr<odm::ImageList_C>& images, const zolib::Plane& plane)
{
    // A missing list counts as no match, so the caller then treats its first contour plane as one
    // without an image.
    if (!images)
        return nullptr;
    for (const ImagePtr& image : *images) {
        // Null entries and images without plane geometry are passed over; the first match in list
        // order wins.
        const ImagePlaneGeometry* geometry = image ? image->GetPlaneGeometry() : nullptr;
        if (geometry != nullptr && zolib::Plane::IsSamePlane(geometry->GetPlane(), plane, kStructurePlaneTolerance))
            return image;
    }
    return nullptr;
}

// The format with each "%s" in turn replaced by the next argument; an argument's own text is
// never read as a directive.
std::wstring FillStructureQuestion(const std::wstring& format, const std::vector<std::wstring>& arguments)
{
    // With "Delete %s from %s?" and the arguments "A%s" and "B", the first find gives 7, "Delete
    // A%s" is built and the search goes on at 9 in the format, not in the text. The second find
    // gives 15, and the tail from 17 is "?", so the result is "Delete A%s from B?".
    std::wstring text;
    std::size_t from = 0;
    for (const std::wstring& argument : arguments) {
        const std::size_t at = format.find(L"%s", from);
        // Arguments left over when the format has no further "%s" are dropped.
        if (at == std::wstring::npos)
            break;
        text.append(format, from, at - from);
        text += argument;
        from = at + 2;
    }
    // The tail is copied as it stands, so a "%s" beyond the last argument stays visible in the
    // text.
    text.append(format, from, std::wstring::npos);
    return text;
}

}

// Contours decide the road. A structure with geometry and contours needs a view in its contour
// planes: an image view if each plane has an image, else a section view set to the first plane
// without one. Any other structure just needs its series on the view. False tells the caller that
// the view was not brought to the structure.
bool CMainFrame::ShowStructureInActiveView(const utility::intrusive_ptr<IStructure>& structure)
{
    IFrameView* view = GetActiveView();
    if (view == nullptr || !structure)
        return false;
    ViewBaseServices& views = GetViewBaseServices();
    WorkingAreaServices& areas = GetWorkingAreaServices();
    ScreenSegmentServices& segments = GetScreenSegmentServices();
    SectionViewServices& sections = GetSectionViewServices();
    RoiServices& rois = GetRoiServices();

    // Curved-reformation and waveform views take no structure.
    const std::uint32_t type = view->GetViewType();
    if (frames::HasViewTypeBits(type, frames::ViewType::CurvedReformation) ||
        frames::HasViewTypeBits(type, frames::ViewType::Waveform))
        return false;
    IFramePane* pane = view->GetFramePane();
    const utility::intrusive_ptr<odm::Series> images = rois.GetStructureImages(*structure);
    if (!images || pane == nullptr)
        return false;
    const SeriesBasePtr series = utility::downcast<odm::SeriesBase_C>(images);

    CViewContext* context = view->GetViewContext();
    // The same series object must be current and the view must show an image plane; the
    // orientation shortcut, the kept settings and the early success further down all rest on this.
    const bool seriesShown = context != nullptr && context->GetCurrentSeries() == images && view->ShowsImagePlane();
    const utility::intrusive_ptr<odm::ImageList_C> geometric = series->GetGeometricImageList();
    IFrameSegment* segment = view->GetFrameSegment();
    const bool linkedPair = segment != nullptr && segments.IsLinkedPair(*segment);
    IFrameSegmentManager* manager = GetSegmentManager();

    if (rois.HasGeometry(*structure) && rois.HasContours(*structure)) {
        // Stays false when the series is not shown or either plane is unknown. The normals alone
        // are compared, in either direction: (0,0,1) agrees with (0,0,-1), and the position along
        // the normal plays no part.
        bool planeShown = false;
        if (seriesShown) {
            const std::optional<zolib::Plane> viewPlane = view->GetTransformationPlane();
            const std::optional<zolib::Plane> reference = rois.GetReferencePlane(*structure);
            planeShown = viewPlane && reference &&
                         zolib::IsSameOrOppositeDirection(viewPlane->GetNormal(), reference->GetNormal(),
                                                          kStructureNormalTolerance);
        }
        const std::vector<zolib::Plane> planes = rois.GetContourPlanes(*structure);
        ImagePtr lastImage;
        std::optional<zolib::Plane> target;
        // Ends in one of three states. If each plane has an image, lastImage is the one for the
        // last plane. If, say, the second of three planes has none, target is that plane and
        // lastImage is null. With no planes at all, both stay empty.
        for (const zolib::Plane& plane : planes) {
            lastImage = FindImageInPlane(geometric, plane);
            if (!lastImage) {
                target = plane;
                break;
            }
        }
        // Images cover all the contour planes, so no section has to be computed.
        if (!target && lastImage) {
            // The orientation already fits, so the view stays on whatever slice the user has
            // chosen.
            if (planeShown)
                return true;
            if (linkedPair) {
                ShowStructureMessage(*this, IDS_CANNOT_EDIT_ROI_ON_EMBEDDED_MPR);
                return false;
            }
            return pane->ShowImageInView(*view, lastImage);
        }
        // Reached without a target just when the structure gave no contour planes.
        if (!target)
            return false;

        CSectionView* section = sections.AsSectionView(*view);
        if (section != nullptr && planeShown)
            return true;
        // Built before the view is touched, so a failure here leaves the screen as it was.
        const std::shared_ptr<CImageSelection> selection = views.BuildImageSelection(kSectionViewSelection, series);
        if (selection == nullptr)
            return false;
        if (section == nullptr) {
            // A new section view keeps the look the view gave this series.
            std::optional<ImageData::ViewSettings> settings;
            // Settings are taken over just for the series they belong to; for another series a
            // null pointer is passed on. The view writes after its segment, so its value stands
            // where both fill the same field.
            if (seriesShown) {
                settings.emplace();
                if (segment != nullptr)
                    segments.GetViewSettings(*segment, *settings, *view, false);
                view->CopyViewSettingsTo(*settings);
            }
            // From here on the work is done on the view returned, and the replaced one is not used
            // again.
            IFrameView* made =
                sections.ReplaceWithSectionView(*view, selection, series, settings ? &*settings : nullptr, 1);
            CSectionView* madeSection = made != nullptr ? sections.AsSectionView(*made) : nullptr;
            if (madeSection == nullptr)
                return false;
            // The plane comes before the redraw, so that the first full rendering already shows
            // the contour plane.
            sections.SetPlane(*madeSection, *target, true);
            made->MarkForFullRender();
            made->RedrawView();
            return true;
        }

        // The steps below work on sectionView, section and segment, which must name the same view;
        // the transversal case therefore replaces all three.
        IFrameView* sectionView = view;
        if (frames::HasViewTypeBits(type, frames::ViewType::CprTransversal)) {
            // A transversal view of a curved reformation: its area's first section view takes
            // the plane, once it is the view the user works in.
            sectionView = areas.GetCurvedMPRFirstSectionView(*view);
            section = sectionView != nullptr ? sections.AsSectionView(*sectionView) : nullptr;
            if (section == nullptr)
                return false;
            sectionView->Select();
            if (IFramePane* firstPane = sectionView->GetFramePane()) {
                if (IFrameWorkingArea* area = firstPane->GetFrameWorkingArea(); area != nullptr)
                    area->RestoreMaximizedPane();
            }
            // Checks that the selection took effect. If another view is still the selected one,
            // the method gives up before any series or plane is changed.
            IFramePane* activePane = GetActivePane();
            if (activePane == nullptr || activePane->GetSelectedCellView() != sectionView)
                return false;
            // linkedPair was worked out for the original view's segment, so the question is asked
            // again below for this one.
            segment = sectionView->GetFrameSegment();
        }
        // The series is exchanged just when the section shows another one. A linked pair takes the
        // selection as a whole segment, a single view by itself, and an area of the manual
        // registration refuses it.
        if (!sections.ShowsSeries(*section, series)) {
            if (segment != nullptr && segments.IsLinkedPair(*segment)) {
                if (areas.GetEmbeddedKind(*sectionView) == kManualRegistrationArea) {
                    ShowStructureMessage(*this, IDS_CANNOT_CHANGE_SERIES_IN_MANUAL_REG);
                    return false;
                }
                if (manager != nullptr)
                    segments.ShowSelectionInSegment(*manager, *segment, *selection);
            } else if (manager != nullptr) {
                segments.ShowSelectionInView(*manager, *sectionView, *selection, 0);
            }
        }
        // Comes after a possible change of series, so that the plane is applied to the series now
        // on the view.
        sections.SetPlane(*section, *target, true);
        return true;
    }

    // No contours yet: the whole series goes onto the view.
    if (seriesShown)
        return true;
    // May be null; both the linked pair and the single view test it before use.
    const std::shared_ptr<CImageSelection> selection = views.BuildImageSelection(kImageViewSelection, series);
    if (linkedPair) {
        if (areas.GetEmbeddedKind(*view) == kManualRegistrationArea) {
            ShowStructureMessage(*this, IDS_CANNOT_CHANGE_SERIES_IN_MANUAL_REG);
            return false;
        }
        if (manager != nullptr && selection != nullptr)
            segments.ShowSelectionInSegment(*manager, *segment, *selection);
        return true;
    }
    // The image list is shown if a volume can be built from the selection and there is at least
    // one image with geometry.
    if (selection != nullptr && views.CanBuildVolumeFromSelection(kImageViewSelection, *selection) && geometric &&
        !geometric->empty())
        return pane->ShowImageListInView(*view, geometric);
    // The series cannot be shown this way: the pane's selected cell, if there is one, is emptied
    // and the caller is told of the failure.
    if (const int cell = pane->GetSelectedCell(); cell >= 0)
        pane->ClearView(cell);
    return false;
}

// Finds the study that holds the structure, builds a question as detailed as the open studies
// require, and removes the structure after a Yes. Without a structure, an application state or a
// study it returns without asking.
void CMainFrame::DeleteStructureWithConfirmation(const utility::intrusive_ptr<IStructure>& structure)
{
    if (!structure)
        return;
    Global_C* state = Global_C::Existing();
    if (state == nullptr)
        return;
    RoiServices& rois = GetRoiServices();
    const auto studies = state->GetOpenStudies().GetStudies();

    StudyPtr study = rois.GetStructureStudy(*structure);
    std::size_t studiesWithStructures = 0;
    // Runs through all the studies even when the owner is already known, because the count decides
    // whether the question names the study.
    for (const StudyPtr& open : *studies) {
        if (!open)
            continue;
        const IStructuresContainer::StructureList held = open->GetStructures().GetAll();
        if (held.begin() != held.end())
            ++studiesWithStructures;
        // Fallback when the structure's own study is unknown: the first open study whose list
        // holds this very object becomes the owner.
        if (!study && std::find(held.begin(), held.end(), structure) != held.end())
            study = open;
    }
    if (!study)
        return;

    const utility::intrusive_ptr<odm::Series> images = rois.GetStructureImages(*structure);
    // The order must follow the placeholders of the chosen text: structure name, then series if
    // there are images, then study.
    std::vector<std::wstring> inserts{structure->GetName()};
    if (images)
        inserts.push_back(utility::downcast<odm::SeriesBase_C>(images)->GetListText(false));
    UINT textId = images ? IDS_DELETE_ROI_X_FROM_SERIES_Y : IDS_DELETE_ROI_X;
    // One study with structures leaves no doubt which is meant; from two on, the study is named
    // too. With images and two such studies the text takes three inserts, without images two, so
    // text and inserts have to be changed together.
    if (studiesWithStructures >= 2) {
        textId = images ? IDS_DELETE_ROI_X_FROM_SERIES_Y_FROM_STUDY_Z : IDS_DELETE_ROI_X_FROM_STUDY_Z;
        inserts.push_back(Study_C::FormatPatientDateTime(study.get(), L" (", L"  ", L")"));
    }
    const std::wstring question = FillStructureQuestion(LoadStringText(textId), inserts);
    // Closing the question in any way other than Yes keeps the structure.
    if (MessageBoxW(GetSafeHwnd(), question.c_str(), nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    rois.RemoveStructure(*structure, *study);
}
