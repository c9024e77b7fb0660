#pragma once
// The scene of the cut-line and reference-line tests: two series of one study and one frame of
// reference written at test time from copies of pydicom's CT_small (128 x 128, 0.661468 mm
// pixels) - A, 20 axial slices 2 mm apart, and B, 10 sagittal slices 5 mm apart that cross every
// slice of A - each shown in the image view of a pane of its own (A left, B right) through the
// pane's own image segment, and the application state's registrations as the test lists them.
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/views/SegmentServicesScope.h"
#include "tests/views/bridge/BridgeScene.h"
#include "tests/views/selection/SelectionScene.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/Forward.h"
#include "workspace/segments/SegmentManagerCast.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace crossreferencetest {

using bridgetest::ImagePtr;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// Where slice k of a written series lies: the patient position of its first pixel's centre and
// its row and column directions.
struct SlicePlacement {
    std::array<double, 3> position{};
    std::array<double, 3> row{1, 0, 0};
    std::array<double, 3> column{0, 1, 0};
};

// One series of one pane: its images in the series' order, the pane, its segment and its view.
struct ShownSeries {
    SeriesPtr series;
    std::vector<ImagePtr> images;
    CMultipleViewPane* pane = nullptr;
    CSegment* segment = nullptr;
    CImageView* view = nullptr;
};

class CrossReferenceScene : public bridgetest::BridgeScene {
protected:
    static constexpr int kPaneSize = 400;
    static constexpr double kPixelSpacing = 0.661468;
    static constexpr int kPixels = 128;

    // A's slices: axial, first pixel at CT_small's position, 2 mm apart upwards.
    static SlicePlacement AxialSlice(int k)
    {
        return {{-158.135803, -179.035797, -75.699997 + 2.0 * k}, {1, 0, 0}, {0, 1, 0}};
    }
    // B's slices: sagittal planes x = -140 + 5 k, rows along +y from A's first row, columns down
    // from z = -30, so that every slice of A (z from -75.7 to -37.7) crosses every slice of B.
    static SlicePlacement SagittalSlice(int k)
    {
        return {{-140.0 + 5.0 * k, -179.035797, -30.0}, {0, 1, 0}, {0, 0, -1}};
    }

    CrossReferenceScene()
    {
        selectiontest::PairRegistrations::pairs.clear();
        Global_C::Destroy();
        state::MemberMaker<state::Registrations>::Register(
            [] { return std::make_unique<selectiontest::PairRegistrations>(); });
        Global_C::Instance();
    }
    ~CrossReferenceScene() override
    {
        // The panes' views go while the frame's segment manager and the services are still there.
        host.reset();
        frame.reset();
        selectiontest::PairRegistrations::pairs.clear();
        Global_C::Destroy();
        state::MemberMaker<state::Registrations>::Register(nullptr);
    }

