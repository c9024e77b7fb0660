// The slab of a pinned view: a section view's computed by its section between the rounded slice
// spacing and the range length and remembered with its series, a curved-reformation view's kept
// in "CPRView_Mode" and "CPRView_Thickness", a transversal view left to its reformation, and
// every other view without slab when new content comes in.
#include "objectmodel/SeriesBase_C.h"
#include "settings/ModalitySettings.h"
#include "settings/Profile.h"
#include "settings/SectionLineSettings.h"
#include "settings/SettingsCache.h"
#include "tests/workspace/AddressBridge.h"
#include "tests/workspace/HoldingPinnedSegment.h"
#include "tests/workspace/PinnedViewStandIns.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CSegment_Pinned.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

namespace pinnedslabtest {

using pinnedtest::SeriesPtr;

// The fixture's series and the settings snapshot both use this name. They have to agree, because a
// slab set on the section also writes the mode of the series' modality, and only the mode of this
// one is put back.
constexpr const char* kPinnedSlabModality = "MR";
constexpr const wchar_t* kPinnedSlabSection = L"Settings\\Slabs";

using SlabSegment = workspacetest::HoldingPinnedSegment;

// The stored texts of the settings the slab of a curved-reformation view writes, put back at the
// end (or removed when they were missing), with the modality's slab mode.
class StoredSlabSettings {
public:
    // The snapshot is complete once construction ends: the mode is read here, the two texts by the
    // initializer of m_stored. It must therefore exist before anything sets a slab.
    StoredSlabSettings() : m_modalityMode(Settings::GetModalitySlabMode(kPinnedSlabModality)) {}
    ~StoredSlabSettings()
    {
        for (const Stored& stored : m_stored) {
            // Compares the text, not the pointer. An entry that was absent is deleted again, since
            // writing the marker back would leave a stored value where there was none.
            if (stored.text == kMissing)
                Profile::DeleteValue(kPinnedSlabSection, stored.entry);
            else
                Profile::WriteString(kPinnedSlabSection, stored.entry, stored.text.c_str());
        }
        Settings::SetModalitySlabMode(kPinnedSlabModality, m_modalityMode);
        // Comes last because the texts above are written straight to the profile; values still
        // cached from the test would otherwise outlive the restored ones.
        Settings::ResetCache();
    }
    // A second copy would write the same old values back at its own end, possibly in the middle of
    // a test.
    StoredSlabSettings(const StoredSlabSettings&) = delete;
    StoredSlabSettings& operator=(const StoredSlabSettings&) = delete;

private:
    // Passed as the default when reading, so an entry that is absent can be told from one stored
    // as an empty text.
    static constexpr const wchar_t* kMissing = L"\x1f missing";
    struct Stored {
        const wchar_t* entry;
        std::wstring text;
    };
    // The texts are read past the settings cache, so they are put back exactly as stored, even
    // when they are no valid number. The entry names are literals, so keeping bare pointers to
    // them is fine.
    std::vector<Stored> m_stored{{L"CPRView_Mode", Read(L"CPRView_Mode")},
                                 {L"CPRView_Thickness", Read(L"CPRView_Thickness")}};
    int m_modalityMode;

    static std::wstring Read(const wchar_t* entry) { return Profile::ReadString(kPinnedSlabSection, entry, kMissing); }
};

// A section view with a spacing of 0.25 mm over [0, 100] pinned out of a 1 mm stack of modality
// MR; the views are bridged so that the density profiles they are told about are recorded.
class PinnedSlab : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with a series that
    // remembers no section slab and with the section view held. The modality is set before the
    // series is selected.
    PinnedSlab()
    {
        series = keeper.SeriesOf(workspacetest::AxialStack("pinnedslab", 4, 1.0));
        series->SetModality(kPinnedSlabModality);
        section.sliceSpacing = 0.25;
        segment.Hold(section);
        segment.Select(ImageSelection(series, {}));
    }

    static std::size_t ProfileCount(ISegmentView& view) { return workspacetest::DensityProfileRefreshes(view); }
    // Asks the series anew on each call, so an expectation sees what the segment has written up to
    // that point. It reads the fixture's series even after the segment's selection has been
    // emptied.
    odm::SeriesSlabValues Stored() const { return series->GetSlabValues(); }

    // Declared first and so destroyed last: the settings are put back only after the segment, the
    // view and the series are gone. The segment is declared after the section for the same reason,
    // so it goes while that view still exists.
    StoredSlabSettings stored;
    workspacetest::BridgedMeasurements bridge;
    workspacetest::SeriesKeeper keeper;
    SeriesPtr series;
    pinnedtest::SectionView section;
    SlabSegment segment;
};

