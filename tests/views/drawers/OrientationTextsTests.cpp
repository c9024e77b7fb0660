// The orientation and geometry texts of the corner texts, for real image views showing pydicom's
// CT_small and MR_small and for stand-ins of the views of later folders, whose answers a test
// registers.
#include "app/core/CViewContext.h"
#include "objectmodel/Image.h"
#include "objectmodel/PatientOrientation.h"
#include "objectmodel/Series.h"
#include "platform/base/Utf8.h"
#include "tests/imagedata/PhantomFrameSource.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "tests/views/bitmap/BitmapViewStandIn.h"
#include "tests/views/bridge/BridgeScene.h"
#include "views/drawers/DynamicTextFormatters.h"
#include "views/drawers/OrientationTexts.h"
#include "views/neighbours/CurvedReformation.h"
#include "views/neighbours/Sections.h"
#include "workspace/segments/ISegmentImageView.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orientationtexttest {
namespace {

// The text of a placeholder for the view; "(none)" for a name without formatter.
std::wstring TextOf(const wchar_t* name, CBaseView* view)
{
    const views::DynamicTextFormatter formatter = views::FindDynamicTextFormatter(name);
    return formatter != nullptr ? formatter(view) : L"(none)";
}

// The four edge letters of the view as one text: left, right, top, bottom.
std::wstring EdgeLetters(CBaseView* view)
{
    return TextOf(L"%LEFT", view) + TextOf(L"%RIGHT", view) + TextOf(L"%TOP", view) + TextOf(L"%BOTTOM", view);
}

// A stand-in of a view of a later folder with the view type it reports.
class TypedViewStandIn : public viewstest::BaseViewStandIn {
public:
    explicit TypedViewStandIn(std::uint32_t type) : m_type(type) {}
    std::uint32_t GetViewType() override { return m_type; }

private:
    std::uint32_t m_type;
};

// The answers of the section and curved-reformation folders for the stand-ins of their views.
class SectionAnswers : public views::SectionStandIn {
public:
    bool GetSectionPatientOrientation(CBaseView& view, PatientOrientation& record) override
    {
        if (&view != sectionView || !hasSection)
            return false;
        record = orientation;
        return true;
    }

    std::optional<views::SectionPosition> GetSectionPosition(CBaseView& view) override
    {
        return &view == sectionView ? position : std::nullopt;
    }
    std::optional<int> GetSectionType(CBaseView& view) override
    {
        return &view == sectionView ? std::optional<int>(type) : std::nullopt;
    }
    bool GetSectionPlane(CBaseView& view, double& a, double& b, double& c, double& d) override
    {
        if (&view != sectionView || !hasSection)
            return false;
        a = plane[0];
        b = plane[1];
        c = plane[2];
        d = plane[3];
        return true;
    }
    std::optional<views::ReprojectionState> GetReprojectionState(CBaseView& view) override
    {
        return &view == reprojectionView ? reprojection : std::nullopt;
    }

    CBaseView* sectionView = nullptr;
    bool hasSection = true;
    PatientOrientation orientation;
    std::optional<views::SectionPosition> position;
    int type = 0;
    double plane[4] = {0, 0, 1, 0};
    CBaseView* reprojectionView = nullptr;
    std::optional<views::ReprojectionState> reprojection;
};

class CurvedAnswers : public views::CurvedReformationStandIn {
public:
    bool HasCprTransversalData(CBaseView& view) override { return &view == transversalView && hasData; }

    std::optional<double> GetCprPathAngle(CBaseView& view) override
    {
        return &view == cprView ? angle : std::nullopt;
    }
    std::optional<double> GetCprPathLength(CBaseView& view) override
    {
        return &view == cprView ? length : std::nullopt;
    }
    std::optional<std::array<double, 3>> GetCprTransversalDistances(CBaseView& view) override
    {
        return &view == cprView ? distances : std::nullopt;
    }

