// The corner texts' placeholders: the table's names, exact and case-sensitive, and the texts its
// formatters give for real image views showing pydicom's CT_small and MR_small, edited with
// dcmodify at test time, and for stand-ins of the views of later folders (section, CPR and CPR
// transversal views) and a fusion view.
#include "core/dicomtext/DicomDateTime.h"
#include "objectmodel/DateTimeRecord.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/base/Utf8.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "tests/views/drawers/CornerTextViewScene.h"
#include "views/drawers/DynamicTextFormatters.h"
#include "views/drawers/ResourceText.h"
#include "views/neighbours/CurvedReformation.h"
#include "views/neighbours/Fusion.h"
#include "views/neighbours/Sections.h"
#include "workspace/segments/ISegmentImageView.h"

#include <gtest/gtest.h>

#include <iterator>
#include <latch>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace cornertexttest {
namespace {

using views::FindDynamicTextFormatter;
using views::GetDynamicTextFormatters;

// The text of a placeholder for the view; "(none)" for a name without formatter.
std::wstring TextOf(const wchar_t* name, CBaseView* view)
{
    const views::DynamicTextFormatter formatter = FindDynamicTextFormatter(name);
    return formatter != nullptr ? formatter(view) : L"(none)";
}

// The user's short form of a DICOM date, as the date placeholders show it.
std::wstring ShortDate(const char* da)
{
    wchar_t buffer[50] = {};
    DicomDateTime::FormatDateW(DicomDateTime::ParseDA(da), L"%x", std::size(buffer), buffer);
    return buffer;
}

TEST(DynamicTextFormatters, HoldTheSixtySixPlaceholderNamesExactly)
{
    // The placeholder vocabulary of the templates, "%image_comments" once.
    const std::set<std::wstring> names = {
        L"%S", L"%image_number", L"%image_identification", L"%image_comments", L"%image", L"%frame_number",
        L"%offset", L"%coi", L"%Z", L"%section_O", L"%section_P", L"%section_L", L"%section_T", L"%fusion_S",
        L"%patient_name", L"%study_id", L"%series_description", L"%study_description", L"%institution_name",
        L"%patient_id", L"%patient_age_and_sex", L"%accession_number", L"%ref_phys", L"%perf_phys", L"%operator",
        L"%birth_date", L"%study_date_and_time", L"%study_date", L"%study_time", L"%body_part_examined",
        L"%rel_exposure", L"%dap", L"%entrance_dose", L"%organ_dose", L"%organ_exp", L"%xray_output",
        L"%pat_comments", L"%pat_pos", L"%conv_kernel", L"%slice_location", L"%acquisition_date_and_time",
        L"%pixel_size_original_displayed", L"%pixel_size_magnification", L"%true_size_magnification",
        L"%pixel_size", L"%dfov", L"%window_and_level", L"%window_level_preset", L"%transformation_type",
        L"%orientation", L"%modality_specific", L"%contrast_bolus_agent", L"%gantry_tilt", L"%reprojection_info",
        L"%Angle", L"%CPR_projection_type", L"%CPR_path_length", L"%CPR_transversal_distance",
        L"%TransversalView_Number", L"%LEFT", L"%RIGHT", L"%BOTTOM", L"%TOP", L"%manufacturer",
        L"%manufacturer_model_name", L"%radiopharmaceutical",
    };
    ASSERT_EQ(names.size(), 66U);
    const views::DynamicTextFormatters& table = GetDynamicTextFormatters();
    std::set<std::wstring> keys;
    for (const auto& [name, formatter] : table) {
        keys.insert(name);
        EXPECT_NE(formatter, nullptr);
    }
    EXPECT_EQ(keys, names);
    // The same table every time.
    EXPECT_EQ(&GetDynamicTextFormatters(), &table);

    // "%image" is another name of the image number.
    EXPECT_NE(FindDynamicTextFormatter(L"%image"), nullptr);
    EXPECT_EQ(FindDynamicTextFormatter(L"%image"), FindDynamicTextFormatter(L"%image_number"));
    EXPECT_NE(FindDynamicTextFormatter(L"%image_comments"), FindDynamicTextFormatter(L"%image_number"));
    // Names that no formatter has: another case, a name of a default template that is no
    // placeholder, one the corner-text container leaves in a cell, parts and extensions of names.
    for (const wchar_t* name :
         {L"%Image", L"%numOfDraws", L"%Patient_Orientation", L"%s", L"%left", L"image", L"%image ", L"%imag", L""}) {
        SCOPED_TRACE(platform::WideToUtf8(name));
        EXPECT_EQ(FindDynamicTextFormatter(name), nullptr);
    }
}

TEST(DynamicTextFormatters, GiveTheEmptyTextWithoutViewOrWithAViewThatShowsNothing)
{
    viewstest::BaseViewStandIn empty;
    for (const auto& [name, formatter] : GetDynamicTextFormatters()) {
        SCOPED_TRACE(platform::WideToUtf8(name));
        EXPECT_EQ(formatter(nullptr), L"");
        EXPECT_EQ(formatter(&empty), L"");
    }
}

TEST(DynamicTextFormatters, AreOneTableForThreadsThatAskAtOnce)
{
    // Run alone, the threads race for the table's first use; each must see the whole table.
    constexpr int kThreads = 8;
    struct Seen {
        const views::DynamicTextFormatters* table = nullptr;
        std::size_t size = 0;
        bool found = false;
    };
    std::latch start(kThreads);
    std::vector<Seen> seen(kThreads);
    {
        std::vector<std::jthread> threads;
        threads.reserve(seen.size());
        for (Seen& mine : seen) {
            threads.emplace_back([&start, &mine] {
                start.arrive_and_wait();
                mine.table = &GetDynamicTextFormatters();
                mine.size = mine.table->size();
                mine.found = FindDynamicTextFormatter(L"%study_time") != nullptr;
            });
        }
    }
    for (const Seen& each : seen) {
        EXPECT_EQ(each.table, &GetDynamicTextFormatters());
        EXPECT_EQ(each.size, 66U);
        EXPECT_TRUE(each.found);
    }
}

// The answers the views of later folders give, for stand-ins of those views: a section view, a
// CPR view, a CPR transversal view, and a view taken for a fusion view with its fused series.
class SectionViewStandIn : public views::SectionStandIn {
public:
    std::optional<bool> IsSectionViewLinked(CBaseView& view) override
    {
        return &view == sectionView ? std::optional<bool>(sectionLinked) : std::nullopt;
    }

