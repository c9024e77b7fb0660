#pragma once
// The scene of the measurement command operations: the line scene's mapped image view of pydicom's
// CT_small with its main frame, copies of pydicom's files made with DCMTK (a radiograph among
// them), a manager of the test's own with its notifications, lines of a kind that records what
// was computed for it, and the measurement settings of every type the test writes, removed again
// afterwards.
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/objects/LabelViewQueries.h"
#include "platform/base/Utf8.h"
#include "settings/MeasurementKindNames.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/measurements/TestMeasurementKind.h"
#include "tests/measurements/line/LineScene.h"
#include "tests/measurements/manager/ManagerNotifications.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace commandopstest {

using managertest::Codes;
using MeasurementPtr = CMeasurementManager::MeasurementPtr;
using Kind = utility::intrusive_ptr<measurementtest::TestMeasurementKind>;

// Every type's measurement settings: 0 ANGLE to 18 RECTANGLE_RATIO.
inline constexpr int kLastType = 18;

// The test kind shown on a view exactly when the view shows its image, recording the views its
// values and its value label were computed for.
class RecordingKind final : public measurementtest::TestMeasurementKind {
public:
    using TestMeasurementKind::TestMeasurementKind;
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override { copy = new RecordingKind(*this); }
    std::int32_t GetVisiblePoints(CBaseView* view, std::int32_t) override
    {
        return view != nullptr && LabelView::GetShownImage(view) == GetGroupImage(0) ? 1 : 0;
    }
    bool UpdateValues(CBaseView* view, bool force, std::int32_t flags) override
    {
        computedFor.push_back(view);
        return TestMeasurementKind::UpdateValues(view, force, flags);
    }
    bool UpdateValueLabel(CBaseView* view, std::int32_t flags) override
    {
        labelledFor.push_back(view);
        return TestMeasurementKind::UpdateValueLabel(view, flags);
    }
    std::vector<CBaseView*> computedFor;
    std::vector<CBaseView*> labelledFor;
};

class CommandOpsScene : public linetest::LineScene {
protected:
    void SetUp() override
    {
        LineScene::SetUp();
        if (HasFatalFailure())
            return;
        key = CMeasurementManager::ViewKeyOf(view);
        codes.Take();
    }
    void TearDown() override
    {
        manager.reset();
        // The per-type settings a test wrote go, and the cache reads the profile again.
        for (int type = 0; type <= kLastType; ++type)
            Profile::DeleteSubKey(L"Measurements settings\\Main",
                                  platform::Utf8ToWide(Settings::GetMeasurementKindName(type)).c_str());
        Settings::ResetCache();
        LineScene::TearDown();
    }

    // A copy of a pydicom file in a series of its own, with the modality given (none: erased);
    // without a plane geometry and pixel spacing when asked. Its image, or null. Called before
    // the main frame is made (ImportBeforeMainFrame).
    labeltest::ImagePtr ImportVariant(const std::string& name, const char* modality, bool radiograph)
    {
        char uid[100];
        const std::string series = dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT);
        const std::vector<labeltest::ImagePtr> copies = ImportCopies(name, 1, [&](DcmDataset& data) {
            if (modality != nullptr)
                data.putAndInsertString(DCM_Modality, modality);
            else
                data.findAndDeleteElement(DCM_Modality);
            if (radiograph) {
                data.findAndDeleteElement(DCM_PixelSpacing);
                data.findAndDeleteElement(DCM_ImagePositionPatient);
                data.findAndDeleteElement(DCM_ImageOrientationPatient);
            }
            data.putAndInsertString(DCM_SeriesInstanceUID, series.c_str());
        });
        return copies.empty() ? nullptr : copies.front();
    }

    // A linked line of the test kind on CT_small's only frame.
    Kind StoreLine(std::int32_t type)
    {
        Kind line(new measurementtest::TestMeasurementKind(type));
        Store(*line, image);
        return line;
    }
    // A linked line of the recording kind on the image's first frame, its records empty.
    utility::intrusive_ptr<RecordingKind> StoreRecordingLine(std::int32_t type, const labeltest::ImagePtr& on)
    {
        utility::intrusive_ptr<RecordingKind> line(new RecordingKind(type));
        Store(*line, on);
        line->computedFor.clear();
        line->labelledFor.clear();
        return line;
    }
    void Select(const MeasurementPtr& measurement) { manager->GetEditState().SetSelected(key, measurement, 0); }

    std::vector<CMeasurement*> Stored() const
    {
        std::vector<CMeasurement*> objects;
        manager->GetContainer().ForEachAll([&](CMeasurement& measurement) { objects.push_back(&measurement); });
        return objects;
    }

    std::unique_ptr<CMeasurementManager> manager = std::make_unique<CMeasurementManager>();
    managertest::ManagerNotifications codes;
    std::int32_t key = 0;

private:
    // The line from (0.25, 0.25) to (0.75, 0.75) of the image, linked and stored.
    void Store(measurementtest::TestMeasurementKind& line, const labeltest::ImagePtr& on)
    {
        line.SetLine({0.25, 0.25}, {0.75, 0.75});
        line.AttachToImage(on, 0);
        line.SetLinkState(kMeasurementLinked);
        manager->AddMeasurement(MeasurementPtr(&line));
    }
};

}