    CBaseView* transversalView = nullptr;
    bool hasData = false;
    CBaseView* cprView = nullptr;
    std::optional<double> angle;
    std::optional<double> length;
    std::optional<std::array<double, 3>> distances;
};

// A bitmap view over a phantom that shows an image of the test's and answers the pixel size and
// spacing, the monitor calibration, the view type and the zoom the test gives, so that its pixel
// sizes and zoom texts can be worked by hand.
class GeometryViewStandIn final : public bitmapviewtest::BitmapViewStandIn, public CViewContext {
public:
    utility::intrusive_ptr<odm::Image> GetCurrentImage() override { return image; }
    utility::intrusive_ptr<odm::Series> GetShownObject(bool) override { return image ? image->GetSeries() : nullptr; }
    bool GetPixelSize(SIZE& size, zolib::Point2& spacing) override
    {
        size = pixelSize;
        spacing = pixelSpacing;
        return pixelSize.cx > 0 && pixelSize.cy > 0;
    }
    bool GetMonitorPixelSize(const RECT&, double& size) override
    {
        size = monitorPixelSize;
        return monitorPixelSize > 0;
    }
    std::uint32_t GetViewType() override { return viewType; }
    void SetZoomModeField(int mode) { m_zoomMode = mode; }

    utility::intrusive_ptr<odm::Image> image;
    SIZE pixelSize{0, 0};
    zolib::Point2 pixelSpacing;
    double monitorPixelSize = 0;
    std::uint32_t viewType = 3;
};

// A real image view of a pane showing pydicom files, with the later folders' answers registered.
class OrientationTextScene : public bridgetest::BridgeScene {
protected:
    void SetUp() override
    {
        CMultipleViewPane* pane = MakePane();
        ASSERT_NE(pane, nullptr);
        view = ImageViewOfCell(*pane, 0);
        ASSERT_NE(view, nullptr);
        imageSide = dynamic_cast<ISegmentImageView*>(pane->GetView(0));
        ASSERT_NE(imageSide, nullptr);
    }

    // The pydicom file shown in the view; its image, or null.
    bridgetest::ImagePtr Show(const std::string& name)
    {
        const bridgetest::ImagePtr image = ImportFile(name);
        if (image)
            imageSide->ShowObject(image, PackedPosition{0, 0}, 0);
        return image;
    }

    // A copy of the pydicom file in a study, series and instance of its own, edited with
    // dcmodify, shown in the view; its image, or null.
    bridgetest::ImagePtr ShowCopy(const std::string& name, std::vector<std::string> insertions,
                                  const std::vector<std::string>& erasures = {})
    {
        char uid[100];
        insertions.push_back(std::string("(0020,000D)=") + dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT));
        insertions.push_back(std::string("(0020,000E)=") + dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT));
        insertions.push_back(std::string("(0008,0018)=") + dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
        const bridgetest::ImagePtr image = ImportEditedCopy(name, insertions, erasures);
        if (image)
            imageSide->ShowObject(image, PackedPosition{0, 0}, 0);
        return image;
    }

    // A 400 x 400 geometry view over a phantom of `imageSize` square pixels with the spacing
    // given, at zoom 1, showing `image`.
    GeometryViewStandIn* MakeGeometryView(int imageSize, zolib::Point2 spacing, bridgetest::ImagePtr image)
    {
        geometryView.reset();
        auto phantom = utility::intrusive_ptr<ImageDataTests::PhantomFrameSource>(new ImageDataTests::PhantomFrameSource(
            static_cast<std::uint32_t>(imageSize), static_cast<std::uint32_t>(imageSize), 8));
        phantom->AddUniformFrame(100);
        geometryView = std::make_unique<GeometryViewStandIn>();
        geometryView->SetSource(phantom);
        geometryView->pixelSize = SIZE{imageSize, imageSize};
        geometryView->pixelSpacing = spacing;
        geometryView->image = std::move(image);
        EXPECT_TRUE(geometryView->CreateEx(0, nullptr, L"geometry view", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400,
                                           nullptr, nullptr));
        ImageData::Graph* graph = geometryView->GetGraph(true);
        EXPECT_NE(graph, nullptr);
        if (graph != nullptr) {
            EXPECT_TRUE(graph->GetOutputFrame().IsValid());
        }
        geometryView->SetZoom(1);
        return geometryView.get();
    }

