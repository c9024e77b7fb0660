#pragma once
// The AutoROI page's scene: the application's main frame with its real tools pane and panel, the
// measurements' services registered first so that the frame holds its segmentation tool, the
// panel's pages those of the tests except the AutoROI page itself (its own maker), and image views
// beside the frame that take it as their frame, showing series entered from files: pydicom's
// CT_small (also as copies changed at test time: another rescale slope, one stored value
// everywhere, a PET image with an SUV factor) and Doe^Peter's five-slice CT series 5. The
// structures are those of the frames' fake, the section runs those of the frames' section fake.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/neighbours/Rois.h"
#include "frames/neighbours/SectionViews.h"
#include "measurements/tools/CRoiSegmentationTool.h"
#include "measurements/tools/CToolsHandler.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SuvConverter.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/window/ScrollBarFunctions.h"
#include "settings/DicomSettings.h"
#include "studies/PatientCoordinates.h"
#include "tests/frames/fakes/FakeSectionViewServices.h"
#include "tests/frames/fakes/FakeStructures.h"
#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "tests/objectmodel/BodyWeightPetTags.h"
#include "tests/toolspanel/pages/CtSmallCopy.h"
#include "tests/toolspanel/pane/ToolsPaneScene.h"
#include "tests/ui/controls/ControlInput.h"
#include "tests/views/frames/FramePhantom.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/AutoRoiPageRegistration.h"
#include "toolspanel/pages/CToolsRoiSegmentationTab.h"
#include "toolspanel/panel/CToolsTabCtrl.h"
#include "views/image/CImageView.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment_Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace autoroitest {

using P = CToolsRoiSegmentationTab;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using ImagePtr = utility::intrusive_ptr<odm::Image>;
using StructurePtr = utility::intrusive_ptr<framefakes::FakeStructure>;

inline const std::string kDoeCtFolder = std::string(QV_PYDICOM_TEST_FILES) + "/dicomdirtests/98892001/CT5N/";

// An image view that answers whether it shows its image's plane, which the image views leave to
// the frames' default (no): the main frame then takes the series as shown.
class PlaneImageView : public CImageView {
public:
    bool ShowsImagePlane() override
    {
        const ImagePtr image = GetCurrentImage();
        return image && image->HasPlaneGeometry();
    }
};

// An image view in a pane of its own, made once the main frame is the application's main window,
// so that the view takes it as its frame (and its tools handler as the view's).
struct SegmentedView {
    explicit SegmentedView(POINT at) : pane(0, 0)
    {
        pane.SetSegment(&segment);
        view.SetPane(&pane);
        created = view.CreateEx(0, nullptr, L"segmented view", WS_POPUP | WS_VISIBLE, at.x, at.y, 128, 128, nullptr,
                                nullptr) != FALSE;
    }
    ~SegmentedView()
    {
        if (view.GetSafeHwnd() != nullptr)
            view.DestroyWindow();
        view.SetPane(nullptr);
        pane.SetSegment(nullptr);
    }
    SegmentedView(const SegmentedView&) = delete;
    SegmentedView& operator=(const SegmentedView&) = delete;

    bool Show(const ImagePtr& image)
    {
        if (!created || !image)
            return false;
        view.ShowObject(views::ImagePosition{image, -1, -1}, 0, false, false);
        return view.GetCurrentImage() == image;
    }

    CSegment_Image segment;
    CMultipleViewPane pane;
    PlaneImageView view;
    bool created = false;
};

