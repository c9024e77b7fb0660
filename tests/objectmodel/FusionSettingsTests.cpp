// The fusion settings record: its defaults, the pairing of series with their correlations on
// copy and through the setters, the regions of the display types with the remembered divider
// positions and centre rectangle, the conversions of regions and display types, and the
// validity of the correlations over synthetic series with known UIDs and frames of reference.
#include "objectmodel/FusionSettings.h"

#include "objectmodel/ApplicationServices.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace fusionsettingstest {

using SeriesPtr = FusionSettings::SeriesPtr;
using CorrelationPtr = FusionSettings::CorrelationPtr;
using Selection = FusionSettings::ImageSelection;

// Tests refer to series and frames by number: small numbers name series, numbers above 100 name
// frames of reference.
std::string FusionUid(int n)
{
    return "1.2.826.0.1.3680043.10.543.202." + std::to_string(n);
}

using correlationtest::Correlate;

// A series with that Series Instance UID, modality and (when given) frame of reference.
SeriesPtr MakeSeries(const std::string& uid, const std::string& frame = {}, const std::string& modality = "CT")
{
    SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    series->SetSeriesUID(uid);
    // An empty frame is left unset instead of being stored as an empty UID, which gives the
    // validity tests their series without a frame.
    if (!frame.empty())
        series->SetFrameOfReferenceUID(frame);
    series->SetModality(modality);
    return series;
}

// Builds a selection whose images carry the series UID plus a running suffix, ".1" for the first.
// The series must not be null unless count is 0. Tests pass different counts so that a mixed-up
// image list shows in its size.
Selection WithImages(const SeriesPtr& series, int count)
{
    Selection selection{series, {}};
    for (int i = 0; i < count; ++i)
        selection.images.push_back(seriesstandin::AsImage(seriesstandin::MakeImage(
            seriesstandin::AxialSpec(series->GetSeriesUID() + "." + std::to_string(i + 1), i + 1, 1.0 * i))));
    return selection;
}

// Answers the active-correlation question from a list of (source, target, correlation) and
// records what it was asked; everything else does nothing.
class ActiveCorrelationServices final : public odm::ApplicationServices {
public:
    bool IsPointSelectionSeries(const odm::Series*) override { return false; }
    void ClearPointSelection() override {}
    void ClearSeriesMeasurements(const odm::Series*) override {}
    void SendNotification(std::int32_t, const utility::intrusive_ptr<odm::Series>&, std::int64_t, std::int32_t) override
    {
    }
    void LinkNewImage(const utility::intrusive_ptr<odm::Image>&) override {}
    void RetainObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>&) override {}
    bool IsActiveCorrelation(std::uint32_t source, std::uint32_t target,
                             const odm::CorrelationBase_C* correlation) override
    {
        // Recorded before the lookup, so questions answered with false are seen too. A test can
        // then prove that a check was skipped.
        asked.emplace_back(source, target, correlation);
        for (const auto& entry : active) {
            // All three parts must match. The direction of the pair matters, and the correlation
            // is compared by address, so an equal but separate correlation is not active.
            if (entry == std::make_tuple(source, target, correlation))
                return true;
        }
        return false;
    }

    using Entry = std::tuple<std::uint32_t, std::uint32_t, const odm::CorrelationBase_C*>;
    // Filled by a test before it sets up the record. The entries hold plain pointers, so the test
    // has to keep the correlations alive.
    std::vector<Entry> active;
    std::vector<Entry> asked;
};

// Every test gets fresh series, correlations and services. The members are built before the
// constructor body registers the services, and the destructor body unregisters them before the
// members go, so nothing stays registered for the next test.
class FusionSettingsFixture : public ::testing::Test {
protected:
    FusionSettingsFixture() { odm::ApplicationServices::Register(services); }
    ~FusionSettingsFixture() override { odm::ApplicationServices::Register(nullptr); }

    // The number by which the services are asked about a series. It comes from the UID, so two
    // series objects with the same UID share it.
    static std::uint32_t NumberOf(const SeriesPtr& series) { return series->GetUIDKey().GetMappedNumber(); }

    // Shared with the registry, so a test can fill the active list and read the questions through
    // this pointer.
    std::shared_ptr<ActiveCorrelationServices> services = std::make_shared<ActiveCorrelationServices>();
    // The three series lie in three different frames of reference, so a correlation between two of
    // them cannot fit another pair by frame.
    SeriesPtr base = MakeSeries(FusionUid(1), FusionUid(101));
    SeriesPtr fused = MakeSeries(FusionUid(2), FusionUid(102), "PT");
    SeriesPtr third = MakeSeries(FusionUid(3), FusionUid(103), "MR");
    // The correlations form a chain: base to fused, then fused to third. The third series is tied
    // to the fused one and not to the base.
    CorrelationPtr baseToFused = Correlate(FusionUid(1), FusionUid(2));
    CorrelationPtr fusedToThird = Correlate(FusionUid(2), FusionUid(3));
};

