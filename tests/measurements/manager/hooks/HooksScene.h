#pragma once
// The scene of the manager's view-hook tests: the slice stack scene's scrolling image view of
// pydicom's CT_small copies (five parallel slices, a localizer), a four-frame phantom written with
// DCMTK, a manager of the test's own with a recording notification receiver, and the kinds the
// hooks are watched through.
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementStepCodes.h"
#include "tests/measurements/editing/EditingScene.h"
#include "tests/measurements/lines3d/SliceStackScene.h"
#include "tests/measurements/manager/StoreTestMeasurement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace hookstest {

using MeasurementPtr = CMeasurementManager::MeasurementPtr;

// The test kind recording the frames and images the manager hands it.
class StepKind final : public editingtest::EditingKind {
public:
    explicit StepKind(std::int32_t type) : EditingKind(type) {}

    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override
    {
        copy = utility::intrusive_ptr<CMeasurement>(new StepKind(*this));
    }
    void OnFrameChanged(CBaseView*, std::int32_t frame, std::int32_t) override { frames.push_back(frame); }
    void OnImageChanged(CBaseView*, const utility::intrusive_ptr<odm::Image>& image, std::int32_t,
                        std::int32_t& code) override
    {
        images.push_back(image.get());
        code = 0;
    }

    void OnPlaneChanged(CBaseView*, const zolib::Plane& plane, std::int32_t, std::int32_t& code) override
    {
        planes.push_back(plane);
        code = 0;
    }

    std::vector<std::int32_t> frames;
    std::vector<const odm::Image*> images;
    std::vector<zolib::Plane> planes;
};

// The scrolling image view that also answers a slab entry the test gives it; none given: the
// segment's.
class SlabImageView final : public labeltest::LabelImageView {
public:
    ~SlabImageView() override
    {
        if (::IsWindow(m_hWnd) != FALSE)
            DestroyWindow();
    }
    Images GetImageEntryOfView() override { return entry.empty() ? LabelImageView::GetImageEntryOfView() : entry; }
    Images entry;
};

class HooksScene : public lines3dtest::SliceStackScene {
protected:
    void ImportMoreBeforeMainFrame() override
    {
        fourFrames = ImportFourFrames();
        ASSERT_TRUE(fourFrames);
    }
    void SetUp() override
    {
        SliceStackScene::SetUp();
        if (HasFatalFailure())
            return;
        lineView->actionCode = measurements::kScrollActionCode;
        key = CMeasurementManager::ViewKeyOf(view);
        notifications.Take();
    }

    // A stored measurement of the manager's, selected on the view (the image view without one).
    void Select(const MeasurementPtr& stored, std::int32_t hitState, CBaseView* on = nullptr)
    {
        manager.GetContainer().Add(stored);
        manager.GetEditState().SetSelected(KeyOf(on), stored, hitState);
    }
    // The same, with its working copy made as a press on it makes one; the copy.
    MeasurementPtr Edit(const MeasurementPtr& stored, std::int32_t hitState, CBaseView* on = nullptr)
    {
        Select(stored, hitState, on);
        MeasurementPtr copy;
        stored->Clone(copy);
        manager.GetEditState().SetWorkingCopy(KeyOf(on), copy, hitState);
        return copy;
    }
    // A new measurement being created on the view, as the first press leaves it.
    void Create(const MeasurementPtr& made, std::int32_t hitState, CBaseView* on = nullptr)
    {
        manager.GetEditState().SetWorkingCopy(KeyOf(on), made, hitState);
        std::lock_guard guard(manager.GetEditState().GetLock());
        manager.GetEditState().modified = 1;
    }
    std::int32_t KeyOf(const CBaseView* on) const { return on != nullptr ? CMeasurementManager::ViewKeyOf(on) : key; }
    CMeasurementManager::EditState::Snapshot EditOf(const CBaseView* of)
    {
        return manager.GetEditState().ReadFor(CMeasurementManager::ViewKeyOf(of));
    }
    bool HasEdit(const CBaseView* of)
    {
        const CMeasurementManager::EditState::Snapshot edit = EditOf(of);
        return edit.workingCopy || edit.selected;
    }

    // Shown on one image at one frame (any frame asked with -1).
    static utility::intrusive_ptr<storetest::StoreTestMeasurement> On(const odm::Image* image, std::int32_t frame = 0)
    {
        utility::intrusive_ptr<storetest::StoreTestMeasurement> made(new storetest::StoreTestMeasurement(nullptr));
        made->image = image;
        made->frame = frame;
        return made;
    }

    lines3dtest::ImagePtr fourFrames;
    storetest::MeasurementNotifications notifications;
    CMeasurementManager manager;
    std::int32_t key = 0;
};

}