    void TearDown() override { geometryView.reset(); }

    // The view's display orientation state, set as a rotation or flip leaves it.
    void SetDisplayState(std::int32_t state) { view->GetProcessingType().SetOrientation(&state, false, true); }

    SectionAnswers sections;
    CurvedAnswers curved;
    app::ServiceOverride<views::SectionServices> m_sectionOverride = views::OverrideSectionServices(sections);
    app::ServiceOverride<views::CurvedReformationServices> m_curvedOverride =
        views::OverrideCurvedReformationServices(curved);
    CImageView* view = nullptr;
    ISegmentImageView* imageSide = nullptr;
    std::unique_ptr<GeometryViewStandIn> geometryView;
};

TEST_F(OrientationTextScene, EdgeLettersOfAnAxialCTFollowEveryDisplayState)
{
    // CT_small's rows run towards the patient's left and its columns towards the back, so that
    // the unturned image shows R, L, A and P at the left, right, top and bottom.
    ASSERT_TRUE(Show("CT_small.dcm"));
    const wchar_t* const kLetters[8] = {
        L"RLAP", L"RLPA", L"PARL", L"APRL", L"LRPA", L"LRAP", L"APLR", L"PALR",
    };
    for (std::int32_t state = 0; state < 8; ++state) {
        SCOPED_TRACE("state " + std::to_string(state));
        SetDisplayState(state);
        EXPECT_EQ(EdgeLetters(view), kLetters[state]);
        EXPECT_EQ(views::IsLeftEdgePosterior(view), kLetters[state][0] == L'P');
    }
}

TEST_F(OrientationTextScene, EdgeLettersOfAQuarterTurnOfTheMR)
{
    ASSERT_TRUE(Show("MR_small.dcm"));
    EXPECT_EQ(EdgeLetters(view), L"RLAP");
    // A quarter turn right brings the image's bottom edge to the left of the screen.
    view->Rotate(ImageData::ImageProcessingType::OrientationOperation::TurnRight, false);
    EXPECT_EQ(view->GetProcessingType().orientation, 2);
    EXPECT_EQ(TextOf(L"%LEFT", view), L"P");
    EXPECT_TRUE(views::IsLeftEdgePosterior(view));
}

TEST_F(OrientationTextScene, EdgeLettersAskTheViewOfWhatItShows)
{
    std::wstring text = L"kept";
    // No view; a view with nothing to show keeps the text and answers true.
    EXPECT_FALSE(views::GetEdgeOrientationLetter(text, nullptr, views::kEdgeSideLeft));
    EXPECT_FALSE(views::IsLeftEdgePosterior(nullptr));
    EXPECT_TRUE(views::GetEdgeOrientationLetter(text, view, views::kEdgeSideLeft));
    EXPECT_EQ(text, L"kept");
    EXPECT_EQ(EdgeLetters(view), L"");

    // A section view's record comes from its folder; a direction it does not know shows "?".
    TypedViewStandIn section(0x13);
    sections.sectionView = &section;
    sections.orientation.flags = PatientOrientation::kValid;
    sections.orientation.rowCode = PatientOrientation::kHead;
    sections.orientation.columnCode = PatientOrientation::kNone;
    EXPECT_EQ(EdgeLetters(&section), L"FH??");
    // A side that is no side shows no edge.
    text = L"kept";
    EXPECT_TRUE(views::GetEdgeOrientationLetter(text, &section, 5));
    EXPECT_EQ(text, L"kept");
    // A record that is not present, or none at all, shows nothing.
    sections.orientation.flags = 0;
    EXPECT_EQ(EdgeLetters(&section), L"");
    sections.orientation.flags = PatientOrientation::kValid;
    sections.hasSection = false;
    EXPECT_EQ(EdgeLetters(&section), L"");

    // A transversal view of a curved reformation answers false until it has data.
    TypedViewStandIn transversal(0x1003);
    curved.transversalView = &transversal;
    sections.sectionView = &transversal;
    sections.hasSection = true;
    sections.orientation.Init(PatientOrientation::kLeft, PatientOrientation::kPosterior);
    EXPECT_FALSE(views::GetEdgeOrientationLetter(text, &transversal, views::kEdgeSideLeft));
    EXPECT_EQ(EdgeLetters(&transversal), L"");
    curved.hasData = true;
    EXPECT_EQ(EdgeLetters(&transversal), L"RLAP");
}


