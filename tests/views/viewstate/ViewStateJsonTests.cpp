// The "viewState" member of a view's description: the members every view writes, the shown and
// source series with the current image of a view of series objects, the load state with its
// progress and pending placeholders, and a fresh member on every query. Series are pydicom's
// CT_small and MR_small and a stack written with DCMTK, imported into the study model.
#include "objectmodel/SeriesBase_C.h"
#include "tests/views/bitmap/BitmapViewStandIn.h"
#include "tests/views/imageview/ImageViewScene.h"
#include "tests/views/selection/SelectionScene.h"
#include "tests/views/viewstate/ViewStateScene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace viewstatetest {
namespace {

class ViewStateJson : public selectiontest::SelectionScene {};

// The image of the series filed first.
ImagePtr FirstImageOf(const selectiontest::SeriesPtr& series)
{
    return series ? series->GetFirstImage() : nullptr;
}

TEST_F(ViewStateJson, EveryViewKindWritesItsKindNameAndPinStateBesideItsDisplaySwitches)
{
    struct Kind {
        const char* name;
        std::function<std::unique_ptr<CBaseView>()> make;
        const char* viewType;
        bool writesFrame; // the image view's own members come first
    };
    const Kind kinds[] = {
        {"base view", [] { return std::make_unique<viewstest::BaseViewStandIn>(); }, "Empty view", false},
        {"bitmap view", [] { return std::make_unique<bitmapviewtest::BitmapViewStandIn>(); }, "Empty view", false},
        {"image view", [] { return std::make_unique<imageviewtest::ImageViewUnderTest>(); }, "Image view", true},
    };
    struct Pin {
        std::int32_t state;
        const char* word;
    };
    const Pin pins[] = {{0, "NO"}, {1, "MANUAL"}, {2, "AUTO"}, {3, ""}, {-1, ""}};
    for (const Kind& kind : kinds) {
        for (const Pin& pin : pins) {
            SCOPED_TRACE(std::string(kind.name) + " pinned " + std::to_string(pin.state));
            const std::unique_ptr<CBaseView> view = kind.make();
            view->SetPinState(static_cast<PinState>(pin.state), nullptr);
            const Json::Value state = ViewStateOf(*view);
            EXPECT_EQ(state["viewType"].asString(), kind.viewType);
            EXPECT_EQ(state["viewPinned"].asString(), pin.word);
            // Outside a pane no view is selected; nothing shows an image, so no switch is on
            // but the stored overlay switch (shown by default).
            EXPECT_EQ(state["viewSelected"], false);
            EXPECT_EQ(state["viewIsShutterVisible"], view->GetShuttersVisible());
            EXPECT_EQ(state["viewIsCurveVisible"], view->GetCurvesVisible());
            EXPECT_TRUE(state["viewIsOverlayVisible"].isBool());
            EXPECT_EQ(state["viewIsPointSelectionVisible"], false);
            EXPECT_EQ(state["loading"]["status"].asString(), "VOID");
            EXPECT_EQ(state.isMember("selectedFrame"), kind.writesFrame);
            EXPECT_EQ(state.isMember("IsMIPinView"), kind.writesFrame);
            // Nothing shown, so no context even for the image view.
            EXPECT_FALSE(state.isMember("viewContext"));
        }
    }
}

TEST_F(ViewStateJson, AViewShowingAnImageOfItsSourceSeriesNamesBothSeriesAndTheirStudies)
{
    const selectiontest::SeriesPtr ctSmall = ImportPydicomFile("CT_small.dcm");
    const selectiontest::SeriesPtr mrSmall = ImportPydicomFile("MR_small.dcm");
    ASSERT_TRUE(ctSmall && mrSmall);
    ContextView view;
    view.shown = mrSmall;
    view.source = ctSmall;
    view.current = FirstImageOf(ctSmall);
    ASSERT_TRUE(view.current);
    const Json::Value context = ViewStateOf(view)["viewContext"];
    // The UIDs pydicom's files carry.
    EXPECT_EQ(context["SOPInstanceUID"].asString(), "1.3.6.1.4.1.5962.1.1.1.1.1.20040119072730.12322");
    EXPECT_EQ(context["SeriesInstanceUID"].asString(), mrSmall->GetSeriesUID());
    EXPECT_EQ(context["StudyInstanceUID"].asString(), mrSmall->GetStudyInstanceUID());
    EXPECT_EQ(context["SourceSeriesInstanceUID"].asString(), "1.3.6.1.4.1.5962.1.3.1.1.20040119072730.12322");
    EXPECT_EQ(context["SourceStudyInstanceUID"].asString(), "1.3.6.1.4.1.5962.1.2.1.20040119072730.12322");
    EXPECT_NE(context["SourceStudyInstanceUID"], context["StudyInstanceUID"]);

    // The same series shown and reached: no source members.
    view.shown = ctSmall;
    const Json::Value same = ViewStateOf(view)["viewContext"];
    EXPECT_EQ(same["SeriesInstanceUID"].asString(), ctSmall->GetSeriesUID());
    EXPECT_FALSE(same.isMember("SourceSeriesInstanceUID"));
    EXPECT_FALSE(same.isMember("SourceStudyInstanceUID"));
}

TEST_F(ViewStateJson, TheFrameKindIsNeverWrittenWithoutTheFrameNumber)
{
    const selectiontest::SeriesPtr series = ImportPydicomFile("CT_small.dcm");
    const ImagePtr image = FirstImageOf(series);
    ASSERT_TRUE(image);
    const odm::ImageInstanceKey filed = image->GetInstanceKey();
    struct Case {
        std::int32_t frame;
        std::int32_t kind;
        bool frameId;
        const char* frameType; // null: absent
    };
    const Case cases[] = {
        {-1, 1, false, nullptr}, // a whole object: neither, whatever its kind
        {-1, 3, false, nullptr}, {0, 1, true, "OBJECT"}, {4, 2, true, "SOURCE"},
        {7, 3, true, "CONCAT"},  {2, 0, true, nullptr}, // a kind clients are not told of
        {2, 9, true, nullptr},
    };
    ContextView view;
    view.current = image;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame) + " kind " + std::to_string(c.kind));
        image->SetInstanceKey({filed.uid, c.frame, c.kind});
        const Json::Value context = ViewStateOf(view)["viewContext"];
        EXPECT_EQ(context["SOPInstanceUID"].asString(), filed.uid);
        ASSERT_EQ(context.isMember("FrameID"), c.frameId);
        if (c.frameId) {
            EXPECT_EQ(context["FrameID"].asInt(), c.frame);
        }
        ASSERT_EQ(context.isMember("FrameType"), c.frameType != nullptr);
        if (c.frameType != nullptr) {
            EXPECT_EQ(context["FrameType"].asString(), c.frameType);
        }
        // Neither series is named: the view shows none.
        EXPECT_FALSE(context.isMember("SeriesInstanceUID"));
    }
    image->SetInstanceKey(filed);
}