    CBaseView* sectionView = nullptr;
    bool sectionLinked = false;
};

class CprViewsStandIn : public views::CurvedReformationStandIn {
public:
    std::optional<bool> IsCprPathStraightened(CBaseView& view) override
    {
        return &view == cprView ? std::optional<bool>(straightened) : std::nullopt;
    }
    int GetCprTransversalViewNumber(CBaseView& view) override
    {
        return &view == transversalView ? transversalNumber : 0;
    }

    CBaseView* cprView = nullptr;
    bool straightened = false;
    CBaseView* transversalView = nullptr;
    int transversalNumber = 0;
};

class FusionViewStandIn : public views::FusionStandIn {
public:
    bool IsFusionView(CBaseView& view) override { return &view == fusionView; }
    void GetFusionSeries(CBaseView& /*fusionView*/, SeriesRef& fused, SeriesRef& third) override
    {
        fused = fusedSeries;
        third = nullptr;
    }

    CBaseView* fusionView = nullptr;
    SeriesRef fusedSeries;
};

// A real image view of a pane, showing pydicom files imported after dcmodify changed copies of
// them, with the stand-ins of the later views' answers registered.
class CornerTextScene : public drawertest::CornerTextViewScene {
protected:
    struct Expected {
        const wchar_t* placeholder;
        std::wstring text;
    };
    void ExpectTexts(CBaseView* shown, const std::vector<Expected>& expected)
    {
        for (const Expected& each : expected) {
            SCOPED_TRACE(platform::WideToUtf8(each.placeholder));
            EXPECT_EQ(TextOf(each.placeholder, shown), each.text);
        }
    }