TEST_F(OrientationTextScene, AMammogramHungWithTheBackAtTheLeftShowsPThere)
{
    // Without a plane, the record comes from Patient Orientation: rows towards the anterior side
    // put the posterior side at the left.
    ASSERT_TRUE(ShowCopy("CT_small.dcm", {"(0008,0060)=MG", "(0020,0020)=A\\R"}, {"(0020,0037)", "(0020,0032)"}));
    EXPECT_EQ(EdgeLetters(view), L"PALR");
    EXPECT_TRUE(views::IsLeftEdgePosterior(view));
    ASSERT_TRUE(ShowCopy("CT_small.dcm", {"(0008,0060)=MG", "(0020,0020)=P\\L"}, {"(0020,0037)", "(0020,0032)"}));
    EXPECT_EQ(TextOf(L"%LEFT", view), L"A");
    EXPECT_FALSE(views::IsLeftEdgePosterior(view));
}

TEST_F(OrientationTextScene, PlaneTextsOfEditedCTs)
{
    // CT_small lies at (-158.135803, -179.035797, -75.699997) with 128 x 128 pixels of
    // 0.661468 mm; the centre of the image lies 63.5 pixels from the first one along both axes.
    // The file's x grows towards the patient's left and its y towards the back, so its negative
    // x and y lie on the right and the front.
    struct Case {
        const char* what;
        std::vector<std::string> insertions;
        std::wstring orientation;
        std::wstring coi;
        std::wstring offset;
    };
    const Case cases[] = {
        {"as stored", {}, L"Axial", L"Ax: F75.7", L"Offset: -75.7 mm"},
        {"moved to z = -35.26", {"(0020,0032)=-158.135803\\-179.035797\\-35.26"}, L"Axial", L"Ax: F35.3",
         L"Offset: -35.3 mm"},
        {"above the origin", {"(0020,0032)=-158.135803\\-179.035797\\12.34"}, L"Axial", L"Ax: H12.3",
         L"Offset: 12.3 mm"},
        // The column direction tilted by 0.14107 towards the head: the centre rises by
        // 63.5 x 0.661468 x 0.14107 = 5.925 mm.
        {"tilted", {"(0020,0037)=1\\0\\0\\0\\0.99\\0.14107"}, L"Axial", L"Ax: F69.8 (COI)", L""},
        {"sagittal", {"(0020,0037)=0\\1\\0\\0\\0\\-1"}, L"Sagittal", L"Sag: R158.1", L""},
        {"coronal", {"(0020,0037)=1\\0\\0\\0\\0\\-1"}, L"Coronal", L"Cor: A179.0", L""},
        {"sagittal on the left", {"(0020,0037)=0\\1\\0\\0\\0\\-1", "(0020,0032)=20.05\\-179.035797\\-75.7"},
         L"Sagittal", L"Sag: L20.1", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ShowCopy("CT_small.dcm", c.insertions));
        EXPECT_EQ(TextOf(L"%orientation", view), c.orientation);
        EXPECT_EQ(TextOf(L"%coi", view), c.coi);
        if (!c.offset.empty())
            EXPECT_EQ(TextOf(L"%offset", view), c.offset);
        else
            EXPECT_NE(TextOf(L"%offset", view), L"");
    }
    // The MR lies above the origin.
    ASSERT_TRUE(Show("MR_small.dcm"));
    EXPECT_EQ(TextOf(L"%coi", view), L"Ax: H6.6");
    EXPECT_EQ(TextOf(L"%orientation", view), L"Axial");
}