// ------------------------------------------------------------------ defaults and plain values

TEST_F(FusionSettingsFixture, ADefaultRecordShowsNothingYetOverTheWholeView)
{
    const FusionSettings settings;
    EXPECT_EQ(settings.GetDisplayType(), 0);
    EXPECT_EQ(settings.GetRegion(), FusionRegion(0.0, 0.0, 1.0, 1.0));
    EXPECT_EQ(settings.GetTranslucency(), 30) << "the setting is absent";
    // The low end lies above the high end, so the default range contains no value.
    EXPECT_EQ(settings.GetFusedValueRange(), std::make_pair(INT_MAX, INT_MIN));
    EXPECT_EQ(settings.GetThirdValueRange(), std::make_pair(INT_MAX, INT_MIN));
    EXPECT_FALSE(settings.IsCorrelationValid());
    EXPECT_EQ(settings.GetFusionMethod(), 0);
    EXPECT_FALSE(settings.GetAlternateSide());
    EXPECT_FALSE(settings.IsAdditive());
    EXPECT_FALSE(settings.IsRegionEditing());
    EXPECT_FALSE(settings.GetBaseSeries().series);
    // Four distinct values show that a failed lookup leaves the caller's region as it was.
    FusionRegion untouched{0.1, 0.2, 0.3, 0.4};
    for (std::int32_t type : {1, 2, 3})
        EXPECT_FALSE(settings.GetStoredRegion(type, untouched)) << type;
    EXPECT_EQ(untouched, FusionRegion(0.1, 0.2, 0.3, 0.4));
}

TEST_F(FusionSettingsFixture, ACopyCarriesEveryValueAndStaysIndependent)
{
    FusionSettings original;
    // Both pairs are complete, since a copy would drop an incomplete one. The image counts 2, 3
    // and 1 tell the three lists apart.
    original.SetSelections(WithImages(base, 2), WithImages(fused, 3), WithImages(third, 1), baseToFused, fusedToThird);
    // ApplyRegion remembers a region for the type that is current at that moment, so each type is
    // selected before its region is applied. Type 1 comes last and therefore supplies the current
    // type and region checked below.
    original.SetDisplayType(2);
    original.ApplyRegion({0.0, 0.25, 1.0, 1.0});
    original.SetDisplayType(3);
    original.ApplyRegion({0.1, 0.1, 0.5, 0.5});
    original.SetDisplayType(1);
    original.ApplyRegion({0.3, 0.0, 1.0, 1.0});
    original.SetFusionMethod(4);
    original.SetTranslucency(55);
    original.SetAlternateSide(true);
    original.SetAdditive(true);
    original.SetRegionEditing(true);
    original.SetFusedValueRange(-10, 900);
    original.SetThirdValueRange(5, 6);
    ASSERT_TRUE(original.IsCorrelationValid());

    FusionSettings copy(original);
    FusionSettings assigned;
    assigned = original;
    for (const FusionSettings* settings : {&copy, &assigned}) {
        EXPECT_EQ(settings->GetBaseSeries().series, base);
        EXPECT_EQ(settings->GetBaseImages(), original.GetBaseImages());
        EXPECT_EQ(settings->GetFusedImages().size(), 3u);
        EXPECT_EQ(settings->GetThirdSeries().series, third);
        EXPECT_EQ(settings->GetThirdImages().size(), 1u);
        EXPECT_EQ(settings->GetFusedCorrelation(), baseToFused);
        EXPECT_EQ(settings->GetThirdCorrelation(), fusedToThird);
        EXPECT_TRUE(settings->IsCorrelationValid());
        EXPECT_EQ(settings->GetDisplayType(), 1);
        EXPECT_EQ(settings->GetRegion(), FusionRegion(0.3, 0.0, 1.0, 1.0));
        // One variable serves all three lookups; each expected value differs from the previous
        // one, so a leftover would be noticed.
        FusionRegion stored;
        ASSERT_TRUE(settings->GetStoredRegion(1, stored));
        EXPECT_EQ(stored, FusionRegion(0.3, 0.0, 1.0, 1.0));
        ASSERT_TRUE(settings->GetStoredRegion(2, stored));
        EXPECT_EQ(stored, FusionRegion(0.0, 0.25, 1.0, 1.0));
        ASSERT_TRUE(settings->GetStoredRegion(3, stored));
        EXPECT_EQ(stored, FusionRegion(0.1, 0.1, 0.5, 0.5));
        EXPECT_EQ(settings->GetFusionMethod(), 4);
        EXPECT_EQ(settings->GetTranslucency(), 55);
        EXPECT_TRUE(settings->GetAlternateSide());
        EXPECT_TRUE(settings->IsAdditive());
        EXPECT_TRUE(settings->IsRegionEditing());
        EXPECT_EQ(settings->GetFusedValueRange(), std::make_pair(-10, 900));
        EXPECT_EQ(settings->GetThirdValueRange(), std::make_pair(5, 6));
    }
    // Changing the copy leaves the original alone.
    copy.SetFusedCorrelation(nullptr);
    copy.SetTranslucency(1);
    // Clearing the copy's correlation also clears the copy's fused series, so finding the series
    // here shows that the original was not touched.
    EXPECT_EQ(original.GetFusedSeries().series, fused);
    EXPECT_EQ(original.GetTranslucency(), 55);
}

