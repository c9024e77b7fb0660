// Filling the main frame's applied layout with the open series: the application's main frame on
// the headless host with the workspace's real services. The studies open before the main frame is
// loaded: the import's new-image event is sent to the main frame's thread, which waits for the
// import without handling messages.
#include "objectmodel/SeriesBase_C.h"
#include "studies/CDICOMServices.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "tests/studies/ImportTestSupport.h"
#include "tests/workspace/layouts/MainFrameScene.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/layouts/CLayoutInfoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using FillSceneSeries = utility::intrusive_ptr<odm::SeriesBase_C>;

class FillLayoutScene : public layoutscene::MainFrameScene {
protected:
    ~FillLayoutScene() override { OpenStudies().RemoveAllStudies(); }

    // The panes of the main working area in layout order.
    std::vector<CMultipleViewPane*> MainPanes() const
    {
        std::vector<CMultipleViewPane*> panes;
        if (CWorkingAreaWnd* area = MainWorkingArea())
            area->GetPanesInLayoutOrder(panes);
        return panes;
    }

    // The pydicom files (paths under its test folder) stored and opened as one study; its first
    // series, or null.
    FillSceneSeries OpenSample(const std::vector<std::string>& names)
    {
        m_import.guard.state->localStudies = m_import.store.GetStore();
        std::vector<std::string> uids;
        std::string studyUid;
        for (const std::string& name : names) {
            const auto object = m_import.raw.Add(std::string(QV_PYDICOM_TEST_FILES) + "/" + name);
            EXPECT_TRUE(object) << name;
            if (!object)
                return nullptr;
            uids.push_back(object->GetSOPInstanceUID());
            studyUid = object->GetStudyInstanceUID();
        }
        CDICOMServices services(nullptr, nullptr);
        services.LoadStudyObjects(studyUid, uids, nullptr);
        const auto study = OpenStudies().FindStudy(studyUid);
        if (!study)
            return nullptr;
        for (const auto& series : study->GetSeriesDict().GetSeriesList(false))
            return series;
        return nullptr;
    }
    FillSceneSeries OpenCtSmall() { return OpenSample({"CT_small.dcm"}); }

private:
    struct ImportState {
        importtest::CleanImportState clean;
        studytest::GlobalStateGuard guard;
        qvtest::SourceBudgets budgets;
        studytest::SampleStore store;
        qvtest::TemporaryStore& raw = store.Raw();
    };
    ImportState m_import;
};

TEST_F(FillLayoutScene, NoOpenStudyAnswersTrueAndShowsNothing)
{
    ASSERT_NE(LoadMainFrame(), nullptr);
    const std::vector<CMultipleViewPane*> panes = MainPanes();
    ASSERT_FALSE(panes.empty());
    EXPECT_TRUE(CLayoutInfoManager::FillLayoutWithSeries());
    for (CMultipleViewPane* pane : panes) {
        const CSegment* segment = pane->GetSegment();
        EXPECT_TRUE(segment == nullptr || !segment->GetSeries());
    }
}

// The main frame's cells hold stand-in views until the image views exist: they take the object
// but keep no series in the segment, so the fill goes through the main frame's areas and panes to
// the cell's view and answers true, and the cell keeps a view.
TEST_F(FillLayoutScene, AnOpenSeriesGoesThroughTheMainFrameToTheFirstCell)
{
    const FillSceneSeries ct = OpenCtSmall();
    ASSERT_TRUE(ct);
    ASSERT_NE(LoadMainFrame(), nullptr);
    const std::vector<CMultipleViewPane*> panes = MainPanes();
    ASSERT_FALSE(panes.empty());
    ASSERT_NE(panes.front()->GetSegment(), nullptr);
    ASSERT_NE(panes.front()->GetView(0), nullptr);
    EXPECT_TRUE(CLayoutInfoManager::FillLayoutWithSeries());
    EXPECT_NE(panes.front()->GetView(0), nullptr);
    EXPECT_EQ(MainPanes(), panes);
}

}
