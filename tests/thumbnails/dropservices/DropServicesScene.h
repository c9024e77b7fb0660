#pragma once
// The grid input scene with the thumbnails' own drop services answering: what a grid click or a
// drop asks of the frames is shown by the real pane, its frame's segment manager and the real
// image view. The key objects' and the screen segments' registered answers make the image sets
// of key object selections; only the embedded working areas are the test's, which names the kind
// of area the views lie in and the view that closing it selects.
#include "tests/thumbnails/gridinput/GridInputScene.h"

#include "frames/neighbours/PresentationStates.h"
#include "frames/neighbours/ScreenSegments.h"
#include "objectmodel/SeriesBase_C.h"
#include "presentation/keyobjects/KeyObjectFrameServices.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "presentation/keyobjects/PresentationScreenSegmentServices.h"
#include "thumbnails/DropServices.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/IObjectSelectionImageSet.h"
#include "workspace/segments/ISegmentImageView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dropservicestest {

// The answers the frame's segment manager and the key object sets are made with; they outlive
// the frame, which lets its manager go through them.
struct KeyObjectSegmentAnswers {
    KeyObjectSegmentAnswers()
    {
        SetScreenSegmentServices(std::make_unique<presentation::PresentationScreenSegmentServices>());
        SetPresentationStateServices(std::make_unique<kos::KeyObjectFrameServices>());
    }
    ~KeyObjectSegmentAnswers()
    {
        SetPresentationStateServices(nullptr);
        SetScreenSegmentServices(nullptr);
    }
    KeyObjectSegmentAnswers(const KeyObjectSegmentAnswers&) = delete;
    KeyObjectSegmentAnswers& operator=(const KeyObjectSegmentAnswers&) = delete;
};

// The thumbnails' answers with the embedded working areas of the test.
class AreasOfTheTest final : public thumbnails::DropServices {
public:
    std::int32_t GetEmbeddedAreaKindOfView(const ISegmentView& view) override { return &view == inArea ? areaKind : 0; }
    ISegmentView* CloseOwnerEmbeddedArea(CMultipleViewPane&) override
    {
        ++closes;
        inArea = nullptr;
        return closeGives;
    }

    const ISegmentView* inArea = nullptr;
    std::int32_t areaKind = 0;
    ISegmentView* closeGives = nullptr;
    int closes = 0;
};

class DropServicesScene : private KeyObjectSegmentAnswers, public gridinputtest::GridInputScene {
protected:
    DropServicesScene()
    {
        // The segment lays out its views by the pane it is bound to, as the manager binds them.
        if (pane != nullptr) {
            segment->SetPanes({pane});
            view = dynamic_cast<CBaseView*>(pane->GetView(0));
        }
        frame.active = view;
    }
    ~DropServicesScene() override
    {
        if (pane != nullptr)
            segment->RemovePane(pane, false);
        if (selection)
            selection->UnlinkAll();
    }

    // The image the view shows; null for no view or no image view.
    static itemstest::ImagePtr ShownIn(ISegmentView* shown)
    {
        const auto* imageView = dynamic_cast<const ISegmentImageView*>(shown);
        return imageView != nullptr ? imageView->GetCurrentImage() : nullptr;
    }
    itemstest::ImagePtr Shown() const { return ShownIn(view); }
    // The view shows the image before what a case drops or clicks.
    void ShowBefore(const itemstest::ImagePtr& image)
    {
        ASSERT_TRUE(pane->ShowObjectInView(view, image, 0, false, true));
        ASSERT_EQ(Shown(), image);
    }

    // A key object selection of the scene's images at `indices`, linked to the study.
    utility::intrusive_ptr<kos::KeyObjectSelection> SelectImages(const std::vector<std::size_t>& indices)
    {
        selection = new kos::KeyObjectSelection();
        kos::KeyObjectSelection::Contents contents;
        for (const std::size_t index : indices) {
            kos::KeyObjectSelection::Reference reference;
            reference.studyUid = study->GetStudyInstanceUID();
            reference.seriesUid = series->GetUIDKey().GetUID();
            reference.sopInstanceUid = images[index]->GetSopInstanceKey().uid;
            reference.valueType = "IMAGE";
            contents.references.emplace(kos::KeyObjectSelection::KeyOf(reference), reference);
        }
        selection->StoreContents(std::move(contents));
        EXPECT_TRUE(selection->LinkStudies({study}));
        return selection;
    }
    // The images of the key object set the view's segment shows; empty when it shows none of
    // `selection`.
    std::vector<itemstest::ImagePtr> ShownSelectionImages() const
    {
        CSegment* shown = view != nullptr ? view->GetSegment() : nullptr;
        IObjectSelectionImageSet* set = shown != nullptr ? shown->GetObjectSelectionImageSet() : nullptr;
        std::vector<itemstest::ImagePtr> entries;
        if (set == nullptr || set->GetObjectSelection() != selection.get())
            return entries;
        shown->GetCurrentImageSetConst().GetImages(entries);
        return entries;
    }

    AreasOfTheTest services;
    app::ServiceOverride<workspace::ThumbnailDropServices> servicesInUse =
        workspace::OverrideThumbnailDropServices(services);
    utility::intrusive_ptr<kos::KeyObjectSelection> selection;
};

}