// ------------------------------------------------------------------ pairing rules

// What a record holds, set up through the setters (which keep what they are given) and then
// copied: the copy drops what lost its partner.
struct PairingCase {
    const char* name;
    // Which parts are handed to the setters before the copy; the base series is present in every
    // case.
    bool fusedSeries, fusedCorrelation, thirdSeries, thirdCorrelation;
    // After the copy.
    bool keepsFused, keepsFusedCorrelation, keepsThird, keepsThirdCorrelation;
};

// The fused pair is settled first and the third pair depends on it. In the last row the fused
// series has no correlation and is dropped, which leaves the complete third pair without a fused
// series, so it is dropped as well.
const PairingCase kPairingCases[] = {
    {"all paired", true, true, true, true, true, true, true, true},
    {"fused series without its correlation", true, false, false, false, false, false, false, false},
    {"fused correlation without its series", false, true, false, false, false, false, false, false},
    {"third series without its correlation", true, true, true, false, true, true, false, false},
    {"third correlation without its series", true, true, false, true, true, true, false, false},
    {"third pair without the fused series", false, false, true, true, false, false, false, false},
    {"third pair when the fused series lost its correlation", true, false, true, true, false, false, false, false},
};

TEST_F(FusionSettingsFixture, CopiesAndAssignmentsDropWhatLostItsPartner)
{
    for (const PairingCase& c : kPairingCases) {
        SCOPED_TRACE(c.name);
        FusionSettings settings;
        settings.SetBaseSeries(WithImages(base, 1));
        // Absent parts are skipped rather than set to null, because a null correlation would clear
        // the series set just before it. Each series also precedes its correlation, since changing
        // a series can drop the correlation.
        if (c.fusedSeries)
            settings.SetFusedSeries(WithImages(fused, 2));
        if (c.fusedCorrelation)
            settings.SetFusedCorrelation(baseToFused);
        if (c.thirdSeries)
            settings.SetThirdSeries(WithImages(third, 2));
        if (c.thirdCorrelation)
            settings.SetThirdCorrelation(fusedToThird);
        // Confirms that the incomplete state really exists before the copy; otherwise the checks
        // below could pass without the copy dropping anything.
        ASSERT_EQ(settings.GetFusedSeries().series != nullptr, c.fusedSeries) << "the setters keep what they get";
        ASSERT_EQ(settings.GetThirdCorrelation() != nullptr, c.thirdCorrelation);

        const FusionSettings copy(settings);
        FusionSettings assigned;
        // The target starts with other series and a correlation of its own, so the assignment has
        // to replace or clear old values and cannot pass by leaving an empty record alone.
        assigned.SetSeriesPair(WithImages(third, 1), WithImages(base, 1), fusedToThird);
        assigned = settings;
        // The cast gives both list entries the same pointer type, which the braced list needs,
        // since copy is const and assigned is not.
        for (const FusionSettings* result : {&copy, static_cast<const FusionSettings*>(&assigned)}) {
            EXPECT_EQ(result->GetBaseSeries().series, base);
            EXPECT_EQ(result->GetBaseImages().size(), 1u);
            EXPECT_EQ(result->GetFusedSeries().series != nullptr, c.keepsFused);
            // The images go with their series: 2 when it is kept, none when it is dropped.
            EXPECT_EQ(result->GetFusedImages().size(), c.keepsFused ? 2u : 0u);
            EXPECT_EQ(result->GetFusedCorrelation() != nullptr, c.keepsFusedCorrelation);
            EXPECT_EQ(result->GetThirdSeries().series != nullptr, c.keepsThird);
            EXPECT_EQ(result->GetThirdImages().size(), c.keepsThird ? 2u : 0u);
            EXPECT_EQ(result->GetThirdCorrelation() != nullptr, c.keepsThirdCorrelation);
        }
    }
}

// The selections handed to SetSelections and what the record keeps of them.
struct SelectionsCase {
    const char* name;
    // The first four flags choose what is passed in. The fused pair is kept when both its parts
    // are present, and the third pair needs the same and also a kept fused pair.
    bool fusedSeries, fusedCorrelation, thirdSeries, thirdCorrelation;
    bool keepsFused, keepsThird;
};

