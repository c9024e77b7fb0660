#pragma once
// The curved reformation's path tools in an axial section view of the CT fixture, over a current
// CPR of five control points on a horizontal line through the view: the scene the path tools' and
// the cursors' tests share.
#include "settings/GeneralSwitchSettings.h"
#include "tests/mpr/views/RegisteredSectionScene.h"
#include "tests/mpr/views/SectionViewToolsScene.h"
#include "views/neighbours/Structures.h"
#include "workspace/embedded/COrthogonaler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mprtest {

using Calls = std::vector<std::string>;

// The bitmap view's own Delete asks whether a contour's handle editor is active: a key that
// reaches the bitmap view shows here.
class KeyWitness final : public views::StructureStandIn {
public:
    bool IsContourHandleEditorActive() override
    {
        ++asked;
        return false;
    }
    int asked = 0;
};

// An orthogonal group that records where it was centred.
class RecordingGroup final : public COrthogonaler {
public:
    void MoveCentre(const zolib::Point3& point) override { centres.push_back(point); }
    std::vector<zolib::Point3> centres;
};

class SectionViewCprTools : public SectionViewToolsScene<RegisteredSectionScene> {
protected:
    void SetUp() override
    {
        SectionViewToolsScene::SetUp();
        if (HasFatalFailure())
            return;
        series = ImportCtVolume();
        ASSERT_TRUE(series);
        view = LinkableInCell(odm::SeriesSubset(series));
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetGraph(true), nullptr);
        view->SetZoom(1.0);
        // The views of a curved-MPR working area are its A, B and C views.
        view->SetSectionKind(1);
        CRect client;
        view->GetClientRect(&client);
        middle = client.CenterPoint();
        for (int i = 0; i < 5; ++i) {
            pathPixels.push_back(POINT{middle.x - 100 + 50 * i, middle.y});
            cpr.points.push_back(PatientAt(pathPixels.back()));
        }
    }
    void TearDown() override
    {
        Tool(0);
        if (view != nullptr)
            view->SetOrthogonaler(nullptr);
        Settings::SetCPRCenterOrthogonalMPRs(false);
        SectionViewToolsScene::TearDown();
    }

    INT_PTR KeyPress(UINT key) { return view->OnKeyPressed(key, 0); }

    importtest::SeriesPtr series;
    POINT middle{0, 0};
    std::vector<POINT> pathPixels;
    KeyWitness witness;
    app::ServiceOverride<views::StructureServices> witnessOverride = views::OverrideStructureServices(witness);
};

constexpr INT_PTR kHandled = 0;

}
