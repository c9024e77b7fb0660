// Section views made for a pane cell, and made in place of another view.
#include "mpr/views/CSectionView.h"

#include "imagedata/ViewSettings.h"
#include "mpr/sections/SectionOrientation.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Volume_C.h"
#include "platform/mfc/core/CRect.h"
#include "views/base/ViewSelection.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"

#include <memory>
#include <new>
#include <utility>

CSectionView* CreateSectionView(CMultipleViewPane* pane, const odm::SeriesSubset& selection, std::int32_t kind,
                                utility::intrusive_ptr<odm::Image> referenceImage)
{
    if (pane == nullptr || pane->GetSafeHwnd() == nullptr || !selection.series ||
        !views::CanShowSelectionInViewMode(CSectionView::kSectionViewMode, selection))
        return nullptr;
    std::unique_ptr<CSectionView> view(new (std::nothrow) CSectionView(nullptr, kind, std::move(referenceImage)));
    if (!view)
        return nullptr;
    view->SetPane(pane);
    if (!view->Create(nullptr, L"", CSectionView::kSectionViewStyle, CRect(0, 0, 0, 0), pane,
                      CSectionView::kSectionViewControlId)) {
        if (::IsWindow(view->GetSafeHwnd()) != FALSE)
            view->DestroyWindow();
        return nullptr;
    }
    // From here on the window owns the view: it goes when the pane destroys the window.
    view->SetDeletedWithWindow();
    CSectionView* made = view.release();
    const odm::SeriesSubset copy = selection;
    if (!made->ShowSelection(copy, true)) {
        made->DestroyWindow();
        return nullptr;
    }
    return made;
}

CSectionView* ReplaceWithSectionView(CBaseView* view, const odm::SeriesSubset& selection,
                                     const ImageData::ViewSettings* settings,
                                     const ImageData::WindowLevelPreset* preset, std::int32_t orientation,
                                     std::int32_t kind, std::uint32_t segmentFlags,
                                     utility::intrusive_ptr<odm::Image> referenceImage)
{
    auto* pane = view != nullptr ? dynamic_cast<CMultipleViewPane*>(view->GetParent()) : nullptr;
    if (pane == nullptr)
        return nullptr;
    zolib::Point3 centre;
    if (selection.series) {
        const utility::intrusive_ptr<odm::Volume_C> volume = selection.series->GetVolumeAt(selection.key);
        if (volume && volume->HasBounds())
            centre = volume->GetCenter();
    }
    const zolib::Plane plane = mpr::MakeStandardSectionPlane(orientation, centre);
    CSectionView* made = CreateSectionView(pane, selection, kind, std::move(referenceImage));
    if (made == nullptr)
        return nullptr;
    for (CSegment* segment : {made->GetSegment(), view->GetSegment()})
        if (segment != nullptr)
            segment->SetLinkFlags(static_cast<std::int32_t>(segmentFlags));
    // A view that cannot take the old view's cell is no use: it would stay a stray child.
    const std::int32_t cell = pane->FindView(view);
    if (cell < 0 || !pane->ReplaceView(cell, made, true, true)) {
        made->DestroyWindow();
        return nullptr;
    }
    // Made outside the cells, the view left the pane's segment as it was; its own segment takes the
    // selection it shows. One still loading puts it there when its object is in.
    if (CSegment* segment = made->GetSegment();
        segment != nullptr && segment->HasView(made) && made->GetShownSelection().series && !made->IsWaitingForData())
        segment->SetImageSelection(made->GetShownSelection(), false, made->GetReferenceImage(),
                                   segment->GetViewPosition(made), nullptr, true, 0, -1.0, false);
    made->SetPlaneWithDirections(plane, false);
    ImageData::ViewSettings fresh;
    if (settings != nullptr)
        fresh = *settings;
    made->GetDataProperties().ResetProcessing();
    if (CSegment* segment = made->GetSegment()) {
        // Through the segment, which keeps them: its next update would undo the view's own.
        segment->ApplyViewSettings(fresh, true, true, nullptr, nullptr);
        if (preset != nullptr && preset->kind != ImageData::WindowLevelPreset::kKindNone)
            segment->SetWindowLevelPreset(*preset);
    }
    return made;
}
