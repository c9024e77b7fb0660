// The display order of series, the sort built on it, the thumbnail order and the list text.
#include "objectmodel/SeriesBase_C.h"

#include "objectmodel/DateTimeRecord.h"
#include "objectmodel/VirtualImage_C.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "settings/ThumbnailPaneSettings.h"
#include "tests/objectmodel/SeriesStandIns.h"
#include "tests/objectmodel/SigTemporaryConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using StudyPtr = utility::intrusive_ptr<seriesstandin::RecordingStudy>;

// Takes calendar values and stores the month from 0 and the year from 1900: Date(2020, 5, 1)
// becomes month 4, year 120. The time fields are set to zero, so two dates differ only by their
// day.
odm::DateTimeRecord Date(std::int32_t year, std::int32_t month, std::int32_t day)
{
    odm::DateTimeRecord record;
    record.second = record.minute = record.hour = 0;
    record.dayOfMonth = day;
    record.month = month - 1;
    record.year = year - 1900;
    return record;
}

// Leaves the date fields as the default constructor set them. Two records made here therefore
// differ in their time alone.
odm::DateTimeRecord Time(std::int32_t hour, std::int32_t minute, std::int32_t second)
{
    odm::DateTimeRecord record;
    record.hour = hour;
    record.minute = minute;
    record.second = second;
    return record;
}

// What a test series is made of. Images get UIDs of their own and instance numbers 1 up; the
// first image carries the acquisition date and time.
struct SeriesSpec {
    std::string modality = "CT";
    std::int32_t number = 1;
    // In the expected results -1 stands for an absent number; the same value is used for the
    // series number and the sub-number.
    std::int32_t subNumber = -1;
    odm::DateTimeRecord studyDate = Date(2020, 5, 1);
    odm::DateTimeRecord studyTime = Time(8, 0, 0);
    odm::DateTimeRecord seriesDate = Date(2020, 5, 1);
    odm::DateTimeRecord seriesTime = Time(9, 0, 0);
    std::int32_t images = 1;
    // Date and time of acquisition are plain integers with the digits year, month, day and hour,
    // minute, second. A leading zero drops out, so 90000 is nine o'clock and 95959 is still less
    // than 100000.
    std::int32_t acquisitionDate = 20200501;
    std::int32_t acquisitionTime = 90000;
    std::wstring description;
};