    SectionViewStandIn sectionViews;
    CprViewsStandIn cprViews;
    FusionViewStandIn fusionViews;
    // The stand-ins answer while the scene lives.
    app::ServiceOverride<views::SectionServices> m_sectionOverride = views::OverrideSectionServices(sectionViews);
    app::ServiceOverride<views::CurvedReformationServices> m_cprOverride =
        views::OverrideCurvedReformationServices(cprViews);
    app::ServiceOverride<views::FusionServices> m_fusionOverride = views::OverrideFusionServices(fusionViews);
};

TEST_F(CornerTextScene, ShowTheSeriesAndImageValuesOfAnEditedCT)
{
    const bridgetest::ImagePtr image =
        ShowEditedCopy("CT_small.dcm", {"(0008,0030)=080503", "(0018,115E)=0.123", "(0020,0011)=3",
                                        "(0010,0030)=19610315", "(0018,1120)=12.5", "(0040,0318)=BREAST"});
    ASSERT_TRUE(image);
    ASSERT_EQ(view->GetCurrentImage(), image);
    // The study's series dictionary numbers series that share a number; this one is the second.
    image->GetSeries()->SetSubNumber(2);
    ASSERT_FALSE(ShortDate("20040119").empty());

    ExpectTexts(view, {
                          {L"%S", L"Se: 3.2"},
                          {L"%patient_name", L"CompressedSamples^CT1"},
                          {L"%patient_id", L"1CT1"},
                          {L"%study_id", L"1CT1"},
                          {L"%institution_name", L"JFK IMAGING CENTER"},
                          {L"%study_description", L"e+1"},
                          {L"%series_description", L""},
                          {L"%accession_number", L""},
                          {L"%pat_pos", L"FFS"},
                          {L"%image_comments", L"Uncompressed"},
                          {L"%conv_kernel", L"STANDARD"},
                          {L"%contrast_bolus_agent", L"ISOVUE300/100"},
                          {L"%manufacturer", L"GE MEDICAL SYSTEMS"},
                          {L"%manufacturer_model_name", L"RHAPSODE"},
                          {L"%radiopharmaceutical", L""},
                          {L"%study_time", L"08:05:03"},
                          {L"%study_date", ShortDate("20040119")},
                          {L"%study_date_and_time", ShortDate("20040119") + L" 08:05:03"},
                          {L"%birth_date", ShortDate("19610315")},
                          // Stored in dGy cm2 and shown in mGy cm2.
                          {L"%dap", L"DAP: 12.30 mGy.cm\u00B2"},
                          {L"%organ_exp", L"Organ exposed: BREAST"},
                          {L"%rel_exposure", L""},
                          {L"%entrance_dose", L""},
                          {L"%gantry_tilt", L"Tilt: 12.5\u00B0"},
                          {L"%slice_location", L"Location: -77.2 mm"},
                          {L"%transformation_type", L"Patient coordinates"},
                          // Texts of other view classes: nothing in an image view.
                          {L"%section_O", L""},
                          {L"%fusion_S", L""},
                          {L"%CPR_projection_type", L""},
                          {L"%TransversalView_Number", L""},
                      });
    // The DAP text is the English text with the value and the unit, in that order.
    EXPECT_EQ(TextOf(L"%dap", view), views::resourcetext::Format(IDS_DAP_X_X, {12.3, L"mGy.cm\u00B2"}));
}

TEST_F(CornerTextScene, ShowZeroValuesOfAnMRAsTheirPlaceholdersAsk)
{
    const bridgetest::ImagePtr image = ShowEditedCopy("MR_small.dcm", {"(0018,115E)=0", "(0018,1405)=0"});
    ASSERT_TRUE(image);
    ExpectTexts(view, {
                          // A dose of 0 is no dose; a location of 0 is a place.
                          {L"%dap", L""},
                          {L"%rel_exposure", L""},
                          {L"%slice_location", L"Location: 0.0 mm"},
                          {L"%gantry_tilt", L""},
                          {L"%S", L"Se: 1"},
                          {L"%study_time", L"18:50:59"},
                          {L"%study_date_and_time", ShortDate("20040826") + L" 18:50:59"},
                          {L"%birth_date", L""},
                          {L"%manufacturer", L"TOSHIBA_MEC"},
                      });

    // Series information from other sources may lack a second, or a date; the import of a
    // DICOM time never does, so the records are set here.
    const auto series = image->GetSeries();
    odm::DateTimeRecord time = series->GetStudyTime();
    time.second = -1;
    series->SetStudyTime(time);
    ExpectTexts(view, {
                          {L"%study_time", L""},
                          {L"%study_date_and_time", ShortDate("20040826")},
                      });
    time.second = 59;
    series->SetStudyTime(time);
    series->SetStudyDate(odm::DateTimeRecord{});
    ExpectTexts(view, {
                          {L"%study_date", L""},
                          {L"%study_date_and_time", L"18:50:59"},
                      });
    // Without a series number, the series' running number in its study.
    series->SetSeriesNumber(-1);
    const auto counted = utility::dynamic_pointer_cast<odm::SeriesBase_C>(series);
    ASSERT_TRUE(counted);
    ExpectTexts(view, {{L"%S", L"Se: #" + std::to_wstring(counted->GetRunningIndex())}});
}

TEST_F(CornerTextScene, AskTheViewsOfLaterFoldersForTheirOwnTexts)
{
    const bridgetest::ImagePtr image = ShowEditedCopy("CT_small.dcm", {});
    ASSERT_TRUE(image);
    viewstest::BaseViewStandIn section;
    viewstest::BaseViewStandIn cpr;
    viewstest::BaseViewStandIn transversal;
    sectionViews.sectionView = &section;
    cprViews.cprView = &cpr;
    cprViews.transversalView = &transversal;

    struct Case {
        const char* what;
        bool linked;
        bool straightened;
        int number;
        std::wstring section;
        std::wstring projection;
        std::wstring letter;
    };
    const Case cases[] = {
        {"linked, straightened, first", true, true, 1, L"Linked", L"Straightened", L"A"},
        {"not linked, stretched, second", false, false, 2, L"", L"Stretched", L"B"},
        {"third", false, false, 3, L"", L"Stretched", L"C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sectionViews.sectionLinked = c.linked;
        cprViews.straightened = c.straightened;
        cprViews.transversalNumber = c.number;
        EXPECT_EQ(TextOf(L"%section_O", &section), c.section);
        EXPECT_EQ(TextOf(L"%CPR_projection_type", &cpr), c.projection);
        EXPECT_EQ(TextOf(L"%TransversalView_Number", &transversal), c.letter);
        // Each only in its own view class.
        EXPECT_EQ(TextOf(L"%section_O", view), L"");
        EXPECT_EQ(TextOf(L"%CPR_projection_type", &section), L"");
        EXPECT_EQ(TextOf(L"%TransversalView_Number", &cpr), L"");
    }
    // An image view's texts in a section view: nothing.
    sectionViews.sectionLinked = true;
    EXPECT_EQ(TextOf(L"%manufacturer", view), L"GE MEDICAL SYSTEMS");
    for (const wchar_t* name : {L"%manufacturer", L"%contrast_bolus_agent", L"%transformation_type"}) {
        SCOPED_TRACE(platform::WideToUtf8(name));
        EXPECT_EQ(TextOf(name, &section), L"");
    }

    // A fusion view names its fused series by modality and running number, not by number.
    fusionViews.fusionView = view;
    EXPECT_EQ(TextOf(L"%fusion_S", view), L"");
    const auto series = utility::dynamic_pointer_cast<odm::SeriesBase_C>(image->GetSeries());
    ASSERT_TRUE(series);
    fusionViews.fusedSeries = series;
    EXPECT_EQ(TextOf(L"%fusion_S", view), L"Fused: CT #" + std::to_wstring(series->GetRunningIndex()));
    EXPECT_EQ(TextOf(L"%fusion_S", &section), L"");
}

}
}
