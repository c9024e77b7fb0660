#pragma once
// The scene of the cardiothoracic-ratio tests: the line scene's mapped image view (200 client
// pixels across the image, centred on (256, 256)) and main frame (hit tolerance 4.8), showing
// pydicom's CT_small (128 x 128 pixels of 0.661468 mm: 10 mm are 0.118108 of the image) or copies
// of it written with dcmodify; the ratio under test made as the manager makes it; its points read
// in normalised image coordinates; and the CTR settings a test stores for itself.
#include "measurements/objects/CMeasurementCTR.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/measurements/line/LineScene.h"
#include "tests/views/bridge/BridgeScene.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ctrtest {

using labeltest::ImagePtr;

// CT_small's physical side: 128 pixels of 0.661468 mm.
inline constexpr double kCtSmallSide = 128 * 0.661468;

// The ratio with the manager's hit-test state reachable.
class TestCTR : public CMeasurementCTR {
public:
    TestCTR() : CMeasurementCTR(nullptr) {}
    TestCTR(const TestCTR& other) = default;

    // Makes the point (or segment code, past the points) hot as a hit test does; the hit flags
    // it gives.
    std::int32_t Grab(std::int32_t index)
    {
        std::int32_t flags = 0;
        SetHotPoint(index, flags, 0);
        return flags;
    }
    void MarkLoaded() { SetLoaded(true); }
};

// Stores a "Settings" text value for the scope of a test and forgets it afterwards; the cached
// getters read it anew both times.
class StoredSetting {
public:
    StoredSetting(const wchar_t* entry, const wchar_t* text) : m_entry(entry)
    {
        EXPECT_TRUE(Profile::WriteString(L"Settings", entry, text));
        Settings::ResetCache();
    }
    ~StoredSetting()
    {
        Profile::DeleteValue(L"Settings", m_entry);
        Settings::ResetCache();
    }
    StoredSetting(const StoredSetting&) = delete;
    StoredSetting& operator=(const StoredSetting&) = delete;

private:
    const wchar_t* m_entry;
};

class CTRScene : public linetest::LineScene {
protected:
    void TearDown() override
    {
        Profile::DeleteValue(L"Settings", L"CTRMinLength");
        Profile::DeleteValue(L"Settings", L"CTRGuidelineLength");
        Settings::ResetCache();
        LineScene::TearDown();
    }

    // A copy of CT_small with an instance UID of its own and dcmodify's further insertions and
    // erasures, filed and loaded; its image, or null.
    ImagePtr ImportCtSmallCopy(const std::vector<std::string>& insertions,
                               const std::vector<std::string>& erasures = {})
    {
        const std::string uid = "1.2.826.0.1.3680043.8.498.179.4." + std::to_string(++m_copies);
        std::vector<std::string> all = insertions;
        all.push_back("(0008,0018)=" + uid);
        const std::string path = raw.File("ctr-copy-" + std::to_string(m_copies) + ".dcm");
        if (!bridgetest::WriteEditedCopy(path, "CT_small.dcm", all, erasures))
            return nullptr;
        const auto object = Store(path);
        if (!object)
            return nullptr;
        const std::vector<ImagePtr> images = Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
        for (const ImagePtr& image : images)
            if (image->GetDicomObject()->GetSOPInstanceUID() == uid)
                return image;
        return nullptr;
    }

    // A ratio made on the view as the manager makes one: the template at the first press.
    std::unique_ptr<TestCTR> MakeCTR()
    {
        auto ctr = std::make_unique<TestCTR>();
        EXPECT_EQ(ctr->BeginCreation(view) & measurements::kHitCreating, measurements::kHitCreating);
        return ctr;
    }

    // The ratio's points in normalised coordinates of its image.
    static std::array<zolib::Point2, 6> Normalized(const CMeasurement& ctr)
    {
        std::array<zolib::Point2, 6> points{};
        const CMeasurementPointGroup* group = ctr.GetGroup(0);
        EXPECT_NE(group, nullptr);
        if (group == nullptr || group->GetPointCount() != 6)
            return points;
        const ImagePtr image = group->GetImage();
        const ImagePlaneGeometry* geometry = image ? image->GetPlaneGeometry() : nullptr;
        for (int k = 0; k < 6; ++k) {
            const zolib::Point3 stored = group->GetPoint(k);
            points[static_cast<std::size_t>(k)] =
                geometry != nullptr ? geometry->PatientToImage(stored) : zolib::Point2{stored.x, stored.y};
        }
        return points;
    }

    // The ratio's points in client pixels of the view.
    std::array<POINT, 6> Client(CMeasurement& ctr)
    {
        std::array<POINT, 6> points{};
        for (int k = 0; k < 6; ++k)
            EXPECT_TRUE(ctr.GetScreenPointByIndex(k, view, points[static_cast<std::size_t>(k)], 0)) << k;
        return points;
    }

private:
    int m_copies = 0;
};

}
