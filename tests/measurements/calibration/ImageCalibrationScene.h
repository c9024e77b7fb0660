#pragma once
// The scene of calibrating images from a distance: radiographs of one series written with DCMTK
// (256 x 256 pixels, modality "CR", no plane geometry; a pixel spacing only where the test gives
// one), real image views in panes of their own or in the cells of one pane, and a main window of
// the test thread whose panes are those panes in the order the test gives; a manager of the test's
// own with its notifications, a measurement kind that records every own calibration it is given,
// and a check that the manager holds no lock while the user is asked.
#include "frames/generic/CGenericFrameWnd.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/objects/CMeasurementDistance.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "platform/window/MessageBox.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/TestMeasurementKind.h"
#include "tests/measurements/densityareavalues/DensityAreaValuesScene.h"
#include "tests/measurements/manager/ManagerNotifications.h"
#include "tests/views/bridge/BridgeScene.h"
#include "tests/workspace/ThreadFrame.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace imagecalibrationtest {

using bridgetest::ImagePtr;
using managertest::Codes;
using MeasurementPtr = CMeasurementManager::MeasurementPtr;

inline constexpr int kRadiographSide = 256;

// The test kind on one image, recording the view of every own calibration it was given; a clone
// keeps what its original recorded.
class CalibrationRecorder final : public measurementtest::TestMeasurementKind {
public:
    explicit CalibrationRecorder(const ImagePtr& image)
    {
        SetLine({0.25, 0.25}, {0.75, 0.75});
        AttachToImage(image, 0);
        SetLinkState(kMeasurementLinked);
    }
    CalibrationRecorder(const CalibrationRecorder& other) = default;
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override
    {
        copy = utility::intrusive_ptr<CMeasurement>(new CalibrationRecorder(*this));
    }
    void SetOwnCalibration(double spacingX, double spacingY, CBaseView* view, std::int32_t flags) override
    {
        calibratedOn.push_back(view);
        CMeasurement::SetOwnCalibration(spacingX, spacingY, view, flags);
    }
    std::vector<const CBaseView*> calibratedOn;
};

// While it lives, each message box first checks, from a thread of its own, that neither the
// manager's store nor its edit record is locked while the user is asked (both locks could be
// taken there), then goes on to the replacement registered before (a recorder's answer).
class LocksFreeWhileAsked {
public:
    explicit LocksFreeWhileAsked(CMeasurementManager& manager) : m_manager(manager)
    {
        Current() = this;
        m_previous = platform::RegisterMessageBoxReplacement(&Ask);
    }
    ~LocksFreeWhileAsked()
    {
        platform::RegisterMessageBoxReplacement(m_previous);
        Current() = nullptr;
    }
    LocksFreeWhileAsked(const LocksFreeWhileAsked&) = delete;
    LocksFreeWhileAsked& operator=(const LocksFreeWhileAsked&) = delete;

    int asked = 0;

private:
    static LocksFreeWhileAsked*& Current()
    {
        static LocksFreeWhileAsked* current = nullptr;
        return current;
    }
    static int Ask(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style, WORD language)
    {
        LocksFreeWhileAsked& self = *Current();
        ++self.asked;
        bool storeFree = false;
        bool editFree = false;
        // The store's mutex is recursive and the edit lock is not: only another thread can tell
        // whether this one holds them.
        std::thread([&] {
            Measurement::MeasurementContainerMutex& store = *self.m_manager.GetContainer().GetMutex();
            if (store.try_lock()) {
                storeFree = true;
                store.unlock();
            }
            std::mutex& edit = self.m_manager.GetEditState().GetLock();
            if (edit.try_lock()) {
                editFree = true;
                edit.unlock();
            }
        }).join();
        EXPECT_TRUE(storeFree) << "the store is locked while the user is asked";
        EXPECT_TRUE(editFree) << "the edit record is locked while the user is asked";
        return self.m_previous(owner, text, caption, style, language);
    }