TEST_F(OrientationTextScene, FieldOfViewIsTheShownAreaInCentimetres)
{
    // The 128 pixels of 0.661468 mm fill the view: 84.668 mm each way.
    ASSERT_TRUE(Show("CT_small.dcm"));
    EXPECT_EQ(TextOf(L"%dfov", view), L"DFOV: 8.5 x 8.5 cm");
    // The cell's frame leaves the view a client of 508 x 508, which the image fills: each screen
    // pixel shows 84.668 / 508 = 0.1667 mm, and an image pixel covers 508 / 128 = 3.97 of them.
    RECT client{};
    view->GetClientRect(&client);
    ASSERT_EQ(client.right - client.left, 508);
    ASSERT_EQ(client.bottom - client.top, 508);
    EXPECT_EQ(TextOf(L"%pixel_size_original_displayed", view), L"Original: 0.661 mm, Displayed: 0.167 mm");
    EXPECT_EQ(TextOf(L"%pixel_size_magnification", view), L"Magnification: 3.97");
    // Zoomed in twice as far, half of it shows.
    view->SetZoom(view->GetZoom() * 2);
    EXPECT_EQ(TextOf(L"%dfov", view), L"DFOV: 4.2 x 4.2 cm");
    EXPECT_EQ(TextOf(L"%pixel_size_magnification", view), L"Magnification: 7.94");
    // MR_small: 64 pixels of 0.3125 mm, 20 mm.
    ASSERT_TRUE(Show("MR_small.dcm"));
    EXPECT_EQ(TextOf(L"%dfov", view), L"DFOV: 2.0 x 2.0 cm");
    view->SetZoom(1.5);
    EXPECT_EQ(TextOf(L"%Z", view), L"Zoom: 150%");
}

TEST_F(OrientationTextScene, PlaneTextsOfGeometryThatIsNoPlane)
{
    // Without a usable orientation the image has no plane: no plane texts, and the projection
    // texts instead of the plane class.
    ASSERT_TRUE(ShowCopy("CT_small.dcm", {"(0020,0037)=0\\0\\0\\0\\0\\0"}));
    for (const wchar_t* name : {L"%coi", L"%offset", L"%dfov", L"%orientation"}) {
        SCOPED_TRACE(platform::WideToUtf8(name));
        EXPECT_EQ(TextOf(name, view), L"");
    }
    ASSERT_TRUE(ShowCopy("CT_small.dcm", {"(0020,0037)=1\\0\\0\\1\\0\\0"}));
    for (const wchar_t* name : {L"%coi", L"%offset", L"%dfov"}) {
        SCOPED_TRACE(platform::WideToUtf8(name));
        EXPECT_EQ(TextOf(name, view), L"");
    }
}