// The tests rely on the direction of a comparison and not on its size, so results are reduced to
// -1, 0 or 1 before they are matched.
std::int32_t Sign(std::int32_t value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// Series and studies of one test; series hold their images and placeholders hold their series,
// so everything is emptied at the end to let it go.
class SeriesOrder : public testing::Test {
protected:
    // The thumbnail order reads a setting.
    void SetUp() override { qvtest::UseTemporaryConfigFolder(); }
    // Runs after a failed ASSERT in the test body too, so no test has to undo its own delegates,
    // images or placeholders.
    void TearDown() override
    {
        for (const SeriesPtr& series : m_made) {
            series->SetDelegate(nullptr);
            series->Clear();
        }
        for (const StudyPtr& study : m_studies)
            study->DropRecords();
    }

    // The study number is what orders series of different studies. The fixture keeps a reference,
    // so the study lives until after TearDown even if the test drops its own.
    StudyPtr MakeStudy(std::int32_t studyNumber)
    {
        StudyPtr study = seriesstandin::RecordingStudy::Make();
        study->studyNumber = studyNumber;
        m_studies.push_back(study);
        return study;
    }

    // Builds and registers one series. A null study is allowed and gives a series without a study.
    // Series get their running index in the order they are made, so the order of calls to this
    // method decides ties between otherwise equal series.
    SeriesPtr MakeSeries(const StudyPtr& study, const SeriesSpec& spec)
    {
        SeriesPtr series = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(study.get()));
        series->SetModality(spec.modality);
        series->SetSeriesNumber(spec.number);
        series->SetSubNumber(spec.subNumber);
        series->SetStudyDate(spec.studyDate);
        series->SetStudyTime(spec.studyTime);
        series->SetSeriesDate(spec.seriesDate);
        series->SetSeriesTime(spec.seriesTime);
        series->SetSeriesDescription(spec.description);
        for (std::int32_t i = 0; i < spec.images; ++i) {
            seriesstandin::ImageSpec image;
            // The counter belongs to the fixture and is raised before use, so no two images of a
            // test share a UID, even in different series.
            image.uid = "1.2.826.0.1.3680043.10.543.7." + std::to_string(++m_uid);
            image.instanceNumber = i + 1;
            auto made = seriesstandin::MakeImage(image);
            // Only the first image carries the acquisition values. With spec.images at 0 the loop
            // does not run and the values in the spec have no effect at all.
            if (i == 0) {
                made->SetAcquisitionDate(spec.acquisitionDate);
                made->SetAcquisitionTime(spec.acquisitionTime);
            }
            // A negative result is reported here, so a series that holds fewer images than its
            // spec asks for does not go unnoticed into a comparison.
            EXPECT_GE(series->AddImage(seriesstandin::AsImage(made), false), 0);
        }
        m_made.push_back(series);
        return series;
    }

    // A, B and C of one study with equal modality, numbers and dates: A has images (index 1), B
    // has none (index 2), C has images whose first was acquired before A's (index 3). The display
    // order puts them in a cycle.
    std::array<SeriesPtr, 3> MakeCycle()
    {
        const StudyPtr study = MakeStudy(1);
        SeriesSpec withImages;
        withImages.acquisitionTime = 120000;
        SeriesSpec without;
        without.images = 0;
        SeriesSpec earlier;
        earlier.acquisitionTime = 80000;
        // The order of creation matters. A against B and B against C lack a first image on one
        // side, so the running index decides: A before B, B before C. C and A both have images,
        // and 80000 is before 120000, so C goes before A and closes the circle.
        SeriesPtr a = MakeSeries(study, withImages);
        SeriesPtr b = MakeSeries(study, without);
        SeriesPtr c = MakeSeries(study, earlier);
        return {a, b, c};
    }

    utility::intrusive_ptr<odm::VirtualImage_C> AddPlaceholder(const SeriesPtr& series)
    {
        const std::string uid = "1.2.826.0.1.3680043.10.543.8." + std::to_string(++m_uid);
        // The placeholder is given a reference to the series that it is then added to, so the two
        // hold each other until the series is cleared. Returning it lets a test replace it later.
        utility::intrusive_ptr<odm::VirtualImage_C> placeholder(
            new odm::VirtualImage_C(seriesstandin::kCtImageStorage, uid, -1, series, nullptr, seriesstandin::MakeObject(uid)));
        series->AddVirtualImage(placeholder);
        return placeholder;
    }

    // Every pair of the list in display order, both ways round.
    static void ExpectInDisplayOrder(const std::vector<SeriesPtr>& sorted)
    {
        // Neighbours alone would not be enough: the comparison can form cycles, so a list may be
        // right at each step and still wrong between distant entries.
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            for (std::size_t j = i + 1; j < sorted.size(); ++j) {
                SCOPED_TRACE(testing::Message() << "positions " << i << " and " << j);
                // Compare is positive when the series it is called on is shown first, the reverse
                // of the usual three-way convention. A test that reads it like strcmp gets the
                // order backwards.
                EXPECT_GT(sorted[i]->Compare(sorted[j]), 0);
                EXPECT_LT(sorted[j]->Compare(sorted[i]), 0);
            }
        }
    }

    // Each series from MakeSeries is listed here so that TearDown can empty it.
    std::vector<SeriesPtr> m_made;
    std::vector<StudyPtr> m_studies;
    // Shared by images and placeholders, which also use different UID prefixes.
    std::int32_t m_uid = 0;
};