    CMeasurementManager& m_manager;
    platform::MessageBoxFunction m_previous = nullptr;
};

// The test thread's main window: its panes are the ones the test lists.
class PanesFrame final : public CGenericFrameWnd {
public:
    PanesFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    void GetPanes(std::vector<IFramePane*>& out) override { out = panes; }
    std::vector<IFramePane*> panes;
};

struct ShownImage {
    CMultipleViewPane* pane = nullptr;
    CImageView* view = nullptr;
};

class ImageCalibrationScene : public bridgetest::BridgeScene {
protected:
    void TearDown() override
    {
        manager.reset();
        // The views go while the frame they found as the thread's main window still exists.
        host.reset();
    }

    // One series of radiographs, image k with the pixel spacing spacings[k] ("row\column") when
    // it has one; the images in series order, or empty when a step failed.
    std::vector<ImagePtr> ImportRadiographs(const std::vector<std::optional<std::string>>& spacings)
    {
        char uid[100];
        const std::string study = dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT);
        const std::string series = dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT);
        std::vector<std::string> sops;
        for (std::size_t k = 0; k < spacings.size(); ++k) {
            framestest::PhantomSpec spec;
            spec.frames = 1;
            spec.columns = kRadiographSide;
            spec.rows = kRadiographSide;
            spec.planeGeometry = false;
            spec.value = [](int, int x, int y) { return static_cast<std::uint16_t>(x + y); };
            const std::string path =
                framestest::WritePhantom(raw, "radiograph-" + std::to_string(++m_written) + ".dcm", spec);
            if (path.empty())
                return {};
            DcmFileFormat file;
            if (file.loadFile(path.c_str()).bad() || file.loadAllDataIntoMemory().bad())
                return {};
            DcmDataset& data = *file.getDataset();
            data.putAndInsertString(DCM_Modality, "CR");
            data.putAndInsertString(DCM_StudyInstanceUID, study.c_str());
            data.putAndInsertString(DCM_SeriesInstanceUID, series.c_str());
            data.putAndInsertString(DCM_InstanceNumber, std::to_string(k + 1).c_str());
            if (spacings[k])
                data.putAndInsertString(DCM_PixelSpacing, spacings[k]->c_str());
            if (!SaveAndFile(file, path, sops))
                return {};
        }
        return LoadStudy(study, sops);
    }

    // The image in a new pane at `left` on the host, listed last among the main window's panes.
    ShownImage ShowInPane(const ImagePtr& image, int left)
    {
        ShownImage shown;
        shown.pane = host->MakePane(left, 0, kCellSize, kCellSize);
        EXPECT_NE(shown.pane, nullptr);
        if (shown.pane == nullptr)
            return {};
        auto* side = dynamic_cast<ISegmentImageView*>(shown.pane->GetView(0));
        EXPECT_NE(side, nullptr);
        if (side == nullptr)
            return {};
        side->ShowObjectAtFrame(image, 0, false, false);
        shown.view = ImageViewOfCell(*shown.pane, 0);
        EXPECT_NE(shown.view, nullptr);
        EXPECT_EQ(shown.view != nullptr ? shown.view->GetCurrentImage() : nullptr, image);
        mainWindow.panes.push_back(shown.pane);
        return shown;
    }

    // The images in the cells of one new pane at `left` on the host (a cell each, side by side),
    // listed last among the main window's panes; their views in cell order.
    std::vector<CImageView*> ShowInCells(const std::vector<ImagePtr>& images, int left)
    {
        const auto cells = static_cast<std::int32_t>(images.size());
        CMultipleViewPane* pane = host->MakePane(left, 0, cells * kCellSize, kCellSize);
        EXPECT_NE(pane, nullptr);
        if (pane == nullptr || !pane->SetGrid(cells, 1)) {
            ADD_FAILURE() << "no pane of " << cells << " cells";
            return {};
        }
        std::vector<CImageView*> views;
        for (std::int32_t cell = 0; cell < cells; ++cell) {
            const ImagePtr& image = images[static_cast<std::size_t>(cell)];
            auto* side = dynamic_cast<ISegmentImageView*>(pane->GetView(cell));
            EXPECT_NE(side, nullptr) << cell;
            if (side == nullptr)
                return {};
            side->ShowObjectAtFrame(image, 0, false, false);
            CImageView* view = ImageViewOfCell(*pane, cell);
            EXPECT_EQ(view != nullptr ? view->GetCurrentImage() : nullptr, image) << cell;
            if (view == nullptr)
                return {};
            views.push_back(view);
        }
        mainWindow.panes.push_back(pane);
        return views;
    }

    // The client point of an image pixel position on the view.
    static POINT ClientOf(CImageView& view, const zolib::Point2& pixel)
    {
        const ImagePtr image = view.GetCurrentImage();
        const zolib::Point2 shown =
            view.NormalizedToView(zolib::Point2{pixel.x / image->GetColumns(), pixel.y / image->GetRows()}, 0);
        return POINT{static_cast<LONG>(std::lround(shown.x)), static_cast<LONG>(std::lround(shown.y))};
    }

    // A distance between two image pixel positions drawn on the view, stored and selected there.
    MeasurementPtr SelectDistance(CImageView& view, const zolib::Point2& from, const zolib::Point2& to)
    {
        MeasurementPtr distance(new CMeasurementDistance(nullptr));
        measurementtest::CreationDriver driver(*distance, &view);
        driver.Press(ClientOf(view, from));
        driver.Click(ClientOf(view, to));
        EXPECT_FALSE(driver.IsCreating());
        // Exactly on the pixel positions, whatever rounding the client points took.
        if (distance->GetGroupCount() == 2) {
            distance->GetGroup(0)->SetPoint(0, densityareavaluestest::StoredPointOf(view, from));
            distance->GetGroup(1)->SetPoint(0, densityareavaluestest::StoredPointOf(view, to));
        }
        manager->AddMeasurement(distance);
        manager->GetEditState().SetSelected(CMeasurementManager::ViewKeyOf(&view), distance, 0);
        return distance;
    }

    // A recorder stored on the image.
    utility::intrusive_ptr<CalibrationRecorder> StoreRecorder(const ImagePtr& image)
    {
        utility::intrusive_ptr<CalibrationRecorder> recorder(new CalibrationRecorder(image));
        manager->AddMeasurement(recorder);
        return recorder;
    }

    std::vector<CMeasurement*> Stored() const
    {
        std::vector<CMeasurement*> objects;
        manager->GetContainer().ForEachAll([&](CMeasurement& measurement) { objects.push_back(&measurement); });
        return objects;
    }
    // The stored measurement of the UID, or null.
    CMeasurement* StoredOf(const CMeasurement& measurement) const
    {
        return manager->FindMeasurementByUID(measurement.GetUID()).get();
    }

    // The image's user calibration; none while it has none.
    static std::optional<std::pair<double, double>> UserCalibration(const odm::Image& image)
    {
        double x = 0;
        double y = 0;
        if (!image.GetUserCalibration(x, y))
            return std::nullopt;
        return std::make_pair(x, y);
    }
    static std::optional<std::pair<double, double>> OwnCalibration(const CMeasurement& measurement)
    {
        double x = 0;
        double y = 0;
        if (!measurement.GetOwnCalibration(x, y))
            return std::nullopt;
        return std::make_pair(x, y);
    }

    PanesFrame mainWindow;
    workspacetest::ThreadFrame asMainWindow{&mainWindow};
    std::unique_ptr<CMeasurementManager> manager = std::make_unique<CMeasurementManager>();
    managertest::ManagerNotifications codes;

private:
    int m_written = 0;
};

}