// The second row shows the dependency: the third pair is complete, but without the fused
// correlation neither pair is kept.
const SelectionsCase kSelectionsCases[] = {
    {"everything", true, true, true, true, true, true},
    {"no fused correlation", true, false, true, true, false, false},
    {"no fused series", false, true, true, true, false, false},
    {"no third correlation", true, true, true, false, true, false},
    {"no third series", true, true, false, true, true, false},
};

TEST_F(FusionSettingsFixture, SetSelectionsTakesAThirdSeriesOnlyWithTheFusedPair)
{
    for (const SelectionsCase& c : kSelectionsCases) {
        SCOPED_TRACE(c.name);
        FusionSettings settings;
        // A missing series is passed as an empty selection and a missing correlation as null, so
        // SetSelections itself must sort out the halves, unlike the single setters, which keep
        // them.
        settings.SetSelections(WithImages(base, 1), c.fusedSeries ? WithImages(fused, 2) : Selection{},
                               c.thirdSeries ? WithImages(third, 3) : Selection{},
                               c.fusedCorrelation ? baseToFused : nullptr, c.thirdCorrelation ? fusedToThird : nullptr);
        EXPECT_EQ(settings.GetBaseImages().size(), 1u);
        EXPECT_EQ(settings.GetFusedSeries().series, c.keepsFused ? fused : nullptr);
        EXPECT_EQ(settings.GetFusedImages().size(), c.keepsFused ? 2u : 0u);
        EXPECT_EQ(settings.GetFusedCorrelation(), c.keepsFused ? baseToFused : nullptr);
        EXPECT_EQ(settings.GetThirdSeries().series, c.keepsThird ? third : nullptr);
        EXPECT_EQ(settings.GetThirdImages().size(), c.keepsThird ? 3u : 0u);
        EXPECT_EQ(settings.GetThirdCorrelation(), c.keepsThird ? fusedToThird : nullptr);
        // Validity follows the fused pair alone here: a third series that was not kept is not
        // checked, so a missing third part does not make the record invalid.
        EXPECT_EQ(settings.IsCorrelationValid(), c.keepsFused);
    }
}

TEST_F(FusionSettingsFixture, SetSeriesPairClearsTheThirdSeries)
{
    FusionSettings settings;
    // Starts from a complete record, so that there is a third series, an image list and a
    // correlation to clear.
    settings.SetSelections(WithImages(base, 1), WithImages(fused, 1), WithImages(third, 1), baseToFused, fusedToThird);
    ASSERT_TRUE(settings.GetThirdSeries().series);
    settings.SetSeriesPair(WithImages(base, 2), WithImages(fused, 3), baseToFused);
    EXPECT_FALSE(settings.GetThirdSeries().series);
    EXPECT_TRUE(settings.GetThirdImages().empty());
    EXPECT_FALSE(settings.GetThirdCorrelation());
    // 3 images instead of the former 1 show that the new selection replaced the old one.
    EXPECT_EQ(settings.GetFusedImages().size(), 3u);
    EXPECT_TRUE(settings.IsCorrelationValid());
}