TEST_F(SeriesOrder, EachStepDecidesInItsTurn)
{
    // `first` is made before `second` (so it has the smaller running index) unless the case
    // says otherwise.
    struct Case {
        const char* name;
        SeriesSpec first;
        SeriesSpec second;
        bool firstShownFirst;
        // These two default to false so that most rows can leave them out. When both are set,
        // secondWithoutStudy wins.
        bool secondInOtherStudy = false;
        bool secondWithoutStudy = false;
    };
    SeriesSpec base;
    // Each side of a case starts from a fresh copy of the same base, so the two series are equal
    // in everything that the row does not name.
    const auto with = [&](const std::function<void(SeriesSpec&)>& change) {
        SeriesSpec spec = base;
        change(spec);
        return spec;
    };
    // Many rows let a later step disagree with the one under test. With number 1 and sub-number 9
    // against number 2 and sub-number 1, the sub-numbers would put the second series first, but
    // the numbers decide earlier. Where neither side has a number, sub-numbers 2 and 1 are ignored
    // and the running index keeps the first series in front.
    const Case cases[] = {
        {"numbers compare as numbers", with([](SeriesSpec& s) { s.number = 10; }), with([](SeriesSpec& s) { s.number = 2; }),
         false},
        {"modality before number", with([](SeriesSpec& s) { s.number = 10; }),
         with([](SeriesSpec& s) { s.modality = "MR"; s.number = 1; }), true},
        {"empty modality first", with([](SeriesSpec& s) { s.modality = "MR"; }), with([](SeriesSpec& s) { s.modality = ""; }),
         false},
        {"sub-number of a numbered series", with([](SeriesSpec& s) { s.subNumber = 2; }),
         with([](SeriesSpec& s) { s.subNumber = 1; }), false},
        {"number before sub-number", with([](SeriesSpec& s) { s.number = 1; s.subNumber = 9; }),
         with([](SeriesSpec& s) { s.number = 2; s.subNumber = 1; }), true},
        {"sub-number before study date", with([](SeriesSpec& s) { s.subNumber = 1; s.studyDate = Date(2021, 1, 1); }),
         with([](SeriesSpec& s) { s.subNumber = 2; }), true},
        {"sub-number ignored without a number", with([](SeriesSpec& s) { s.number = -1; s.subNumber = 2; }),
         with([](SeriesSpec& s) { s.number = -1; s.subNumber = 1; }), true},
        {"absent number first", with([](SeriesSpec& s) { s.number = 1; }), with([](SeriesSpec& s) { s.number = -1; }),
         false},
        {"earlier study date first", with([](SeriesSpec& s) { s.studyDate = Date(2021, 1, 1); }),
         with([](SeriesSpec& s) { s.studyDate = Date(2020, 12, 31); }), false},
        {"study date before study time", with([](SeriesSpec& s) { s.studyDate = Date(2020, 5, 2); s.studyTime = Time(7, 0, 0); }),
         with([](SeriesSpec& s) { s.studyDate = Date(2020, 5, 1); }), false},
        {"study time before series date", with([](SeriesSpec& s) { s.studyTime = Time(9, 0, 0); s.seriesDate = Date(2019, 1, 1); }),
         with([](SeriesSpec& s) { s.studyTime = Time(8, 59, 59); }), false},
        {"series date before series time", with([](SeriesSpec& s) { s.seriesDate = Date(2020, 5, 2); s.seriesTime = Time(8, 0, 0); }),
         with([](SeriesSpec& s) { s.seriesDate = Date(2020, 5, 1); }), false},
        {"earlier series time first", with([](SeriesSpec& s) { s.seriesTime = Time(10, 0, 1); }),
         with([](SeriesSpec& s) { s.seriesTime = Time(10, 0, 0); }), false},
        {"series time before first acquisition", with([](SeriesSpec& s) { s.seriesTime = Time(9, 0, 0); s.acquisitionTime = 100000; }),
         with([](SeriesSpec& s) { s.seriesTime = Time(9, 0, 1); s.acquisitionTime = 80000; }), true},
        {"earlier first acquisition first", with([](SeriesSpec& s) { s.acquisitionTime = 100000; }),
         with([](SeriesSpec& s) { s.acquisitionTime = 95959; }), false},
        {"acquisition date before time", with([](SeriesSpec& s) { s.acquisitionDate = 20200502; s.acquisitionTime = 1; }),
         with([](SeriesSpec& s) { s.acquisitionTime = 235959; }), false},
        {"equal values: running index", base, base, true},
        {"without images: running index", with([](SeriesSpec& s) { s.images = 0; s.acquisitionTime = 1; }),
         with([](SeriesSpec& s) { s.images = 0; }), true},
        {"smaller study number first", base, base, false, true},
        {"series without a study first", base, base, false, false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Number 2 leaves room for the other study to have number 1. In that row the second series
        // is shown first although it was made later, which the running index could not explain.
        const StudyPtr study = MakeStudy(2);
        const SeriesPtr first = MakeSeries(study, test.first);
        const StudyPtr otherStudy = test.secondWithoutStudy ? nullptr : (test.secondInOtherStudy ? MakeStudy(1) : study);
        const SeriesPtr second = MakeSeries(otherStudy, test.second);
        // Both directions are checked, since a comparison that always gave the same answer would
        // pass half of them.
        EXPECT_EQ(Sign(first->Compare(second)), test.firstShownFirst ? 1 : -1);
        EXPECT_EQ(Sign(second->Compare(first)), test.firstShownFirst ? -1 : 1);
        // This fixture sets no thumbnail mode, and the thumbnail order is expected to agree with
        // the display order in every row.
        EXPECT_EQ(odm::SeriesBase_C::LessForThumbnails(first, second), test.firstShownFirst);
    }
}

TEST_F(SeriesOrder, SameAndNullSeries)
{
    const SeriesPtr series = MakeSeries(MakeStudy(1), SeriesSpec{});
    EXPECT_EQ(series->Compare(series), 0);
    // The negative result puts null ahead of a series, which is why the display sort is later
    // expected to move a null entry to the front. The thumbnail predicate instead answers false
    // for null on either side.
    EXPECT_EQ(series->Compare(nullptr), -1);
    EXPECT_FALSE(odm::SeriesBase_C::LessForThumbnails(series, series));
    EXPECT_FALSE(odm::SeriesBase_C::LessForThumbnails(series, nullptr));
    EXPECT_FALSE(odm::SeriesBase_C::LessForThumbnails(nullptr, series));
}

TEST_F(SeriesOrder, NumbersFarApartKeepTheirOrder)
{
    // A 32-bit difference of these numbers would wrap around and turn the order.
    const StudyPtr study = MakeStudy(1);
    SeriesSpec large;
    // Taking -1 from this gives 2147483648, one more than 32 bits can hold with a sign. The
    // difference to the smallest number, 4294967295, would wrap to -1.
    large.number = 2147483647;
    SeriesSpec absent;
    absent.number = -1;
    SeriesSpec smallest;
    // Written as a subtraction because the literal 2147483648 does not fit an int, so negating it
    // would not give an int constant.
    smallest.number = -2147483647 - 1;
    const SeriesPtr a = MakeSeries(study, large);
    const SeriesPtr b = MakeSeries(study, absent);
    const SeriesPtr c = MakeSeries(study, smallest);
    EXPECT_LT(a->Compare(b), 0);
    EXPECT_GT(b->Compare(a), 0);
    EXPECT_GT(c->Compare(a), 0);
    EXPECT_LT(a->Compare(c), 0);
}

// Each series is read under its own lock alone, and the studies are asked with no series lock
// held: at every question to a study another thread can take either series' lock.
TEST_F(SeriesOrder, StudiesAreAskedWithNoSeriesLockHeld)
{
    // The series are put in different studies so that the comparison has to ask for the study
    // numbers, which is the moment the probe needs.
    const StudyPtr first = MakeStudy(1);
    const StudyPtr second = MakeStudy(2);
    const SeriesPtr a = MakeSeries(first, SeriesSpec{});
    const SeriesPtr b = MakeSeries(second, SeriesSpec{});
    std::vector<bool> free;
    // Runs inside each question to a study and records, for both series, whether the lock could be
    // taken at that moment.
    const auto probe = [&a, &b, &free] {
        for (const SeriesPtr* series : {&a, &b}) {
            bool taken = false;
            // The attempt is made on another thread because a thread that already holds a lock
            // cannot learn from its own try_lock whether others are shut out. The join makes the
            // result ready to read and ends the thread before its captured references do.
            std::thread([series, &taken] {
                taken = (*series)->GetLock().try_lock();
                if (taken)
                    (*series)->GetLock().unlock();
            }).join();
            free.push_back(taken);
        }
    };
    first->onStudyNumber = probe;
    second->onStudyNumber = probe;
    EXPECT_GT(a->Compare(b), 0);
    EXPECT_LT(b->Compare(a), 0);
    std::vector<SeriesPtr> sorted{b, a};
    // The sort is probed as well, since it may read the series and studies by another path than a
    // single Compare.
    odm::SeriesBase_C::SortByDisplayOrder(sorted);
    EXPECT_EQ(sorted.front(), a);
    // The probe refers to local variables of this test, while the studies live on in the fixture.
    // It is taken out before those locals go.
    first->onStudyNumber = nullptr;
    second->onStudyNumber = nullptr;
    // Without this check the count below would also pass if no study had been asked at all.
    EXPECT_FALSE(free.empty());
    EXPECT_EQ(std::count(free.begin(), free.end(), false), 0);
}

TEST_F(SeriesOrder, SeriesWithAndWithoutImagesFormACycle)
{
    const auto [a, b, c] = MakeCycle();
    // The cycle rests on these running indices. If they came out otherwise, the comparisons below
    // would fail for a reason that has nothing to do with the order itself.
    ASSERT_LT(a->GetRunningIndex(), b->GetRunningIndex());
    ASSERT_LT(b->GetRunningIndex(), c->GetRunningIndex());
    EXPECT_GT(a->Compare(b), 0);
    EXPECT_GT(b->Compare(c), 0);
    EXPECT_GT(c->Compare(a), 0);

    // The sort still hands back exactly these three, in some order.
    for (const auto& start : {std::vector<SeriesPtr>{a, b, c}, std::vector<SeriesPtr>{c, b, a}, std::vector<SeriesPtr>{b, a, c}}) {
        // Three different starting orders are tried, because the result of sorting a cycle may
        // depend on where the sort begins.
        std::vector<SeriesPtr> sorted = start;
        odm::SeriesBase_C::SortByDisplayOrder(sorted);
        std::vector<const void*> got;
        for (const SeriesPtr& series : sorted)
            got.push_back(series.get());
        // No arrangement of a cycle is the right one, so both lists are put in address order and
        // compared for content only: nothing lost, nothing doubled.
        std::sort(got.begin(), got.end());
        std::vector<const void*> expected{a.get(), b.get(), c.get()};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
    }
}

// Random sets of series over two studies, drawn from few values so that every step of the
// order gets to decide, once with images in every series and once with none.
TEST_F(SeriesOrder, WhenAllOrNoneHaveImagesTheOrderIsTotal)
{
    for (const bool withImages : {true, false}) {
        // Fixed seeds make a run repeatable, and the trace names the seed that failed.
        for (const unsigned seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(testing::Message() << (withImages ? "with" : "without") << " images, seed " << seed);
            std::mt19937 random(seed);
            // The bounds of the distribution are inclusive, so pick(3) gives 0, 1 or 2 and its
            // result can index an array of that length.
            const auto pick = [&random](std::int32_t count) {
                return std::uniform_int_distribution<std::int32_t>(0, count - 1)(random);
            };
            // The null entry puts some series outside any study, so that rule is mixed in as well.
            const StudyPtr studies[] = {MakeStudy(2), MakeStudy(1), nullptr};
            std::vector<SeriesPtr> series;
            for (int i = 0; i < 14; ++i) {
                SeriesSpec spec;
                spec.modality = std::vector<std::string>{"CT", "MR", ""}[static_cast<std::size_t>(pick(3))];
                // Gives -1, 0 or 1, so that absent numbers meet present ones and the rule that
                // skips sub-numbers comes into play.
                spec.number = pick(3) - 1;
                spec.subNumber = pick(3) - 1;
                spec.studyDate = Date(2020, 1, 1 + pick(2));
                spec.seriesTime = Time(9, pick(2), 0);
                // Either every series has one or two images or none has any. A mixture would allow
                // cycles, and the pairwise check after the sort could then fail for a correct
                // sort.
                spec.images = withImages ? 1 + pick(2) : 0;
                spec.acquisitionDate = 20200101 + pick(2);
                // About one series in three has no usable acquisition time.
                spec.acquisitionTime = pick(3) == 0 ? -1 : 90000 + pick(2);
                series.push_back(MakeSeries(studies[pick(3)], spec));
            }
            // Before sorting, each pair has to give opposite answers from its two sides. Series
            // drawn with equal values are still told apart by their running index.
            for (const SeriesPtr& a : series) {
                for (const SeriesPtr& b : series) {
                    if (a != b) {
                        EXPECT_EQ(Sign(a->Compare(b)), -Sign(b->Compare(a)));
                    }
                }
            }
            // Series were made in running-index order, so without the shuffle the ties would
            // already stand in their final order.
            std::shuffle(series.begin(), series.end(), random);
            odm::SeriesBase_C::SortByDisplayOrder(series);
            ExpectInDisplayOrder(series);
        }
    }
}

// Series with and without images mixed: the comparison is no strict weak order then, and the
// sort must still stay within the list and hand back every series once (the sanitizer build
// sees any step outside the list).
TEST_F(SeriesOrder, MixedSeriesSortIntoAPermutation)
{
    const StudyPtr study = MakeStudy(1);
    for (const unsigned seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        std::vector<SeriesPtr> series;
        for (int i = 0; i < 40; ++i) {
            SeriesSpec spec;
            // Roughly half the series have no images, which makes cycles like the one from
            // MakeCycle likely among 40 entries.
            spec.images = random() % 2 == 0 ? 0 : 1;
            spec.acquisitionTime = 80000 + static_cast<std::int32_t>(random() % 40);
            series.push_back(MakeSeries(study, spec));
        }
        // The same series twice and a null entry are handed back as well.
        series.push_back(series[3]);
        // With the repeated series this makes 42 entries, and the comparison of addresses below
        // counts duplicates too.
        series.push_back(nullptr);
        std::shuffle(series.begin(), series.end(), random);
        std::vector<const void*> before;
        for (const SeriesPtr& entry : series)
            before.push_back(entry.get());

        odm::SeriesBase_C::SortByDisplayOrder(series);

        std::vector<const void*> after;
        for (const SeriesPtr& entry : series)
            after.push_back(entry.get());
        // This must be read before the list is put in address order, which would bring null to the
        // front by itself on common platforms.
        EXPECT_EQ(after.front(), nullptr);
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before);
    }
}