// ------------------------------------------------------------------ a section view

TEST_F(PinnedSlab, ASectionSlabLiesBetweenTheRoundedSpacingAndTheRangeLength)
{
    // The spacing of 0.25 is rounded to one decimal, with the half going up, which gives 0.3. The
    // upper limit is 100 - 0 from the range.
    EXPECT_DOUBLE_EQ(segment.GetMinSlabThickness(), 0.3);
    EXPECT_DOUBLE_EQ(segment.GetMaxSlabThickness(), 100.0);
    struct Case {
        const char* name;
        std::int32_t mode;
        double asked;
        double expected;
    };
    // Each case differs from the one before in mode or thickness, which matters because setting
    // the slab already in force is skipped. A thickness that is no number falls to the lower limit
    // instead of passing through.
    const Case cases[] = {
        {"below the spacing", 1, 0.1, 0.3},
        {"inside", 2, 12.5, 12.5},
        {"above the range length", 3, 500.0, 100.0},
        {"no number", 1, std::numeric_limits<double>::quiet_NaN(), 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Computations and profiles are emptied for each case so that exactly one of each can be
        // expected. The slab changes keep growing, hence the look at the last one only, and the
        // marks add up to 4 after the loop.
        section.section.computations.clear();
        workspacetest::RecordingMeasurements::profiles.clear();
        // Gives the segment a state to lose; without it the count of 0 below would hold even if
        // nothing were dropped.
        segment.AddPlaneState();
        segment.SetSlab(c.mode, c.asked, true);
        EXPECT_EQ(segment.GetSlabMode(), c.mode);
        EXPECT_DOUBLE_EQ(segment.Thickness(), c.expected);
        EXPECT_EQ(segment.GetPlaneMeasurementStateCount(), 0u) << "states by plane dropped";
        ASSERT_EQ(section.section.computations.size(), 1u);
        EXPECT_EQ(section.section.computations.front().mode, c.mode);
        EXPECT_DOUBLE_EQ(section.section.computations.front().thickness, c.expected);
        EXPECT_FALSE(section.section.computations.front().withPoints) << "no linked pair";
        EXPECT_EQ(section.slabChanges.back(), true) << "the flag is handed on";
        EXPECT_EQ(ProfileCount(section), 1u);
        EXPECT_EQ(Stored().sectionSlabMode, c.mode);
        EXPECT_DOUBLE_EQ(Stored().sectionThickness, c.expected);
        EXPECT_EQ(Settings::GetModalitySlabMode(kPinnedSlabModality), c.mode);
    }
    EXPECT_EQ(section.slabChangedMarks, 4);
    EXPECT_EQ(Stored().slabMode, 0) << "the 2D slab of the series is left alone";
}

TEST_F(PinnedSlab, ASlabSwitchedOffIsRememberedWithTheSeries)
{
    segment.SetSlab(3, 5.0, false);
    // Switching off turns the thickness into -1.0, whatever was asked. The series keeps mode 3 and
    // 5.0, the slab in force until then, so the default mode and the series thickness still offer
    // it.
    segment.SetSlab(0, 0.0, false);
    EXPECT_EQ(segment.GetSlabMode(), 0);
    EXPECT_EQ(segment.Thickness(), -1.0);
    EXPECT_EQ(Stored().sectionSlabMode, 3);
    EXPECT_DOUBLE_EQ(Stored().sectionThickness, 5.0);
    EXPECT_EQ(segment.GetDefaultSlabMode(), 3);
    EXPECT_DOUBLE_EQ(segment.GetSeriesSlabThickness(), 5.0);
    ASSERT_FALSE(section.section.computations.empty());
    EXPECT_EQ(section.section.computations.back().mode, 0);
    EXPECT_EQ(section.section.computations.back().thickness, -1.0);

    // The same slab again does nothing.
    const std::size_t computed = section.section.computations.size();
    // The slab in force is now mode 0 with -1.0, so this request equals it and no further
    // computation is recorded.
    segment.SetSlab(0, -1.0, false);
    EXPECT_EQ(section.section.computations.size(), computed);
}

TEST_F(PinnedSlab, ALinkedPairBoundsTheSlabByItsPointsAndWithoutASeriesTheThicknessIsOpen)
{
    // With these link flags the segment hands the view's two bounding points to the computation.
    // The points differ in every coordinate, so a swapped pair would show.
    segment.SetLinkFlags(3);
    section.boundingFirst = zolib::Point3{1.0, 2.0, 3.0};
    section.boundingSecond = zolib::Point3{4.0, 5.0, 6.0};
    segment.SetSlab(1, 4.0, false);
    ASSERT_EQ(section.section.computations.size(), 1u);
    EXPECT_TRUE(section.section.computations.front().withPoints);
    EXPECT_EQ(section.section.computations.front().first, section.boundingFirst);
    EXPECT_EQ(section.section.computations.front().second, section.boundingSecond);

    segment.SetLinkFlags(0);
    // Without a series the section is given -1.0, while the segment itself still keeps the 6.0
    // that was asked for.
    segment.Select(ImageSelection());
    segment.SetSlab(2, 6.0, false);
    ASSERT_EQ(section.section.computations.size(), 2u);
    EXPECT_EQ(section.section.computations.back().mode, 2);
    EXPECT_EQ(section.section.computations.back().thickness, -1.0) << "no series: the section's own";
    EXPECT_DOUBLE_EQ(segment.Thickness(), 6.0);
}

TEST_F(PinnedSlab, ASlabModeIsComputedAtOnceAndRemembered)
{
    // Puts mode and thickness in place without computing anything, as the single computation
    // expected below shows. The 4.0 is what the mode set next is computed with.
    segment.SetSlabState(0, 4.0);
    segment.AddPlaneState();
    segment.SetSlabMode(2);
    EXPECT_EQ(segment.GetSlabMode(), 2);
    EXPECT_EQ(segment.GetPlaneMeasurementStateCount(), 0u);
    ASSERT_EQ(section.section.computations.size(), 1u);
    EXPECT_EQ(section.section.computations.front().mode, 2);
    EXPECT_DOUBLE_EQ(section.section.computations.front().thickness, 4.0);
    EXPECT_EQ(section.slabChanges, std::vector<bool>{false});
    EXPECT_EQ(section.slabChangedMarks, 1);
    EXPECT_EQ(ProfileCount(section), 1u);
    EXPECT_EQ(Stored().sectionSlabMode, 2);
    EXPECT_EQ(Settings::GetModalitySlabMode(kPinnedSlabModality), 2);

    // Off: computed, but nothing remembered; the same mode again does nothing.
    segment.SetSlabMode(0);
    EXPECT_EQ(section.section.computations.size(), 2u);
    EXPECT_EQ(Stored().sectionSlabMode, 2);
    segment.SetSlabMode(0);
    EXPECT_EQ(section.section.computations.size(), 2u);
}

TEST_F(PinnedSlab, ATransversalViewTakesASlabModeButNoSlab)
{
    pinnedtest::TransversalView transversal;
    segment.Hold(transversal);
    // The whole request is dropped for this view: the mode stays 0 and nothing is computed or
    // marked. Only the mode on its own, set further down, gets through.
    segment.SetSlab(1, 5.0, false);
    EXPECT_EQ(segment.GetSlabMode(), 0);
    EXPECT_TRUE(transversal.section.computations.empty());
    EXPECT_EQ(transversal.slabChangedMarks, 0);

    segment.SetSlabMode(3);
    EXPECT_EQ(segment.GetSlabMode(), 3);
    EXPECT_EQ(transversal.section.computations.size(), 1u);
    EXPECT_EQ(transversal.slabChangedMarks, 1);
}

TEST_F(PinnedSlab, TheDefaultSlabModeOfASectionIsTheSeriesOneElseTheModalityOne)
{
    // The section mode of the series is still 0, which counts as nothing remembered, so the lookup
    // goes on to the modality and finds 2.
    Settings::SetModalitySlabMode(kPinnedSlabModality, 2);
    EXPECT_EQ(segment.GetDefaultSlabMode(), 2) << "nothing remembered with the series yet";
    segment.SetDefaultSlabMode(3);
    EXPECT_EQ(Stored().sectionSlabMode, 3);
    EXPECT_EQ(Settings::GetModalitySlabMode(kPinnedSlabModality), 3);
    EXPECT_EQ(segment.GetDefaultSlabMode(), 3);
    // The 0 is stored with the series but not for the modality. The next lookup therefore passes
    // over the series' 0 and returns the modality's 3.
    segment.SetDefaultSlabMode(0);
    EXPECT_EQ(Stored().sectionSlabMode, 0);
    EXPECT_EQ(Settings::GetModalitySlabMode(kPinnedSlabModality), 3) << "0 is not remembered for the modality";
    EXPECT_EQ(segment.GetDefaultSlabMode(), 3);
    EXPECT_EQ(Stored().rememberedSlabMode, 0) << "the 2D slab of the series is left alone";

    segment.SetSeriesSlabThickness(7.5);
    EXPECT_DOUBLE_EQ(segment.GetSeriesSlabThickness(), 7.5);
    EXPECT_EQ(Stored().sectionSlabMode, 0) << "the thickness alone";

    // With no series selected the getters answer 0 and -1.0 and the setters have nowhere to write.
    // The fixture's series still holds 0 and 7.5, which shows that neither 1 nor 2.0 reached it.
    segment.Select(ImageSelection());
    EXPECT_EQ(segment.GetDefaultSlabMode(), 0);
    EXPECT_EQ(segment.GetSeriesSlabThickness(), -1.0);
    segment.SetDefaultSlabMode(1);
    segment.SetSeriesSlabThickness(2.0);
    EXPECT_EQ(Stored().sectionSlabMode, 0);
    EXPECT_DOUBLE_EQ(Stored().sectionThickness, 7.5);
}

TEST_F(PinnedSlab, AnEmptyRangeAllowsNoThicknessAndAZeroSpacingNoMinimum)
{
    // The range length is 40 - 40 = 0, so the 3.0 asked for below is cut to 0.0. The spacing is
    // zero as well, because 0.25 would put the lower limit at 0.3, above the upper one.
    section.rangeMinimum = 40.0;
    section.rangeMaximum = 40.0;
    section.sliceSpacing = 0.0;
    EXPECT_EQ(segment.GetMaxSlabThickness(), 0.0);
    EXPECT_EQ(segment.GetMinSlabThickness(), 0.0);
    segment.SetSlab(1, 3.0, false);
    EXPECT_EQ(segment.Thickness(), 0.0);
    // The length would be 20 - 40 = -20; the limit stops at 0.0 and does not turn negative, which
    // elsewhere stands for no slab.
    section.rangeMaximum = 20.0;
    EXPECT_EQ(segment.GetMaxSlabThickness(), 0.0) << "a range upside down is empty too";
}

// ------------------------------------------------------------------ a curved-reformation view

TEST_F(PinnedSlab, ACurvedReformationKeepsItsSlabInTheSettings)
{
    pinnedtest::CPRView cpr;
    segment.Hold(cpr);
    // The flag reads back as 0 for this view, whereas a view without any slab keeps the 1 it is
    // given.
    segment.SetGroupFlag(1);
    EXPECT_EQ(segment.GetGroupFlag(), 0) << "no update group takes its slab";
    EXPECT_DOUBLE_EQ(segment.GetMinSlabThickness(), 1.0);
    EXPECT_DOUBLE_EQ(segment.GetMaxSlabThickness(), 100.0);

    segment.SetSlabMode(2);
    EXPECT_EQ(Settings::GetSlabsCPRViewMode(), 2);
    EXPECT_EQ(cpr.rebuilds, 1);
    EXPECT_EQ(segment.GetDefaultSlabMode(), 2);

    struct Case {
        const char* name;
        double asked;
        double expected;
    };
    // The mode is 3 throughout, so only the limited thickness changes: 1.0, 20.0, 100.0. Each
    // change rebuilds the view once, which with the rebuild from SetSlabMode makes 4.
    const Case cases[] = {{"below 1 mm", 0.5, 1.0}, {"inside", 20.0, 20.0}, {"above 100 mm", 500.0, 100.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        segment.SetSlab(3, c.asked, false);
        EXPECT_DOUBLE_EQ(segment.Thickness(), c.expected);
        EXPECT_EQ(Settings::GetSlabsCPRViewMode(), 3);
        EXPECT_DOUBLE_EQ(Settings::GetSlabsCPRViewThickness(), c.expected);
        EXPECT_DOUBLE_EQ(segment.GetSeriesSlabThickness(), c.expected);
    }
    EXPECT_EQ(cpr.rebuilds, 4);

    // Off, after the user changed the stored mode elsewhere: the slab switched off is stored.
    Settings::SetSlabsCPRViewMode(1);
    segment.SetSlab(0, 0.0, false);
    EXPECT_EQ(segment.GetSlabMode(), 0);
    EXPECT_EQ(segment.Thickness(), -1.0);
    EXPECT_EQ(Settings::GetSlabsCPRViewMode(), 3);
    EXPECT_DOUBLE_EQ(Settings::GetSlabsCPRViewThickness(), 100.0);

    segment.SetDefaultSlabMode(2);
    EXPECT_EQ(Settings::GetSlabsCPRViewMode(), 2);
    segment.SetSeriesSlabThickness(7.5);
    EXPECT_DOUBLE_EQ(segment.GetSeriesSlabThickness(), 7.5);
    EXPECT_EQ(Stored().sectionSlabMode, 0) << "the series is left alone";
}

TEST_F(PinnedSlab, AStoredThicknessThatIsNoNumberReadsAsOneMillimetre)
{
    pinnedtest::CPRView cpr;
    segment.Hold(cpr);
    // Three ways to have no usable number: plain words, an empty text, and "nan", which number
    // parsing can accept and which therefore needs its own check.
    for (const wchar_t* text : {L"thick", L"", L"nan"}) {
        // Narrows character by character, which is enough for these plain ASCII texts.
        SCOPED_TRACE(std::string(text, text + std::wcslen(text)));
        ASSERT_TRUE(Profile::WriteString(kPinnedSlabSection, L"CPRView_Thickness", text));
        // The text was written directly to the profile, so the cache must be dropped or the
        // thickness read before would be returned again.
        Settings::ResetCache();
        EXPECT_DOUBLE_EQ(segment.GetSeriesSlabThickness(), 1.0);
    }
    ASSERT_TRUE(Profile::WriteString(kPinnedSlabSection, L"CPRView_Thickness", L"2.5mm"));
    Settings::ResetCache();
    EXPECT_DOUBLE_EQ(segment.GetSeriesSlabThickness(), 2.5) << "the leading number";
}

// ------------------------------------------------------------------ new content and other views

TEST_F(PinnedSlab, NewContentStartsWithoutSlabWhateverIsAsked)
{
    pinnedtest::CPRView cpr;
    pinnedtest::View3D volume;
    struct Case {
        const char* name;
        ISegmentView* view;
        double thickness;
    };
    // The 0.1 expected for the section view lies below its lower limit of 0.3, so the usual limits
    // are not applied here. The 3D view ends with -1.0 instead.
    const Case cases[] = {
        {"section view", &section, 0.1},
        {"curved reformation", &cpr, 0.1},
        {"3D view", &volume, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        segment.Hold(*c.view);
        // Starts from a slab and a state by plane, so that mode 0 and the count of 0 below can
        // only come from ApplySlab. The mode 3 and the 8.0 asked for there are both ignored.
        segment.SetSlabState(2, 4.0);
        segment.AddPlaneState();
        segment.ApplySlab(3, 8.0, 0);
        EXPECT_EQ(segment.GetSlabMode(), 0);
        EXPECT_EQ(segment.Thickness(), c.thickness);
        EXPECT_EQ(segment.GetPlaneMeasurementStateCount(), 0u);
    }
    EXPECT_TRUE(section.section.computations.empty()) << "no slab computed";
}

TEST_F(PinnedSlab, OtherViewsHaveNoSlab)
{
    pinnedtest::WaveformView waveform;
    segment.Hold(waveform);
    segment.SetGroupFlag(1);
    EXPECT_EQ(segment.GetGroupFlag(), 1);
    // Here -1.0 means that there is no limit and no thickness at all, unlike the 0.0 of a section
    // with an empty range.
    EXPECT_EQ(segment.GetMinSlabThickness(), -1.0);
    EXPECT_EQ(segment.GetMaxSlabThickness(), -1.0);
    EXPECT_EQ(segment.GetSeriesSlabThickness(), -1.0);
    EXPECT_EQ(segment.GetDefaultSlabMode(), 0);
    // Both setters leave the segment at mode 0 and write nothing to the selected series.
    segment.SetSlabMode(2);
    segment.SetSlab(2, 3.0, false);
    EXPECT_EQ(segment.GetSlabMode(), 0);
    EXPECT_EQ(Stored().sectionSlabMode, 0);
}

TEST_F(PinnedSlab, AnImageViewKeepsTheSlabOfTheSeries)
{
    pinnedtest::ImageView image;
    segment.Hold(image);
    // The limits come from the slab values of the series, 1.0 to 3.0 for the fixture's stack, and
    // not from a spacing and range as for the section view.
    EXPECT_DOUBLE_EQ(segment.GetMinSlabThickness(), Stored().minimumThickness);
    EXPECT_DOUBLE_EQ(segment.GetMaxSlabThickness(), Stored().maximumThickness);
    EXPECT_DOUBLE_EQ(segment.GetMinSlabThickness(), 1.0);
    EXPECT_DOUBLE_EQ(segment.GetMaxSlabThickness(), 3.0);
    // Goes to the 2D thickness of the series; the section thickness is a separate value and stays
    // 0.0.
    segment.SetSeriesSlabThickness(2.0);
    EXPECT_DOUBLE_EQ(Stored().thickness, 2.0);
    EXPECT_DOUBLE_EQ(segment.GetSeriesSlabThickness(), 2.0);
    EXPECT_EQ(Stored().sectionThickness, 0.0);
}

}
