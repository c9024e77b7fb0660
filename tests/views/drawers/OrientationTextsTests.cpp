// The orientation and geometry texts of the corner texts, for real image views showing pydicom's
// CT_small and MR_small and for stand-ins of the views of later folders, whose answers a test
// registers.
#include "objectmodel/Image.h"
#include "objectmodel/PatientOrientation.h"
#include "platform/base/Utf8.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "tests/views/bridge/BridgeScene.h"
#include "views/drawers/DynamicTextFormatters.h"
#include "views/drawers/OrientationTexts.h"
#include "views/neighbours/CurvedReformation.h"
#include "views/neighbours/Sections.h"
#include "workspace/segments/ISegmentImageView.h"

#include <gtest/gtest.h>

#include <string>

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

    CBaseView* sectionView = nullptr;
    bool hasSection = true;
    PatientOrientation orientation;
};

class CurvedAnswers : public views::CurvedReformationStandIn {
public:
    bool HasCprTransversalData(CBaseView& view) override { return &view == transversalView && hasData; }

    CBaseView* transversalView = nullptr;
    bool hasData = false;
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

    // The view's display orientation state, set as a rotation or flip leaves it.
    void SetDisplayState(std::int32_t state) { view->GetProcessingType().SetOrientation(&state, false, true); }

    SectionAnswers sections;
    CurvedAnswers curved;
    app::ServiceOverride<views::SectionServices> m_sectionOverride = views::OverrideSectionServices(sections);
    app::ServiceOverride<views::CurvedReformationServices> m_curvedOverride =
        views::OverrideCurvedReformationServices(curved);
    CImageView* view = nullptr;
    ISegmentImageView* imageSide = nullptr;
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

}
}