// ------------------------------------------------------------------ the thumbnail order

class ThumbnailOrder : public SeriesOrder {
protected:
    // The base class switches to the temporary configuration first, so that the setting written
    // afterwards goes there. A skip or a failed ASSERT in this method keeps the test body from
    // running.
    void SetUp() override
    {
        SeriesOrder::SetUp();
        if (!Profile::IsPreReleaseBuild())
            GTEST_SKIP() << "the thumbnail sorting modes are read only in pre-release builds";
        ASSERT_TRUE(Profile::WriteInt(L"Experimental", L"SortSeries", 1));
    }
    // The mode is reached through static calls and not through the fixture, so it is set back to 0
    // before the next test can see it.
    void TearDown() override
    {
        UseMode(0);
        SeriesOrder::TearDown();
    }
    // Writes the mode, drops cached settings so that the next read sees the new value, and reads
    // it back. A failed ASSERT leaves only this helper: the calling test goes on, though it is
    // marked as failed.
    static void UseMode(int mode)
    {
        ASSERT_TRUE(Settings::SetThumbnailsSeriesSortingMode(mode));
        Settings::ResetCache();
        ASSERT_EQ(Settings::GetThumbnailsSeriesSortingMode(), mode);
    }
};

TEST_F(ThumbnailOrder, ModesDecideByDisplayOrderSeriesDateOrFinalOrder)
{
    struct Case {
        const char* name;
        int mode;
        odm::DateTimeRecord firstDate;
        odm::DateTimeRecord secondDate;
        odm::DateTimeRecord firstTime;
        odm::DateTimeRecord secondTime;
        std::int32_t firstNumber;
        std::int32_t secondNumber;
        bool firstShownFirst;
    };
    // A default-constructed record serves as the missing date or time.
    const odm::DateTimeRecord none;
    // The numbers are chosen so that the rules disagree. With 5 and 2 the display order shows the
    // second series first, while the final order shows the first. Mode 1 with equal dates expects
    // the first series, so it falls to the final order; with both dates missing it expects the
    // second, so it falls to the display order.
    const Case cases[] = {
        // The second series has the smaller number: the display order puts it first.
        {"mode 0: display order", 0, Date(2021, 6, 30), Date(2020, 1, 1), Time(9, 0, 0), Time(9, 0, 0), 5, 2, false},
        {"mode 1: later series date first", 1, Date(2020, 1, 1), Date(2021, 6, 30), Time(9, 0, 0), Time(9, 0, 0), 1, 2,
         false},
        {"mode 1: later series date first, other way", 1, Date(2021, 6, 30), Date(2020, 1, 1), Time(9, 0, 0),
         Time(9, 0, 0), 2, 1, true},
        {"mode 1: equal dates, later time first", 1, Date(2021, 6, 30), Date(2021, 6, 30), Time(9, 0, 0),
         Time(9, 0, 1), 1, 2, false},
        {"mode 1: equal date and time, final order", 1, Date(2021, 6, 30), Date(2021, 6, 30), Time(9, 0, 0),
         Time(9, 0, 0), 5, 2, true},
        {"mode 1: both undated, display order", 1, none, none, none, none, 5, 2, false},
        {"mode 1: the dated one first", 1, none, Date(2019, 1, 1), none, Time(9, 0, 0), 1, 2, false},
        {"mode 1: the dated one first, other way", 1, Date(2019, 1, 1), none, Time(9, 0, 0), none, 2, 1, true},
        {"mode 2: final order only", 2, Date(2020, 1, 1), Date(2021, 6, 30), Time(9, 0, 0), Time(9, 0, 0), 5, 2,
         true},
    };
    const StudyPtr study = MakeStudy(1);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        UseMode(test.mode);
        SeriesSpec first;
        first.seriesDate = test.firstDate;
        first.seriesTime = test.firstTime;
        first.number = test.firstNumber;
        // Copied from the first spec, so the two series differ only in date, time and number.
        SeriesSpec second = first;
        second.seriesDate = test.secondDate;
        second.seriesTime = test.secondTime;
        second.number = test.secondNumber;
        const SeriesPtr a = MakeSeries(study, first);
        const SeriesPtr b = MakeSeries(study, second);
        EXPECT_EQ(odm::SeriesBase_C::LessForThumbnails(a, b), test.firstShownFirst);
        // Exactly one direction may be true for two different series; a tie would make both calls
        // false and fail here.
        EXPECT_EQ(odm::SeriesBase_C::LessForThumbnails(b, a), !test.firstShownFirst);
        EXPECT_FALSE(odm::SeriesBase_C::LessForThumbnails(a, a));
        EXPECT_FALSE(odm::SeriesBase_C::LessForThumbnails(a, nullptr));
    }
}