TEST_F(FusionSettingsFixture, ChangingASeriesDropsTheCorrelationsThatNamedIt)
{
    // A separate object with the base's UID. The correlations survive it, so series are compared
    // by their number and not by their address.
    const SeriesPtr sameNumber = MakeSeries(FusionUid(1), FusionUid(101));
    const SeriesPtr other = MakeSeries(FusionUid(9), FusionUid(109));
    struct Case {
        const char* name;
        // A pointer to the setter lets one loop run the same checks for all three series.
        void (FusionSettings::*setter)(const Selection&);
        SeriesPtr next;
        bool keepsFusedCorrelation, keepsThirdCorrelation;
    };
    // A new base drops both correlations, while a new fused or third series drops just its own.
    // Setting the same series again changes nothing, and a null series counts as a change.
    const Case cases[] = {
        {"base of the same series number", &FusionSettings::SetBaseSeries, sameNumber, true, true},
        {"another base", &FusionSettings::SetBaseSeries, other, false, false},
        {"no base", &FusionSettings::SetBaseSeries, nullptr, false, false},
        {"the fused series again", &FusionSettings::SetFusedSeries, fused, true, true},
        {"another fused series", &FusionSettings::SetFusedSeries, other, false, true},
        {"no fused series", &FusionSettings::SetFusedSeries, nullptr, false, true},
        {"the third series again", &FusionSettings::SetThirdSeries, third, true, true},
        {"another third series", &FusionSettings::SetThirdSeries, other, true, false},
        {"no third series", &FusionSettings::SetThirdSeries, nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new record, because a setter that drops a correlation would spoil the
        // start of the next case.
        FusionSettings settings;
        settings.SetSelections(WithImages(base, 1), WithImages(fused, 1), WithImages(third, 1), baseToFused,
                               fusedToThird);
        (settings.*c.setter)(Selection{c.next, {}});
        EXPECT_EQ(settings.GetFusedCorrelation() != nullptr, c.keepsFusedCorrelation);
        EXPECT_EQ(settings.GetThirdCorrelation() != nullptr, c.keepsThirdCorrelation);
    }
}

TEST_F(FusionSettingsFixture, DroppingTheFusedCorrelationDropsTheFusedSeriesAndThenTheThird)
{
    FusionSettings settings;
    settings.SetSelections(WithImages(base, 1), WithImages(fused, 2), WithImages(third, 2), baseToFused, fusedToThird);
    // A null correlation takes its series and images along at once, but does not reach the third
    // pair.
    settings.SetFusedCorrelation(nullptr);
    EXPECT_FALSE(settings.GetFusedSeries().series);
    EXPECT_TRUE(settings.GetFusedImages().empty());
    EXPECT_FALSE(settings.IsCorrelationValid());
    EXPECT_TRUE(settings.GetThirdSeries().series) << "kept until the next assignment";
    // Copying applies the pairing rules: the third pair has lost its fused series and is left out
    // of the copy, while the source still holds it.
    const FusionSettings copy = settings;
    EXPECT_FALSE(copy.GetThirdSeries().series);
    EXPECT_FALSE(copy.GetThirdCorrelation());

    // The third setter behaves like the fused one and clears its own series directly, without a
    // copy.
    settings.SetThirdCorrelation(nullptr);
    EXPECT_FALSE(settings.GetThirdSeries().series);
    EXPECT_TRUE(settings.GetThirdImages().empty());
}

// ------------------------------------------------------------------ validity of the correlations

TEST_F(FusionSettingsFixture, ACorrelationFitsByActiveRegistrationSeriesNumbersOrFrameOfReference)
{
    // Series that share the base's or the fused series' frame of reference, and two without one;
    // the correlations below name them by UID, so they must live.
    const SeriesPtr besideBase = MakeSeries(FusionUid(11), FusionUid(101));
    // Shares frame 102 with the fused series, as the series above shares frame 101 with the base,
    // so a correlation between these two can fit base and fused by frame alone.
    const SeriesPtr besideFused = MakeSeries(FusionUid(12), FusionUid(102));
    const SeriesPtr unrelated = MakeSeries(FusionUid(13), FusionUid(113));
    const SeriesPtr noFrameA = MakeSeries(FusionUid(14));
    const SeriesPtr noFrameB = MakeSeries(FusionUid(15));
    // Names series 13 at both ends, which matches neither the pair's numbers nor their frames. It
    // can fit only through the active entry added next.
    const CorrelationPtr strange = Correlate(FusionUid(13), FusionUid(13));
    services->active.emplace_back(NumberOf(base), NumberOf(fused), strange.get());

    // A correlation fits if it is active for the pair, or if each of its ends matches by series
    // number or by frame. Stored from 11 to 12 it fits base and fused, since 11 lies in frame 101
    // and 12 in frame 102. From 11 to 13 the target lies in frame 113 and it fails. Two series
    // without a frame do not match each other: 15 cannot stand in for 14.
    const correlationtest::FitCase cases[] = {
        {"source and target are the pair", base, fused, baseToFused, true},
        {"the registrations' active correlation of the pair", base, fused, strange, true},
        {"the active correlation of another pair", besideBase, fused, strange, false},
        {"stored for other series of both frames of reference", base, fused, Correlate(FusionUid(11), FusionUid(12)),
         true},
        {"only the source lies in the base's frame", base, fused, Correlate(FusionUid(11), FusionUid(13)), false},
        {"only the target lies in the fused frame", base, fused, Correlate(FusionUid(13), FusionUid(12)), false},
        {"the reverse direction", base, fused, Correlate(FusionUid(2), FusionUid(1)), false},
        {"no frame of reference on either side", noFrameA, fused, Correlate(FusionUid(15), FusionUid(2)), false},
        {"no frame of reference, the same series", noFrameA, fused, Correlate(FusionUid(14), FusionUid(2)), true},
        {"unrelated series", unrelated, fused, baseToFused, false},
        {"no correlation", base, fused, nullptr, false},
        {"no base", nullptr, fused, baseToFused, false},
    };
    for (const correlationtest::FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        FusionSettings settings;
        // The correlation is set last, because setting a series after it could drop it.
        settings.SetBaseSeries({c.from, {}});
        settings.SetFusedSeries({c.to, {}});
        settings.SetFusedCorrelation(c.correlation);
        EXPECT_EQ(settings.IsCorrelationValid(), c.valid);
        // Computing the validity anew must agree with the answer the setters left behind.
        EXPECT_EQ(settings.UpdateCorrelationValidity(), c.valid);
    }
}

TEST_F(FusionSettingsFixture, TheThirdCorrelationMustFitTheFusedAndThirdSeries)
{
    struct Case {
        const char* name;
        CorrelationPtr fusedCorrelation, thirdCorrelation;
        bool withThird, valid;
    };
    // The third correlation has to start at the fused series. The one from 1 to 3 starts at the
    // base, whose frame 101 is not the fused frame 102, so it fails although its target is right.
    const Case cases[] = {
        {"both fit", baseToFused, fusedToThird, true, true},
        {"the third does not fit", baseToFused, Correlate(FusionUid(1), FusionUid(3)), true, false},
        {"no third series: only the first check", baseToFused, nullptr, false, true},
        {"the first fails", Correlate(FusionUid(3), FusionUid(2)), fusedToThird, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FusionSettings settings;
        settings.SetSelections({base, {}}, {fused, {}}, c.withThird ? Selection{third, {}} : Selection{},
                               c.fusedCorrelation, c.thirdCorrelation);
        EXPECT_EQ(settings.IsCorrelationValid(), c.valid);
    }
    // The registrations were asked about (fused, third) only while the first check held.
    services->asked.clear();
    // Both correlations are present, but the first runs from 3 to 2 and does not fit base and
    // fused.
    FusionSettings settings;
    settings.SetSelections({base, {}}, {fused, {}}, {third, {}}, Correlate(FusionUid(3), FusionUid(2)), fusedToThird);
    // SetSelections alone asks the question, and asks it once: after the first check fails, the
    // second is not made.
    ASSERT_EQ(services->asked.size(), 1u);
    EXPECT_EQ(std::get<0>(services->asked[0]), NumberOf(base));
}

TEST_F(FusionSettingsFixture, WithoutServicesOnlyTheSeriesDecide)
{
    // Takes away the services the fixture registered, so there is nobody to ask about active
    // correlations. The fixture's destructor can still clear them again.
    odm::ApplicationServices::Register(nullptr);
    FusionSettings settings;
    settings.SetSeriesPair({base, {}}, {fused, {}}, baseToFused);
    EXPECT_TRUE(settings.IsCorrelationValid());
    // No series here has UID 7 or 8, so neither number nor frame can match.
    settings.SetSeriesPair({base, {}}, {fused, {}}, Correlate(FusionUid(7), FusionUid(8)));
    EXPECT_FALSE(settings.IsCorrelationValid());
}

// ------------------------------------------------------------------ display types and regions

TEST(FusionDisplayTypes, TheStoredValueAndTheDisplayTypeConvertBothWays)
{
    // Settings 0 to 2 become types 1 to 3, and anything else becomes 4, the whole view.
    const std::pair<std::int32_t, std::int32_t> fromSetting[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {-1, 4}, {7, 4}};
    for (const auto& [setting, type] : fromSetting)
        EXPECT_EQ(DisplayTypeFromSetting(setting), type) << setting;
    // The reverse subtracts one from types 1 to 3 and turns anything else into 3. Type 0 therefore
    // does not survive a round trip: it becomes setting 3, which reads back as type 4.
    const std::pair<std::int32_t, std::int32_t> toSetting[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {0, 3}, {9, 3}};
    for (const auto& [type, setting] : toSetting)
        EXPECT_EQ(SettingFromDisplayType(type), setting) << type;
}

TEST(FusionDisplayTypes, EachTypeStartsWithItsRegion)
{
    // Type 1 covers the right half, type 2 the lower half and type 3 a centred rectangle one fifth
    // of the view wide and high. Every other value tried, negative ones included, gives the whole
    // view.
    const std::pair<std::int32_t, FusionRegion> cases[] = {
        {1, {0.5, 0.0, 1.0, 1.0}}, {2, {0.0, 0.5, 1.0, 1.0}}, {3, {0.4, 0.4, 0.6, 0.6}},
        {4, {0.0, 0.0, 1.0, 1.0}}, {0, {0.0, 0.0, 1.0, 1.0}}, {-3, {0.0, 0.0, 1.0, 1.0}},
    };
    for (const auto& [type, region] : cases)
        EXPECT_EQ(MakeFusionRegion(type), region) << type;
}

TEST_F(FusionSettingsFixture, SetDisplayTypeKeepsAChosenTypeAndReadsTheModalitiesForNone)
{
    FusionSettings settings;
    settings.SetDisplayType(2);
    EXPECT_EQ(settings.GetDisplayType(), 2);
    settings.SetSeriesPair({base, {}}, {fused, {}}, baseToFused);
    // Type 0 asks the record to choose from the modalities, so the series have to be set before
    // this call. Base CT with fused PT gives 3.
    settings.SetDisplayType(0);
    EXPECT_EQ(settings.GetDisplayType(), 3) << "an unset CT/PT combination";
}

struct RegionCase {
    const char* name;
    std::int32_t type;
    // The region passed to ApplyRegion; the record may replace it, as the next field shows.
    FusionRegion applied;
    FusionRegion region;     // the record's region afterwards
    std::int32_t storedType; // the type whose stored region is read, 0: none is stored
    FusionRegion stored;
};

// For types 1 and 2 just the divider is remembered, so a stored region reads back as running from
// the divider to the right or bottom edge. Applying 0.0 to 0.7 across stores divider 0.7 and
// returns 0.7 to 1.0. A band from 0.2 to 0.8 has no single divider and stores nothing. A region
// without extent is replaced by the type's default, which is then stored.
const RegionCase kRegionCases[] = {
    {"divider at the left edge", 1, {0.3, 0.0, 1.0, 1.0}, {0.3, 0.0, 1.0, 1.0}, 1, {0.3, 0.0, 1.0, 1.0}},
    {"divider at the right edge", 1, {0.0, 0.0, 0.7, 1.0}, {0.0, 0.0, 0.7, 1.0}, 1, {0.7, 0.0, 1.0, 1.0}},
    {"a band touching neither edge", 1, {0.2, 0.0, 0.8, 1.0}, {0.2, 0.0, 0.8, 1.0}, 0, {}},
    {"degenerate vertical", 1, {0.4, 0.4, 0.4, 0.4}, {0.5, 0.0, 1.0, 1.0}, 1, {0.5, 0.0, 1.0, 1.0}},
    {"divider at the top edge", 2, {0.0, 0.6, 1.0, 1.0}, {0.0, 0.6, 1.0, 1.0}, 2, {0.0, 0.6, 1.0, 1.0}},
    {"divider at the bottom edge", 2, {0.0, 0.0, 1.0, 0.35}, {0.0, 0.0, 1.0, 0.35}, 2, {0.0, 0.35, 1.0, 1.0}},
    {"a horizontal band", 2, {0.0, 0.2, 1.0, 0.8}, {0.0, 0.2, 1.0, 0.8}, 0, {}},
    {"a rectangle", 3, {0.1, 0.2, 0.3, 0.4}, {0.1, 0.2, 0.3, 0.4}, 3, {0.1, 0.2, 0.3, 0.4}},
    {"degenerate rectangle", 3, {0.0, 0.0, 0.0, 0.0}, {0.4, 0.4, 0.6, 0.6}, 3, {0.4, 0.4, 0.6, 0.6}},
    {"the whole view ignores the region", 4, {0.1, 0.2, 0.3, 0.4}, {0.0, 0.0, 1.0, 1.0}, 0, {}},
    {"not chosen keeps the region", 0, {0.1, 0.2, 0.3, 0.4}, {0.1, 0.2, 0.3, 0.4}, 0, {}},
};

TEST(FusionRegions, ApplyRegionRemembersTheDividerOrCentreOfItsType)
{
    for (const RegionCase& c : kRegionCases) {
        SCOPED_TRACE(c.name);
        FusionSettings settings;
        // A new record already has type 0, and setting it explicitly would start a choice by
        // modality.
        if (c.type != 0)
            settings.SetDisplayType(c.type);
        settings.ApplyRegion(c.applied);
        EXPECT_EQ(settings.GetRegion(), c.region);
        for (std::int32_t type : {1, 2, 3}) {
            // Values of 9.0 lie outside the view, so a lookup that returns false but writes to the
            // region is caught.
            FusionRegion stored{9.0, 9.0, 9.0, 9.0};
            const bool has = settings.GetStoredRegion(type, stored);
            // Applying a region may store it for its own type only; the other two types must still
            // have none.
            EXPECT_EQ(has, type == c.storedType) << type;
            EXPECT_EQ(stored, has ? c.stored : FusionRegion(9.0, 9.0, 9.0, 9.0)) << type;
        }
        // The whole view has no divider to remember, so type 4 answers even when nothing was
        // stored.
        FusionRegion whole{9.0, 9.0, 9.0, 9.0};
        EXPECT_TRUE(settings.GetStoredRegion(4, whole));
        EXPECT_EQ(whole, FusionRegion(0.0, 0.0, 1.0, 1.0));
        // Types 5 and 0 have no stored region and are refused.
        FusionRegion other{9.0, 9.0, 9.0, 9.0};
        EXPECT_FALSE(settings.GetStoredRegion(5, other));
        EXPECT_FALSE(settings.GetStoredRegion(0, other));
    }
}

TEST(FusionRegions, SetRegionWithoutARegionTakesTheTypesDefault)
{
    FusionSettings settings;
    settings.SetDisplayType(2);
    // A null region stands for the default of the current type, so the type is set first; for type
    // 2 that is the lower half.
    settings.SetRegion(nullptr);
    EXPECT_EQ(settings.GetRegion(), FusionRegion(0.0, 0.5, 1.0, 1.0));
    const FusionRegion given{0.0, 0.0, 1.0, 0.25};
    settings.SetRegion(&given);
    EXPECT_EQ(settings.GetRegion(), given);
    // A region given through SetRegion is remembered as ApplyRegion does it: the upper quarter
    // ends at 0.25, which becomes the divider, and the stored region runs from there to the
    // bottom.
    FusionRegion stored;
    ASSERT_TRUE(settings.GetStoredRegion(2, stored));
    EXPECT_EQ(stored, FusionRegion(0.0, 0.25, 1.0, 1.0));
}

TEST(FusionRegions, StoredDividersHaveAnUpperBoundOnly)
{
    // Pairs of the value given and the value kept: 1.7 is cut to 1.0, while -0.2 passes through
    // unchanged.
    const std::pair<double, double> cases[] = {{1.7, 1.0}, {-0.2, -0.2}, {0.4, 0.4}, {1.0, 1.0}};
    for (const auto& [given, kept] : cases) {
        FusionSettings settings;
        // Both dividers take the same value, so the two lookups below also show that each ends up
        // on its own axis.
        settings.SetStoredSplitX(given);
        settings.SetStoredSplitY(given);
        FusionRegion region;
        ASSERT_TRUE(settings.GetStoredRegion(1, region));
        EXPECT_EQ(region, FusionRegion(kept, 0.0, 1.0, 1.0)) << given;
        ASSERT_TRUE(settings.GetStoredRegion(2, region));
        EXPECT_EQ(region, FusionRegion(0.0, kept, 1.0, 1.0)) << given;
    }
}

TEST(FusionRegions, ToPixelsTruncatesEachProductTowardZero)
{
    struct Case {
        FusionRegion region;
        RECT pixels;
        RECT expected;
    };
    // Each edge is the rectangle's origin plus the truncated product of fraction and extent. In
    // the first case 0.5 of 101 is 50.5 and gives 50. In the second the extent is 99, so 0.4 gives
    // 39.6 and an offset of 39, and 0.6 gives 59.4 and 59. With -0.25 of 10, -2.5 becomes -2 where
    // flooring would give -3. With width -5, half is -2.5, so the edge is 10 - 2 = 8.
    const Case cases[] = {
        {{0.5, 0.0, 1.0, 1.0}, {0, 0, 101, 50}, {50, 0, 101, 50}},
        {{0.4, 0.4, 0.6, 0.6}, {10, 20, 109, 119}, {10 + 39, 20 + 39, 10 + 59, 20 + 59}},
        // A negative product is truncated toward zero, not floored.
        {{-0.25, 0.0, 1.0, 1.0}, {0, 0, 10, 10}, {-2, 0, 10, 10}},
        // A rectangle of negative width scales by its negative extent.
        {{0.5, 0.5, 1.0, 1.0}, {10, 10, 5, 5}, {8, 8, 5, 5}},
    };
    for (const Case& c : cases) {
        const RECT result = c.region.ToPixels(c.pixels);
        // RECT has no comparison of its own, so the four edges are compared as tuples.
        EXPECT_EQ(std::make_tuple(result.left, result.top, result.right, result.bottom),
                  std::make_tuple(c.expected.left, c.expected.top, c.expected.right, c.expected.bottom));
    }
}

TEST(FusionRegions, FromPixelsClipsTheInnerRectangleToTheOuter)
{
    struct Case {
        const char* name;
        RECT outer, inner;
        FusionRegion expected;
    };
    // The left and top edges are raised to the outer rectangle's, the right and bottom lowered to
    // it, and the distances divided by the outer extent. In the clipped case the top is (35 - 10)
    // / 50 = 0.5. An extent of 0 is replaced by 1 to avoid dividing by zero: with outer 5 to 5 and
    // inner 6 to 9, the left becomes (6 - 5) / 1 = 1 and the right (5 - 5) / 1 = 0, so the result
    // can have its left edge beyond its right.
    const Case cases[] = {
        {"inside", {0, 0, 200, 100}, {50, 25, 150, 75}, {0.25, 0.25, 0.75, 0.75}},
        {"clipped", {10, 10, 110, 60}, {0, 35, 200, 80}, {0.0, 0.5, 1.0, 1.0}},
        {"outer of no width divides by one", {5, 0, 5, 100}, {6, 10, 9, 20}, {1.0, 0.1, 0.0, 0.2}},
        {"outer of no height divides by one", {0, 7, 100, 7}, {10, 8, 20, 9}, {0.1, 1.0, 0.2, 0.0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FusionRegion::FromPixels(c.outer, c.inner), c.expected) << c.name;
}

}
