// The study a measurement made with the mouse belongs to: the one of the series the view's context
// shows, which a context without a current image (a reformatted view, say) still names; the
// series of the current image when the context names none; nothing made without either.
#include "app/core/CViewContext.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"
#include "tests/measurements/TestMeasurementKind.h"
#include "tests/measurements/editing/EditingScene.h"
#include "tests/measurements/manager/mouse/MouseScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace editstest {

// A view whose context shows what the test gives it.
class ShowingView : public editingtest::StandInView, public CViewContext {
public:
    using StandInView::StandInView;
    utility::intrusive_ptr<odm::Image> GetCurrentImage() override { return currentImage; }
    utility::intrusive_ptr<odm::Series> GetShownObject(bool) override { return shownSeries; }

    utility::intrusive_ptr<odm::Image> currentImage;
    utility::intrusive_ptr<odm::Series> shownSeries;
};

class PressOwner : public mousetest::MouseScene {};

TEST_F(PressOwner, TheNewMeasurementBelongsToTheStudyOfWhatTheContextShows)
{
    auto* showing = MakeStandIn<ShowingView>(frames::ToKind(frames::ViewType::Bitmap));
    ASSERT_NE(showing, nullptr);
    const utility::intrusive_ptr<odm::Series> series = image->GetSeries();
    const auto seriesBase = utility::dynamic_pointer_cast<odm::SeriesBase_C>(series);
    ASSERT_TRUE(seriesBase);
    const auto study = utility::dynamic_pointer_cast<Study_C>(seriesBase->GetStudy());
    ASSERT_TRUE(study);

    struct Case {
        const char* name;
        bool showsSeries;
        bool hasImage;
        std::uint32_t result;
    };
    const Case cases[] = {
        {"a shown series without a current image", true, false, CMeasurementManager::kButtonFinished},
        {"a current image only", false, true, CMeasurementManager::kButtonFinished},
        {"both", true, true, CMeasurementManager::kButtonFinished},
        {"neither", false, false, CMeasurementManager::kButtonNothingDone},
    };
    const mousetest::RegisteredKind probe(frames::PROBE, &mousetest::MakeOneClickKind);
    manager->SetMeasurementType(frames::PROBE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->ClearAllMeasurements();
        showing->shownSeries = c.showsSeries ? series : nullptr;
        showing->currentImage = c.hasImage ? image : nullptr;
        EXPECT_EQ(Driver(showing).Press({200, 200}), c.result);
        const std::vector<CMeasurementManager::MeasurementPtr> stored = Stored();
        if (c.result != CMeasurementManager::kButtonFinished) {
            EXPECT_TRUE(stored.empty());
            continue;
        }
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored.front()->GetOwner(), study);
    }
}

}