TEST_F(ThumbnailOrder, FinalOrderAcrossStudiesByStudyNumber)
{
    UseMode(2);
    // The study with the larger number is made first, so running indices would give the opposite
    // result. The series without a study is made last and still goes before the others.
    const SeriesPtr inSecondStudy = MakeSeries(MakeStudy(7), SeriesSpec{});
    const SeriesPtr inFirstStudy = MakeSeries(MakeStudy(3), SeriesSpec{});
    const SeriesPtr withoutStudy = MakeSeries(nullptr, SeriesSpec{});
    EXPECT_TRUE(odm::SeriesBase_C::LessForThumbnails(inFirstStudy, inSecondStudy));
    EXPECT_FALSE(odm::SeriesBase_C::LessForThumbnails(inSecondStudy, inFirstStudy));
    EXPECT_TRUE(odm::SeriesBase_C::LessForThumbnails(withoutStudy, inFirstStudy));
    EXPECT_FALSE(odm::SeriesBase_C::LessForThumbnails(inFirstStudy, withoutStudy));
}

// Random series of two studies whose dates, numbers and images are drawn from few values, so
// that every rule of each mode gets to decide.
TEST_F(ThumbnailOrder, TheThumbnailSortFollowsEachMode)
{
    const odm::DateTimeRecord none;
    for (const int mode : {0, 1, 2}) {
        for (const bool mixed : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << (mixed ? ", some without images" : ""));
            UseMode(mode);
            // Gives each combination a seed of its own, from 21 for mode 0 with images everywhere
            // to 26 for mode 2 with some missing.
            std::mt19937 random(static_cast<unsigned>(mode * 2 + (mixed ? 1 : 0) + 21));
            const auto pick = [&random](std::int32_t count) {
                return std::uniform_int_distribution<std::int32_t>(0, count - 1)(random);
            };
            const StudyPtr studies[] = {MakeStudy(2), MakeStudy(1)};
            std::vector<SeriesPtr> series;
            for (int i = 0; i < 24; ++i) {
                SeriesSpec spec;
                spec.number = pick(3);
                // Date and time are drawn separately, so a series may have one without the other.
                spec.seriesDate = pick(3) == 0 ? none : Date(2020, 1, 1 + pick(2));
                spec.seriesTime = pick(3) == 0 ? none : Time(9, pick(2), 0);
                // When mixed, a series has no image or one; otherwise it has exactly one, which
                // the pairwise check at the end depends on.
                spec.images = mixed ? pick(2) : 1;
                spec.acquisitionTime = 80000 + pick(3);
                series.push_back(MakeSeries(studies[pick(2)], spec));
            }
            std::shuffle(series.begin(), series.end(), random);
            std::vector<const void*> before;
            for (const SeriesPtr& entry : series)
                before.push_back(entry.get());

            odm::SeriesBase_C::SortForThumbnails(series);

            std::vector<const void*> after;
            for (const SeriesPtr& entry : series)
                after.push_back(entry.get());
            std::sort(before.begin(), before.end());
            std::sort(after.begin(), after.end());
            // This holds for mixed series too, where no particular order can be demanded.
            EXPECT_EQ(after, before);
            if (mixed)
                continue; // the display order is no strict weak order then
            // With images everywhere the order is total: every pair stands in it.
            for (std::size_t i = 0; i < series.size(); ++i) {
                // Compares each entry with all later ones, so a rule that goes wrong only between
                // distant entries is found as well.
                for (std::size_t j = i + 1; j < series.size(); ++j) {
                    SCOPED_TRACE(testing::Message() << "positions " << i << " and " << j);
                    EXPECT_TRUE(odm::SeriesBase_C::LessForThumbnails(series[i], series[j]));
                    EXPECT_FALSE(odm::SeriesBase_C::LessForThumbnails(series[j], series[i]));
                }
            }
        }
    }
}