TEST_F(ViewStateJson, TheProgressCountsComeOnlyWithTheNotLoadedStatus)
{
    struct Case {
        const char* name;
        Status status;
        bool waitsForPlaceholder;
        const char* word;
    };
    const Case cases[] = {
        {"nothing to load", Status::Void, false, "VOID"},
        {"loaded", Status::Loaded, false, "LOADED"},
        {"failed", Status::Failed, false, "FAILED"},
        {"loading", Status::NotLoaded, false, "NOT-LOADED"},
        // A view waiting for a placeholder's image counts as loading whatever its queue says.
        {"waiting for a placeholder", Status::Loaded, true, "NOT-LOADED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContextView view;
        view.UseQueue(c.status, {3, 8});
        if (c.waitsForPlaceholder)
            view.SetPendingPlaceholder(Placeholder("1.2.3.4.5"), true);
        const Json::Value loading = ViewStateOf(view)["loading"];
        EXPECT_EQ(loading["status"].asString(), c.word);
        const bool counted = std::string(c.word) == "NOT-LOADED";
        EXPECT_EQ(loading.isMember("progressPos"), counted);
        EXPECT_EQ(loading.isMember("progressMax"), counted);
        if (counted) {
            EXPECT_EQ(loading["progressPos"].asUInt64(), 3u);
            EXPECT_EQ(loading["progressMax"].asUInt64(), 8u);
        }
        EXPECT_EQ(loading.isMember("virtuals"), c.waitsForPlaceholder);
    }
}

TEST_F(ViewStateJson, PendingPlaceholderRequestsAreListedWithTheirStates)
{
    const selectiontest::SeriesPtr owner = ImportPydicomFile("MR_small.dcm");
    ASSERT_TRUE(owner);
    ContextView view;
    view.UseQueue(Status::Loaded);
    const auto placeholder = Placeholder("1.2.3.4.6");
    // A placeholder request the view does not wait for does not change the status.
    view.SetPendingPlaceholder(placeholder, false);
    view.SetPendingOwner(owner, Placeholder("1.2.3.4.7"));
    Json::Value loading = ViewStateOf(view)["loading"];
    EXPECT_EQ(loading["status"].asString(), "LOADED");
    EXPECT_EQ(loading["virtuals"]["image"]["status"].asString(), "NOT-LOADED");
    EXPECT_EQ(loading["virtuals"]["image"]["sopInstanceUID"].asString(), "1.2.3.4.6");
    // The imported series holds no placeholders.
    EXPECT_EQ(loading["virtuals"]["owner"]["status"].asString(), "LOADED");
    EXPECT_EQ(loading["virtuals"]["owner"]["seriesInstanceUID"].asString(), owner->GetSeriesUID());
    EXPECT_EQ(loading["virtuals"]["owner"]["sopInstanceUID"].asString(), "1.2.3.4.7");

    // Resolved, the placeholder reads loaded.
    placeholder->SetReplacementImage(FirstImageOf(owner));
    loading = ViewStateOf(view)["loading"];
    EXPECT_EQ(loading["virtuals"]["image"]["status"].asString(), "LOADED");

    // An owner series still waiting for one of its objects reads not loaded.
    owner->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(
        new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.4", "1.2.3.4.9", 2, owner, nullptr, nullptr)));
    ASSERT_TRUE(owner->HasVirtualImages());
    loading = ViewStateOf(view)["loading"];
    EXPECT_EQ(loading["virtuals"]["owner"]["status"].asString(), "NOT-LOADED");
}

TEST_F(ViewStateJson, ASecondQueryKeepsNothingOfTheFirst)
{
    const selectiontest::SeriesPtr ctSmall = ImportPydicomFile("CT_small.dcm");
    const selectiontest::SeriesPtr mrSmall = ImportPydicomFile("MR_small.dcm");
    ASSERT_TRUE(ctSmall && mrSmall);
    ContextView view;
    view.shown = mrSmall;
    view.source = ctSmall;
    view.current = FirstImageOf(ctSmall);
    view.UseQueue(Status::NotLoaded, {1, 2});
    view.SetPendingPlaceholder(Placeholder("1.2.3.4.8"), true);
    const Json::Value first = ViewStateOf(view);
    ASSERT_TRUE(first.isMember("viewContext"));
    ASSERT_TRUE(first["loading"].isMember("progressPos"));
    ASSERT_TRUE(first["loading"].isMember("virtuals"));

    // The view shows nothing any more and has loaded everything.
    view.shown = nullptr;
    view.source = nullptr;
    view.current = nullptr;
    view.DropPendingRequests();
    view.UseQueue(Status::Loaded);
    const Json::Value document = Describe(view);
    const Json::Value second = document["viewState"];
    EXPECT_FALSE(second.isMember("viewContext"));
    EXPECT_EQ(second["loading"]["status"].asString(), "LOADED");
    EXPECT_FALSE(second["loading"].isMember("progressPos"));
    EXPECT_FALSE(second["loading"].isMember("virtuals"));
    // The document holds the rebuilt state and nothing else the query added.
    EXPECT_EQ(document.getMemberNames(), std::vector<std::string>{"viewState"});

    // Only the source series gone: its members go with it.
    view.shown = mrSmall;
    view.source = ctSmall;
    EXPECT_TRUE(ViewStateOf(view)["viewContext"].isMember("SourceSeriesInstanceUID"));
    view.source = nullptr;
    const Json::Value third = ViewStateOf(view)["viewContext"];
    EXPECT_FALSE(third.isMember("SourceSeriesInstanceUID"));
    EXPECT_FALSE(third.isMember("SourceStudyInstanceUID"));
    EXPECT_EQ(third["SeriesInstanceUID"].asString(), mrSmall->GetSeriesUID());
}

}
}