class RoiSegmentationTabScene : public panetest::ToolsPaneScene {
protected:
    void SetUp() override
    {
        m_measurements.emplace();
        panetest::ToolsPaneScene::SetUp();
        if (HasFatalFailure())
            return;
        // Values are shown with their units, PET values as SUV where the image gives one.
        Settings::SetDisplayMsrValueUnits(true);
        Settings::SetValueUnitsSUV(true);
        toolspanel::UnregisterSubDialogMaker(toolspanel::kAutoRoiSubDialog);
        toolspanel::RegisterAutoRoiPage();
        ASSERT_TRUE(LoadFrame());
        m_page = dynamic_cast<CToolsRoiSegmentationTab*>(Panel()->FindSubDialog(toolspanel::kAutoRoiSubDialog));
        ASSERT_NE(m_page, nullptr);
        ASSERT_NE(m_page->GetSafeHwnd(), nullptr);
        CToolsHandler* handler = m_frame->GetToolsHandler();
        m_tool = handler != nullptr ? handler->FindTool<CRoiSegmentationTool>() : nullptr;
        ASSERT_NE(m_tool, nullptr);
    }
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->activeView = nullptr;
        m_views.clear();
        m_page = nullptr;
        m_tool = nullptr;
        panetest::ToolsPaneScene::TearDown();
        m_measurements.reset();
    }

    // --- Series and views.
    // The image's plane geometry from its file's position, orientation and spacing, as the import
    // sets it: in the program's patient coordinates. False when the file gives none.
    static bool PutInItsPlane(odm::Image& image, const std::string& path)
    {
        DcmFileFormat file;
        if (file.loadFile(path.c_str()).bad())
            return false;
        DcmDataset& data = *file.getDataset();
        Float64 position[3] = {};
        Float64 orientation[6] = {};
        Float64 spacing[2] = {1, 1};
        Uint16 columns = 0;
        Uint16 rows = 0;
        for (unsigned long i = 0; i < 3; ++i) {
            if (data.findAndGetFloat64(DCM_ImagePositionPatient, position[i], i).bad())
                return false;
        }
        for (unsigned long i = 0; i < 6; ++i) {
            if (data.findAndGetFloat64(DCM_ImageOrientationPatient, orientation[i], i).bad())
                return false;
        }
        for (unsigned long i = 0; i < 2; ++i)
            data.findAndGetFloat64(DCM_PixelSpacing, spacing[i], i);
        if (data.findAndGetUint16(DCM_Columns, columns).bad() || data.findAndGetUint16(DCM_Rows, rows).bad())
            return false;
        auto geometry = std::make_unique<ImagePlaneGeometry>();
        const zolib::Point3 origin = DicomToProgramPatient({position[0], position[1], position[2]});
        const zolib::Point3 row = DicomToProgramPatient({orientation[0], orientation[1], orientation[2]});
        const zolib::Point3 column = DicomToProgramPatient({orientation[3], orientation[4], orientation[5]});
        if (!geometry->SetFromPositionAndOrientation(columns, rows, spacing[1], spacing[0], origin, row, column))
            return false;
        image.SetPlaneGeometry(std::move(geometry));
        return true;
    }
    // A series of `modality` holding the files' images in their order, each with its plane.
    SeriesPtr EnterSeries(const std::vector<std::string>& paths, const std::string& modality = "CT")
    {
        SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
        series->SetModality(modality);
        for (const std::string& path : paths) {
            const ImagePtr image = framestest::EnterImage(m_store, path, series);
            EXPECT_TRUE(image) << path;
            EXPECT_TRUE(image && PutInItsPlane(*image, path)) << path;
            // The import's unit of CT images without a rescale type.
            if (image && modality == "CT")
                image->SetRescaleType("HU");
        }
        return series;
    }
    SeriesPtr CtSmall() { return EnterSeries({toolstest::kCtSmallFile}); }
    SeriesPtr DoeFiveSlices()
    {
        std::vector<std::string> paths;
        for (const char* file : {"2062", "2392", "2693", "3023", "3353"})
            paths.push_back(kDoeCtFolder + file);
        return EnterSeries(paths);
    }
    // CT_small with another rescale slope: a stored unit is `slope` HU.
    SeriesPtr CtSmallWithSlope(const char* slope)
    {
        return EnterSeries({toolstest::WriteCtSmallCopy(
            m_store, "slope.dcm", [slope](DcmDataset& data) { data.putAndInsertString(DCM_RescaleSlope, slope); })});
    }
    // An 8 x 8 image whose stored values are all 700.
    SeriesPtr ConstantImage()
    {
        framestest::PhantomSpec spec;
        spec.frames = 1;
        spec.value = [](int, int, int) { return static_cast<std::uint16_t>(700); };
        spec.windowCentre = "700";
        spec.windowWidth = "100";
        return EnterSeries({framestest::WritePhantom(m_store, "constant", spec)}, "OT");
    }
    // A PET copy of CT_small in Bq/ml for a patient of 50 kg given 1 MBq at the series start:
    // SUV = value / 20.
    SeriesPtr PetCopy()
    {
        SeriesPtr series = EnterSeries({toolstest::WriteCtSmallCopy(
                                           m_store, "pet.dcm",
                                           [](DcmDataset& data) {
                                               data.putAndInsertString(DCM_SOPClassUID, "1.2.840.10008.5.1.4.1.1.128");
                                               objectmodeltest::PutBodyWeightPetTags(data);
                                           },
                                           "PT")},
                                       "PT");
        // The import's PET values: Bq/ml, and the body-weight factor of the copy's attributes.
        if (const ImagePtr image = series->GetImageList()->GetFirst()) {
            image->SetRescaleType("BQML");
            image->SetUnits("BQML");
            image->SetSuvFactor(0.05, false);
        }
        return series;
    }

    // A new view beside the frame showing the image, made the frame's active view.
    CImageView* ShowActive(const ImagePtr& image)
    {
        m_views.push_back(std::make_unique<SegmentedView>(POINT{60 + 140 * static_cast<int>(m_views.size()), 700}));
        SegmentedView& shown = *m_views.back();
        EXPECT_TRUE(shown.Show(image));
        m_frame->activeView = &shown.view;
        m_frame->GetToolsHandler()->SetViewForAllTools(&shown.view);
        return &shown.view;
    }
    CImageView* ShowActive(const SeriesPtr& series) { return ShowActive(series->GetImageList()->GetFirst()); }

    // A structure of the series, the current one.
    StructurePtr CurrentStructureOf(const SeriesPtr& series, const wchar_t* name = L"Liver")
    {
        StructurePtr structure = m_structures.Add(series, name, 0x00FF00);
        m_structures.current = structure;
        return structure;
    }
    // The series shown in an active view and its segmentation begun on a new current structure;
    // the answer of BeginSegmentation.
    bool BeginOn(const SeriesPtr& series)
    {
        ShowActive(series);
        return m_page->BeginSegmentation(CurrentStructureOf(series));
    }

    CToolsTabCtrl& Strip() const { return *Panel()->GetTabCtrl(); }

    // --- The page's controls.
    CWnd& Control(int id) { return *m_page->GetDlgItem(id); }
    bool IsEnabled(int id) { return Control(id).IsWindowEnabled() != FALSE; }
    bool IsChecked(int id) { return Control(id).SendMessage(BM_GETCHECK) == BST_CHECKED; }
    bool IsVisible(int id) { return Control(id).IsWindowVisible() != FALSE; }
    std::wstring TextOf(int id)
    {
        std::wstring text;
        Control(id).GetWindowText(text);
        return text;
    }
    void Click(int id)
    {
        m_page->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(id, BN_CLICKED)),
                            reinterpret_cast<LPARAM>(Control(id).GetSafeHwnd()));
    }
    // A scroll of the bar or slider, as the control reports it to the page.
    void Scroll(int id, WORD code, WORD position = 0)
    {
        m_page->SendMessage(WM_HSCROLL, MAKELONG(code, position), reinterpret_cast<LPARAM>(Control(id).GetSafeHwnd()));
    }
    int BarPosition(int id) { return static_cast<CScrollBar&>(Control(id)).GetScrollPos(); }
    // The bar's thumb pressed at its middle and dragged `along` pixels with the button held; the
    // bar's track position while it is still held, then the button released there.
    int DragThumb(int id, int along)
    {
        const HWND bar = Control(id).GetSafeHwnd();
        SCROLLBARINFO parts{};
        parts.cbSize = sizeof(parts);
        ::SendMessageW(bar, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&parts));
        CRect client;
        ::GetClientRect(bar, &client);
        const POINT press{(parts.xyThumbTop + parts.xyThumbBottom) / 2, client.Height() / 2};
        const POINT held{press.x + along, press.y};
        // Each drag a second after the last, so that no two presses make a double click.
        m_inputTime += 1000;
        uitest::DeliverMouse(platform::InputKind::MouseMove, uitest::ClientOnScreen(bar, press), m_inputTime);
        uitest::DeliverMouse(platform::InputKind::ButtonDown, uitest::ClientOnScreen(bar, press), m_inputTime);
        qvtest::DrainQueue();
        uitest::DeliverMouse(platform::InputKind::MouseMove, uitest::ClientOnScreen(bar, held), m_inputTime);
        qvtest::DrainQueue();
        SCROLLINFO track{};
        track.cbSize = sizeof(track);
        track.fMask = SIF_TRACKPOS;
        ::SendMessageW(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&track));
        uitest::DeliverMouse(platform::InputKind::ButtonUp, uitest::ClientOnScreen(bar, held), m_inputTime);
        qvtest::DrainQueue();
        return track.nTrackPos;
    }
    // The bar's width in pixels.
    int BarLength(int id)
    {
        CRect client;
        Control(id).GetClientRect(&client);
        return client.Width();
    }
    // A step of the spin by `delta`, as the spin asks its parent first; the page's answer.
    LRESULT Spin(int id, int delta)
    {
        NMUPDOWN step{};
        step.hdr.hwndFrom = Control(id).GetSafeHwnd();
        step.hdr.idFrom = static_cast<UINT_PTR>(id);
        step.hdr.code = UDN_DELTAPOS;
        step.iDelta = delta;
        return m_page->SendMessage(WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&step));
    }
    // The control's rectangle in the page's client coordinates.
    CRect PlaceOf(int id)
    {
        CRect rect;
        Control(id).GetWindowRect(&rect);
        m_page->ScreenToClient(&rect);
        return rect;
    }
    // The top of a template row in the page's pixels.
    int TemplateTop(int dialogUnitsTop)
    {
        CRect rect(0, dialogUnitsTop, 10, dialogUnitsTop + 10);
        m_page->MapDialogRect(&rect);
        return rect.top;
    }

    // The tool set to the section variant over positions `lower` to `upper` (plane offsets).
    void UseSectionRange(double lower, double upper)
    {
        m_tool->m_inSectionView = true;
        m_tool->m_firstPlaneLimit = zolib::Plane(0, 0, 1, lower);
        m_tool->m_lastPlaneLimit = zolib::Plane(0, 0, 1, upper);
        m_tool->m_firstPlane = m_tool->m_firstPlaneLimit;
        m_tool->m_lastPlane = m_tool->m_lastPlaneLimit;
        m_page->SetupSectionControls();
    }

    std::optional<managertest::RegisteredMeasurements> m_measurements;
    ImageDataTests::ScopedTestSettings m_settings;
    qvtest::TemporaryStore m_store;
    framefakes::FakeStructures m_structures;
    app::ServiceOverride<RoiServices> m_structuresInPlace = OverrideRoiServices(m_structures);
    framefakes::FakeSectionViewServices m_sections;
    app::ServiceOverride<SectionViewServices> m_sectionsInPlace = OverrideSectionViewServices(m_sections);
    std::vector<std::unique_ptr<SegmentedView>> m_views;
    CToolsRoiSegmentationTab* m_page = nullptr;
    CRoiSegmentationTool* m_tool = nullptr;
    DWORD m_inputTime = 0;
};

}
