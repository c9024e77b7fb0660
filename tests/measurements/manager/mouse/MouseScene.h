#pragma once
// The scene of the manager's mouse tests: the line scene's CT_small shown on a mapped image view
// (200 client pixels across the image, centred on (256, 256)) whose action code and pressed state
// the test sets, a measurement manager of the test's own, the line and box kinds registered, a
// receiver of the measurement notifications, and the presses, moves and releases
// as the view hands them to the manager: the screen cursor is put at the point first, since a
// new measurement takes its first point from there.
#include "frames/generic/ViewModes.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/objects/BoxMeasurementTypes.h"
#include "measurements/objects/LineMeasurementTypes.h"
#include "measurements/objects/StoredMeasurementTypes.h"
#include "tests/measurements/TestMeasurementKind.h"
#include "tests/measurements/line/LineScene.h"
#include "tests/measurements/manager/ManagerNotifications.h"
#include "tests/measurements/manager/SettingScopes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace mousetest {

// The line scene's view with the pressed state as well: a press of the view's tool under way.
class MouseView final : public labeltest::LabelImageView {
public:
    utility::intrusive_ptr<odm::Series> GetCurrentSeries() override { return image ? image->GetSeries() : nullptr; }
    int GetActionCode(UINT, POINT) override { return actionCode; }
    void MarkActionInProgress(bool on) { m_actionInProgress = on; }
    void CloseLabelEntry() { DestroyLabelBox(); }
    int actionCode = 0;
};

// A kind that is complete with the press that begins it: the manager stores it at once.
class OneClickKind final : public measurementtest::TestMeasurementKind {
public:
    using TestMeasurementKind::TestMeasurementKind;
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override { copy = new OneClickKind(*this); }
    std::int32_t BeginCreation(CBaseView* view) override
    {
        CMeasurement::BeginCreation(view);
        return 0;
    }
};

inline utility::intrusive_ptr<CMeasurement> MakeOneClickKind(utility::intrusive_ptr<Study_C> owner, std::int32_t type)
{
    return utility::intrusive_ptr<CMeasurement>(new OneClickKind(type, std::move(owner)));
}

// The class registered for a type while the object lives; the one registered before comes back.
class RegisteredKind {
public:
    RegisteredKind(std::int32_t type, measurements::StoredMeasurementFactory factory)
        : m_type(type), m_previous(measurements::FindStoredMeasurementFactory(type))
    {
        measurements::RegisterStoredMeasurementType(type, factory);
    }
    ~RegisteredKind() { measurements::RegisterStoredMeasurementType(m_type, m_previous); }
    RegisteredKind(const RegisteredKind&) = delete;
    RegisteredKind& operator=(const RegisteredKind&) = delete;

private:
    std::int32_t m_type;
    measurements::StoredMeasurementFactory m_previous;
};

// Drives the manager as a view does.
class MouseDriver {
public:
    MouseDriver(CMeasurementManager& manager, CBaseView* view) : m_manager(manager), m_view(view) {}

    std::uint32_t Press(POINT client, bool labelEditorOpen = false)
    {
        PlaceCursor(client);
        std::uint32_t result = 0xDEAD;
        m_manager.OnButtonDown(result, client, m_view, labelEditorOpen);
        return result;
    }
    // A move while the button is held.
    bool Move(POINT client)
    {
        PlaceCursor(client);
        bool changed = false;
        return m_manager.PickOrDrag(client, m_view, changed);
    }
    void Release(POINT client)
    {
        PlaceCursor(client);
        m_manager.OnMouseMove(client, m_view);
    }
    void PlaceCursor(POINT client) const
    {
        POINT screen = client;
        ::ClientToScreen(m_view->GetSafeHwnd(), &screen);
        EXPECT_NE(::SetCursorPos(screen.x, screen.y), FALSE);
    }

private:
    CMeasurementManager& m_manager;
    CBaseView* m_view;
};

class MouseScene : public linetest::LineScene {
protected:
    void SetUp() override
    {
        measurements::RegisterLineMeasurementTypes();
        measurements::RegisterBoxMeasurementTypes();
        LineScene::SetUp();
        if (HasFatalFailure())
            return;
        // The line scene's view goes; this one shows the same image.
        auto made = std::make_unique<MouseView>();
        ASSERT_TRUE(made->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                                 CImageView::kImageViewControlId));
        made->Show(image, 0);
        mouseView = made.get();
        imageView = std::move(made);
        view = mouseView;
        lineView = nullptr;
        manager = std::make_unique<CMeasurementManager>();
        notifications.Take();
    }
    void TearDown() override
    {
        manager.reset();
        mouseView = nullptr;
        LineScene::TearDown();
    }

    std::int32_t Key() const { return CMeasurementManager::ViewKeyOf(mouseView); }
    CMeasurementManager::EditState::Snapshot Edit() const { return manager->GetEditState().ReadFor(Key()); }
    std::vector<CMeasurementManager::MeasurementPtr> Stored() const
    {
        std::vector<CMeasurementManager::MeasurementPtr> stored;
        manager->GetContainer().ForEachAll([&](CMeasurement& measurement) { stored.emplace_back(&measurement); });
        return stored;
    }
    MouseDriver Driver(CBaseView* on = nullptr) { return MouseDriver(*manager, on != nullptr ? on : mouseView); }

    managertest::ManagerNotifications notifications;
    std::unique_ptr<CMeasurementManager> manager;
    MouseView* mouseView = nullptr;
};

}
