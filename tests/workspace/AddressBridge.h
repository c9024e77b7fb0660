#pragma once
// The frames' side of the segment views for tests without the view folders: each view stands in
// for its frame view with its own address (the measurements and section-line records only compare
// it), and the measurements record which views they were told about.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "objectmodel/Image.h"
#include "tests/workspace/StandInValueRatio.h"
#include "workspace/segments/ISegmentView.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace workspacetest {

class AddressBridgeServices : public workspacetest::WorkspaceNeighbours {
public:
    IValueRatio& GetThreadValueRatio() override { return ratio; }
    CBaseView* AsBaseView(ISegmentView& view) override { return reinterpret_cast<CBaseView*>(&view); }
    StandInValueRatio ratio{true};
};

// The address a view stands in with.
inline const CBaseView* AsBridgedView(ISegmentView& view)
{
    return reinterpret_cast<const CBaseView*>(&view);
}

// The views the linked measurements and the density profiles were told about, and each view
// with the image it was told to show.
class RecordingMeasurements : public state::Measurements {
public:
    void StartHandlers() override {}
    void ClearAll() override {}
    void ClearStudy(const std::string&, bool) override {}
    void ClearSeries(const odm::Series*) override {}
    void ForEachLinkedMeasurement(CBaseView* view) override { told.push_back(view); }
    void UpdateDensityProfiles(CBaseView* view) override { profiles.push_back(view); }
    void OnViewImageChanged(CBaseView* view, const utility::intrusive_ptr<odm::Image>& image) override
    {
        images.emplace_back(view, image);
    }
    static inline std::vector<const CBaseView*> told;
    static inline std::vector<const CBaseView*> profiles;
    static inline std::vector<std::pair<const CBaseView*, utility::intrusive_ptr<odm::Image>>> images;
};

// While it lives, the program state holds the recording measurements (lists emptied), or the
// measurements the maker makes, and the views are bridged by address.
class BridgedMeasurements {
public:
    BridgedMeasurements() : BridgedMeasurements([] { return std::make_unique<RecordingMeasurements>(); })
    {
        RecordingMeasurements::told.clear();
        RecordingMeasurements::profiles.clear();
        RecordingMeasurements::images.clear();
    }
    explicit BridgedMeasurements(state::MemberMaker<state::Measurements>::Function maker)
    {
        state::MemberMaker<state::Measurements>::Register(std::move(maker));
        workspacetest::UseWorkspaceNeighbours(std::make_shared<AddressBridgeServices>());
        Global_C::Destroy();
        Global_C::Instance();
    }
    ~BridgedMeasurements()
    {
        workspacetest::UseWorkspaceNeighbours(nullptr);
        Global_C::Destroy();
        state::MemberMaker<state::Measurements>::Register(nullptr);
    }
    BridgedMeasurements(const BridgedMeasurements&) = delete;
    BridgedMeasurements& operator=(const BridgedMeasurements&) = delete;
};

}