// The three series that the display order puts in a cycle, with a null entry and one series
// twice: the thumbnail sort hands them all back.
TEST_F(ThumbnailOrder, TheThumbnailSortStaysInBoundsForTheCycle)
{
    // Mode 0 is the one that follows the display order, so the cycle of MakeCycle carries over to
    // the thumbnail predicate.
    UseMode(0);
    const auto [a, b, c] = MakeCycle();
    // Confirms that the cycle is really there; otherwise the sorts below could pass on an easy
    // input.
    ASSERT_TRUE(odm::SeriesBase_C::LessForThumbnails(a, b));
    ASSERT_TRUE(odm::SeriesBase_C::LessForThumbnails(b, c));
    ASSERT_TRUE(odm::SeriesBase_C::LessForThumbnails(c, a));
    // The last list has five entries, with b twice. Null is neither before nor after any series,
    // so it looks equal to all of them although they differ among themselves. Where it ends up is
    // not checked.
    const std::vector<std::vector<SeriesPtr>> starts{{a, b, c}, {c, b, a}, {b, nullptr, a, c, b}};
    for (const auto& start : starts) {
        std::vector<SeriesPtr> sorted = start;
        odm::SeriesBase_C::SortForThumbnails(sorted);
        std::vector<const void*> got;
        for (const SeriesPtr& entry : sorted)
            got.push_back(entry.get());
        std::vector<const void*> expected;
        for (const SeriesPtr& entry : start)
            expected.push_back(entry.get());
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
    }
}