TEST_F(OrientationTextScene, OrientationOfAProjectionImageIsItsLateralityAndView)
{
    struct Case {
        const char* what;
        std::vector<std::string> insertions;
        std::wstring text;
    };
    const Case cases[] = {
        {"laterality and view position", {"(0020,0062)=L", "(0018,5101)=MLO"}, L"L MLO"},
        {"view position alone", {"(0018,5101)=CC"}, L"CC"},
        {"laterality alone", {"(0020,0060)=R"}, L"R"},
        {"neither", {}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> insertions = c.insertions;
        insertions.push_back("(0008,0060)=MG");
        ASSERT_TRUE(ShowCopy("CT_small.dcm", insertions, {"(0020,0037)", "(0020,0032)"}));
        EXPECT_EQ(TextOf(L"%orientation", view), c.text);
    }
}

TEST_F(OrientationTextScene, PixelSizeOfTheImageInTheOrderOfTheFile)
{
    struct Case {
        const char* what;
        const char* spacing; // rows\columns
        std::wstring text;
    };
    const Case cases[] = {
        {"square", "0.661468\\0.661468", L"Pixel size: 0.661 mm"},
        {"rows further apart", "0.7\\0.5", L"Pixel size: 0.700 x 0.500 mm"},
        {"within 1e-6", "0.5\\0.5000005", L"Pixel size: 0.500 mm"},
        {"zero", "0\\0.5", L""},
        {"negative", "-0.5\\0.5", L""},
        {"not a number", "nan\\0.5", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ShowCopy("CT_small.dcm", {std::string("(0028,0030)=") + c.spacing}));
        EXPECT_EQ(TextOf(L"%pixel_size", view), c.text);
    }
}

TEST_F(OrientationTextScene, PixelSizesAndMagnificationsWorkedByHand)
{
    // A 400 x 400 view at zoom 1: an image of 200 pixels shows each of them on 2 x 2 screen
    // pixels; one of 800 pixels shows 2 x 2 of them on each screen pixel.
    struct Case {
        const char* what;
        int imageSize;
        zolib::Point2 spacing;
        std::uint32_t viewType;
        std::wstring sizes;
        std::wstring magnification;
    };
    const Case cases[] = {
        {"square and small", 200, {0.2, 0.2}, 3, L"Original: 200 \u00B5m, Displayed: 100 \u00B5m",
         L"Magnification: 2.00"},
        {"at the micrometre limit", 200, {0.5, 0.5}, 3, L"Original: 500 \u00B5m, Displayed: 250 \u00B5m",
         L"Magnification: 2.00"},
        {"square and large", 200, {1.0, 1.0}, 3, L"Original: 1.000 mm, Displayed: 0.500 mm", L"Magnification: 2.00"},
        // The smaller spacing sets the scale: columns 1.4 times as wide.
        {"unequal", 200, {0.7, 0.5}, 3, L"Original: 0.700 x 0.500 mm, Displayed: 0.350 x 0.350 mm",
         L"Magnification: 2.00 x 1.43"},
        // Written in the original's micrometres although the displayed size is above 0.5 mm.
        {"shown smaller than stored", 800, {0.4, 0.4}, 3, L"Original: 400 \u00B5m, Displayed: 800 \u00B5m",
         L"Magnification: 0.50"},
        {"a print cell", 200, {0.7, 0.5}, 0x10B, L"Original: 0.700 x 0.500 mm", L"Magnification: 2.00 x 1.43"},
        {"an export view", 200, {0.2, 0.2}, 0x2B, L"Original: 200 \u00B5m", L"Magnification: 2.00"},
        {"no spacing", 200, {0, 0}, 3, L"", L""},
        {"a pixel aspect ratio", 200, {-1, -2}, 3, L"", L""},
        {"one spacing missing", 200, {0.5, 0}, 3, L"", L""},
        {"not a number", 200, {std::nan(""), 0.5}, 3, L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GeometryViewStandIn* shown = MakeGeometryView(c.imageSize, c.spacing, nullptr);
        ASSERT_NE(shown, nullptr);
        shown->viewType = c.viewType;
        EXPECT_EQ(TextOf(L"%pixel_size_original_displayed", shown), c.sizes);
        EXPECT_EQ(TextOf(L"%pixel_size_magnification", shown), c.magnification);
        // No calibrated monitor: no true size.
        EXPECT_EQ(TextOf(L"%true_size_magnification", shown), L"");
    }

    // On a monitor of 0.25 mm pixels, a screen pixel showing 0.1 mm magnifies 2.5 times.
    GeometryViewStandIn* shown = MakeGeometryView(200, {0.2, 0.2}, nullptr);
    ASSERT_NE(shown, nullptr);
    shown->monitorPixelSize = 0.25;
    EXPECT_EQ(TextOf(L"%true_size_magnification", shown), L"True size magnification: 2.50");
    zolib::Point2 original;
    zolib::Point2 trueSize;
    ASSERT_TRUE(shown->GetPixelSizes(&original, nullptr, nullptr, &trueSize));
    EXPECT_DOUBLE_EQ(original.x, 0.2);
    EXPECT_DOUBLE_EQ(trueSize.y, 2.5);
    // A view without a client area has no pixel sizes.
    shown->MoveWindow(0, 0, 0, 0, FALSE);
    EXPECT_FALSE(shown->GetPixelSizes(&original, nullptr, nullptr, nullptr));
    EXPECT_EQ(TextOf(L"%pixel_size_magnification", shown), L"");
}

TEST_F(OrientationTextScene, ZoomTextByFactorAndMode)
{
    const bridgetest::ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    struct Case {
        const char* what;
        double zoom;
        int mode;
        std::wstring text;
    };
    const Case cases[] = {
        {"zoomed", 1.5, 0, L"Zoom: 150%"},
        {"one without mode", 1, 0, L""},
        {"one in true size", 1, 1, L"Zoom: 100% (True size)"},
        {"half in right size", 0.5, 2, L"Zoom: 50% (Right size)"},
        {"native size is no mode of the text", 1, 3, L""},
        {"no zoom factor", 0, 0, L"Zoom: 1:1"},
        {"no zoom factor in true size", 0, 1, L"Zoom: 1:1 (True size)"},
    };
    GeometryViewStandIn* shown = MakeGeometryView(200, {0.5, 0.5}, image);
    ASSERT_NE(shown, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown->zoom = c.zoom;
        shown->SetZoomModeField(c.mode);
        EXPECT_EQ(TextOf(L"%Z", shown), c.text);
    }
    // Nothing shown: no zoom text.
    shown->image = nullptr;
    shown->zoom = 1.5;
    EXPECT_EQ(TextOf(L"%Z", shown), L"");
}

TEST_F(OrientationTextScene, PlaneClassAndSectionTypeNames)
{
    struct Case {
        int number;
        std::wstring planeClass;
        bool isClass;
        std::wstring sectionType;
    };
    const Case cases[] = {
        {1, L"Axial", true, L"Axial"},        {2, L"Coronal", true, L"Sagittal"},
        {3, L"Sagittal", true, L"Coronal"},   {4, L"", false, L"Arbitrary"},
        {0, L"", false, L"Undefined"},        {-1, L"", false, L"Undefined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        std::wstring text = L"before";
        EXPECT_EQ(views::GetPlaneClassText(c.number, text), c.isClass);
        EXPECT_EQ(text, c.planeClass);
        EXPECT_EQ(views::GetSectionTypeText(c.number), c.sectionType);
    }
}

TEST_F(OrientationTextScene, SectionTextsComeFromTheSectionView)
{
    TypedViewStandIn section(0x13);
    sections.sectionView = &section;
    // Nothing from a view that is no section view, nor from one without a section.
    for (const wchar_t* name : {L"%section_P", L"%section_L", L"%section_T"}) {
        SCOPED_TRACE(platform::WideToUtf8(name));
        EXPECT_EQ(TextOf(name, view), L"");
    }
    sections.hasSection = false;
    EXPECT_EQ(TextOf(L"%section_L", &section), L"");
    EXPECT_EQ(TextOf(L"%section_P", &section), L"");
    sections.hasSection = true;

    sections.position = views::SectionPosition{12.34, -50, 80.04};
    sections.plane[0] = 0;
    sections.plane[1] = -0.6;
    sections.plane[2] = 0.8;
    sections.plane[3] = -12.5;
    // The current position, then the range from the smallest to the largest.
    EXPECT_EQ(TextOf(L"%section_P", &section), L"Position: 12.3 mm (-50.0 to 80.0 mm)");
    EXPECT_EQ(TextOf(L"%section_L", &section), L"Plane: 0.00 x + -0.60 y + 0.80 z + -12.50 = 0");
    const std::pair<int, std::wstring> types[] = {
        {1, L"Axial section"}, {2, L"Sagittal section"}, {3, L"Coronal section"},
        {4, L"Arbitrary section"}, {0, L"Undefined section"}, {7, L"Undefined section"},
    };
    for (const auto& [type, text] : types) {
        sections.type = type;
        EXPECT_EQ(TextOf(L"%section_T", &section), text);
    }
}

TEST_F(OrientationTextScene, ReprojectionTextByDirection)
{
    TypedViewStandIn reprojection(0x203);
    sections.reprojectionView = &reprojection;
    EXPECT_EQ(TextOf(L"%reprojection_info", &reprojection), L"");
    views::ReprojectionState state;
    state.windowSize = 300;
    state.viewPoint[0] = 1;
    state.viewPoint[1] = 2;
    state.viewPoint[2] = 3.25;
    state.targetPoint[0] = -4;
    state.targetPoint[1] = 0;
    state.targetPoint[2] = 5.5;
    const std::pair<int, std::wstring> directions[] = {
        {0, L"Reprojection: anterior, window 300.0"},
        {1, L"Reprojection: right, window 300.0"},
        {2, L"Reprojection: top, window 300.0"},
        {3, L"Reprojection: view point (1.0, 2.0, 3.2), target (-4.0, 0.0, 5.5), window 300.0"},
        {4, L"Reprojection: "},
    };
    state.upToDate = true;
    for (const auto& [direction, text] : directions) {
        state.direction = direction;
        sections.reprojection = state;
        EXPECT_EQ(TextOf(L"%reprojection_info", &reprojection), text);
    }
    state.upToDate = false;
    sections.reprojection = state;
    EXPECT_EQ(TextOf(L"%reprojection_info", &reprojection), L"Reprojection not up to date");
    // An image view is no reprojection view.
    EXPECT_EQ(TextOf(L"%reprojection_info", view), L"");
}

TEST_F(OrientationTextScene, CurvedReformationTexts)
{
    TypedViewStandIn cpr(0x803);
    curved.cprView = &cpr;
    for (const wchar_t* name : {L"%Angle", L"%CPR_path_length", L"%CPR_transversal_distance"}) {
        SCOPED_TRACE(platform::WideToUtf8(name));
        EXPECT_EQ(TextOf(name, &cpr), L"");
        EXPECT_EQ(TextOf(name, view), L"");
    }

    // The angle truncated toward zero; a value that is no number or lies beyond the int range
    // shows nothing rather than a converted garbage value.
    const double kInfinity = std::numeric_limits<double>::infinity();
    const std::pair<double, std::wstring> angles[] = {
        {-12.7, L"Angle: -12\u00B0"},
        {12.7, L"Angle: 12\u00B0"},
        {-0.5, L"Angle: 0\u00B0"},
        {0, L""},
        {2147483647.9, L"Angle: 2147483647\u00B0"},
        {-2147483648.9, L"Angle: -2147483648\u00B0"},
        {2147483648.0, L""},
        {-3e9, L""},
        {1e300, L""},
        {std::nan(""), L""},
        {kInfinity, L""},
        {-kInfinity, L""},
    };
    for (const auto& [angle, text] : angles) {
        SCOPED_TRACE(angle);
        curved.angle = angle;
        EXPECT_EQ(TextOf(L"%Angle", &cpr), text);
    }

    const std::pair<double, std::wstring> lengths[] = {
        {123.4, L"Path length: 123 mm"},
        {99.9, L"Path length: 99.9 mm"},
        {100, L"Path length: 100 mm"},
        {0, L"Path length: 0.0 mm"},
    };
    for (const auto& [length, text] : lengths) {
        SCOPED_TRACE(length);
        curved.length = length;
        EXPECT_EQ(TextOf(L"%CPR_path_length", &cpr), text);
    }

    // A-B of 20.3 mm with one decimal, B-C of 130.3 mm with none; the order along the path does
    // not matter.
    curved.distances = std::array<double, 3>{10, 30.3, 160.6};
    EXPECT_EQ(TextOf(L"%CPR_transversal_distance", &cpr), L"A-B: 20.3 mm\nB-C: 130 mm");
    curved.distances = std::array<double, 3>{160.6, 30.3, 10};
    EXPECT_EQ(TextOf(L"%CPR_transversal_distance", &cpr), L"A-B: 130 mm\nB-C: 20.3 mm");
}

}
}