    // `count` copies of CT_small as one new series of the scene's study (series number
    // `seriesNumber`, instance number k + 1 or, when not `numbered`, none, slice k placed by
    // `place`, the modality CT_small's own unless `modality` names another), filed and loaded; the
    // series' images in its order, or empty when a step failed.
    std::vector<ImagePtr> WriteSeries(int count, int seriesNumber, const std::function<SlicePlacement(int)>& place,
                                      bool numbered = true, const char* modality = nullptr)
    {
        char uid[100];
        const std::string series = dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT);
        std::vector<std::string> sops;
        for (int k = 0; k < count; ++k) {
            DcmFileFormat file;
            const std::string source = std::string(QV_PYDICOM_TEST_FILES) + "/CT_small.dcm";
            if (file.loadFile(source.c_str()).bad() || file.loadAllDataIntoMemory().bad())
                return {};
            DcmDataset& data = *file.getDataset();
            const SlicePlacement slice = place(k);
            const auto triple = [](const std::array<double, 3>& v) {
                char text[128];
                std::snprintf(text, sizeof text, "%.6f\\%.6f\\%.6f", v[0], v[1], v[2]);
                return std::string(text);
            };
            const std::string orientation = triple(slice.row) + "\\" + triple(slice.column);
            data.putAndInsertString(DCM_StudyInstanceUID, m_study.c_str());
            data.putAndInsertString(DCM_FrameOfReferenceUID, m_frameOfReference.c_str());
            data.putAndInsertString(DCM_SeriesInstanceUID, series.c_str());
            data.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
            data.putAndInsertString(DCM_SeriesNumber, std::to_string(seriesNumber).c_str());
            if (modality != nullptr)
                data.putAndInsertString(DCM_Modality, modality);
            if (numbered)
                data.putAndInsertString(DCM_InstanceNumber, std::to_string(k + 1).c_str());
            else
                delete data.remove(DCM_InstanceNumber);
            data.putAndInsertString(DCM_ImagePositionPatient, triple(slice.position).c_str());
            data.putAndInsertString(DCM_ImageOrientationPatient, orientation.c_str());
            delete data.remove(DCM_SliceLocation);
            const std::string path =
                raw.File("series-" + std::to_string(seriesNumber) + "-" + std::to_string(k) + ".dcm");
            if (!SaveAndFile(file, path, sops))
                return {};
        }
        std::vector<ImagePtr> images;
        for (const ImagePtr& image : LoadStudy(m_study, sops))
            if (image->GetSeries() && image->GetSeries()->GetSeriesUID() == series)
                images.push_back(image);
        return images;
    }

    // The images shown in the image view of a new pane at x = `left` of the host, through the
    // pane's own image segment, with the image `first` of them current; false with a failure when
    // a step failed.
    [[nodiscard]] bool ShowInPane(ShownSeries& shown, const std::vector<ImagePtr>& images, int left,
                                  std::size_t first = 0)
    {
        EXPECT_FALSE(images.empty());
        if (images.empty() || first >= images.size())
            return false;
        shown.images = images;
        shown.series = utility::downcast<odm::SeriesBase_C>(images.front()->GetSeries());
        shown.pane = host->MakePane(0, 0, kPaneSize, kPaneSize);
        CSegmentManager* manager = AsSegmentManager(frame->GetSegmentManager());
        EXPECT_NE(shown.pane, nullptr);
        EXPECT_NE(manager, nullptr);
        if (shown.pane == nullptr || manager == nullptr || !shown.series)
            return false;
        shown.pane->MoveWindow(left, 0, kPaneSize, kPaneSize, FALSE);
        shown.segment = manager->CreateSegmentForPane(CSegmentManager::kImageSegment, shown.pane);
        shown.view = ImageViewOfCell(*shown.pane, 0);
        EXPECT_NE(shown.segment, nullptr);
        EXPECT_NE(shown.view, nullptr);
        if (shown.segment == nullptr || shown.view == nullptr)
            return false;
        shown.segment->SetImageSelection(ImageSelection(shown.series), true, images[first], {0, 0}, nullptr, false, 0,
                                         -1.0, false);
        EXPECT_EQ(shown.view->GetShownObject().image, images[first]);
        return shown.view->GetShownObject().image == images[first];
    }

    // A and B written and shown, A in the left pane with its image `currentOfA` current and B in
    // the right one; false when a step failed.
    [[nodiscard]] bool ShowAAndB(std::size_t currentOfA = 0)
    {
        return ShowInPane(a, WriteSeries(20, 101, &AxialSlice), 0, currentOfA) &&
               ShowInPane(b, WriteSeries(10, 102, &SagittalSlice), kPaneSize);
    }

    // A registration from one series to the other, carrying points unchanged.
    static void RegisterIdentity(const SeriesPtr& from, const SeriesPtr& to)
    {
        selectiontest::PairRegistrations::Register(from, to);
    }

    // Made after the frame: the frame's segment manager comes from these services, and the
    // destructor lets the frame go first.
    const viewstest::SegmentServicesScope segmentServices;
    ShownSeries a;
    ShownSeries b;

private:
    std::string m_study = NewUid(SITE_STUDY_UID_ROOT);
    std::string m_frameOfReference = NewUid(SITE_INSTANCE_UID_ROOT);

    static std::string NewUid(const char* root)
    {
        char uid[100];
        return dcmGenerateUniqueIdentifier(uid, root);
    }
};

}
