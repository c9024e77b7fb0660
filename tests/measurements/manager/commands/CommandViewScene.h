#pragma once
// The scene of the commands that act on a view: the editing scene's mapped image view showing
// pydicom's CT_small, a manager of its own, the notifications it sends and lines of the test kind
// on CT_small's only frame.
#include "measurements/manager/CMeasurementManager.h"
#include "tests/measurements/editing/EditingScene.h"
#include "tests/measurements/manager/ManagerNotifications.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace commandstest {

using managertest::Codes;
using Line = utility::intrusive_ptr<measurementtest::TestMeasurementKind>;

class CommandViewScene : public editingtest::EditingScene {
protected:
    void SetUp() override
    {
        EditingScene::SetUp();
        if (view != nullptr)
            key = CMeasurementManager::ViewKeyOf(view);
    }
    // A linked line of the kind from (0.25, 0.25) to (0.75, 0.75) of CT_small, frame 0.
    Line MakeLine(std::int32_t type = frames::DISTANCE)
    {
        Line line(new measurementtest::TestMeasurementKind(type));
        line->SetLine({0.25, 0.25}, {0.75, 0.75});
        line->AttachToImage(image, 0);
        line->SetLinkState(kMeasurementLinked);
        return line;
    }

    // The measurement stored and selected on the view, as a pick leaves it.
    void Select(const utility::intrusive_ptr<CMeasurement>& measurement, std::int32_t hitState = 4)
    {
        manager->GetEditState().SetSelected(key, measurement, hitState);
    }
    // The selected measurement's working copy, as the label editor or a press makes it.
    utility::intrusive_ptr<CMeasurement> CopySelection()
    {
        const CMeasurementManager::EditState::Snapshot edit = manager->GetEditState().ReadFor(key);
        utility::intrusive_ptr<CMeasurement> copy;
        if (edit.selected)
            edit.selected->Clone(copy);
        manager->GetEditState().SetWorkingCopy(key, copy, edit.hitState);
        return copy;
    }

    std::vector<CMeasurement*> Stored()
    {
        std::vector<CMeasurement*> objects;
        manager->GetContainer().ForEachAll([&](CMeasurement& measurement) { objects.push_back(&measurement); });
        return objects;
    }

    std::unique_ptr<CMeasurementManager> manager = std::make_unique<CMeasurementManager>();
    managertest::ManagerNotifications codes;
    std::int32_t key = 0;
};

}