TEST_F(ThumbnailOrder, NullIsBeforeNothingAndNothingIsBeforeNull)
{
    // Repeated per mode because each mode decides by different rules, and null has to be handled
    // ahead of all of them.
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        UseMode(mode);
        const SeriesPtr series = MakeSeries(MakeStudy(1), SeriesSpec{});
        EXPECT_FALSE(odm::SeriesBase_C::LessForThumbnails(nullptr, series));
        EXPECT_FALSE(odm::SeriesBase_C::LessForThumbnails(series, nullptr));
        EXPECT_FALSE(odm::SeriesBase_C::LessForThumbnails(nullptr, nullptr));
        EXPECT_FALSE(odm::SeriesBase_C::LessForThumbnails(series, series));
    }
}

// ------------------------------------------------------------------ the list text

TEST_F(SeriesOrder, ListTextCountsImagesAndPendingPlaceholders)
{
    struct Case {
        const char* name;
        std::wstring description;
        bool withoutDescription;
        std::int32_t images;
        std::int32_t placeholders;
        std::int32_t replacedPlaceholders;
        std::int32_t number;
        std::wstring expected;
    };
    // The count is the images plus the placeholders still waiting: 100 and 20 give 120, while 2
    // images and 3 placeholders, 2 of them replaced, give 3. An empty description also drops the
    // comma after it.
    const Case cases[] = {
        {"description", L"Chest 1.0", false, 100, 20, 0, 3, L"CT 3 (Chest 1.0, 120 slices)"},
        {"description left out", L"Chest 1.0", true, 100, 20, 0, 3, L"CT 3 (120 slices)"},
        {"empty description", L"", false, 100, 20, 0, 3, L"CT 3 (120 slices)"},
        {"replaced placeholders not counted", L"", false, 2, 3, 2, 3, L"CT 3 (3 slices)"},
        {"nothing yet", L"Scout", false, 0, 0, 0, 3, L"CT 3 (Scout, 0 slices)"},
    };
    const StudyPtr study = MakeStudy(1);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SeriesSpec spec;
        spec.images = test.images;
        spec.number = test.number;
        spec.description = test.description;
        const SeriesPtr series = MakeSeries(study, spec);
        std::vector<utility::intrusive_ptr<odm::VirtualImage_C>> placeholders;
        for (std::int32_t i = 0; i < test.placeholders; ++i)
            placeholders.push_back(AddPlaceholder(series));
        // Replaced behind the series' back: the series' snapshot still holds them, and only
        // the pending ones count.
        ASSERT_NE(series->GetVirtualImages(true), nullptr);
        // Replaces the first ones in the list and leaves the rest pending.
        for (std::int32_t i = 0; i < test.replacedPlaceholders; ++i)
            placeholders[static_cast<std::size_t>(i)]->SetReplacementObject(seriesstandin::MakeObject("1.9." + std::to_string(i)));
        EXPECT_EQ(series->GetListText(test.withoutDescription), test.expected);
    }
}

TEST_F(SeriesOrder, ListTextCountsTheDelegatesPlaceholders)
{
    const StudyPtr study = MakeStudy(1);
    SeriesSpec spec;
    spec.images = 2;
    spec.number = -1;
    // The default spec gives this series one image of its own. The expected 6 is 2 own images plus
    // the delegate's 4 placeholders, so the delegate's image is not counted.
    const SeriesPtr holder = MakeSeries(study, SeriesSpec{});
    for (int i = 0; i < 4; ++i)
        AddPlaceholder(holder);
    const SeriesPtr series = MakeSeries(study, spec);
    series->SetDelegate(holder);
    // The label is taken from the formatter itself, so this test checks the count and not how a
    // series without a number is worded.
    const std::wstring label = odm::SeriesBase_C::FormatLabel(series.get(), 15, L" ");
    EXPECT_EQ(series->GetListText(false), label + L" (6 slices)");
}

}
