// The images a dropped key object selection shows: the available images of its virtual slices,
// series by series in display order, each series in its own image order, replaced images shown
// as their replacements; and the set made over the selection with that fill function.
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/PresentationStates.h"
#include "frames/neighbours/ScreenSegments.h"
#include "objectmodel/ObjectSelection.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/frames/main/OrderTestSeries.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using ordertest::ImagePtr;
using ordertest::SeriesPtr;
using SelectionPtr = utility::intrusive_ptr<kos::ObjectSelection>;

class TestSelection final : public kos::ObjectSelection {};

class TestSlice final : public VirtualSlice {
public:
    explicit TestSlice(ImagePtr image) : m_image(std::move(image)) {}
    ImagePtr GetImage() const override { return m_image; }

private:
    ImagePtr m_image;
};

// The slices of each (selection, key), and the keys asked for.
class FakePresentationStates final : public PresentationStateStandIn {
public:
    struct State {
        std::map<std::pair<const kos::ObjectSelection*, const odm::Image*>, std::vector<SlicePtr>> slices;
        std::vector<std::pair<const kos::ObjectSelection*, const odm::Image*>> asked;
    };
    explicit FakePresentationStates(std::shared_ptr<State> state) : m_state(std::move(state)) {}
    std::vector<SlicePtr> GetKeyObjectVirtualSlices(const SelectionPtr& owner, const ImagePtr& key) override
    {
        m_state->asked.emplace_back(owner.get(), key.get());
        const auto found = m_state->slices.find({owner.get(), key.get()});
        return found == m_state->slices.end() ? std::vector<SlicePtr>{} : found->second;
    }

private:
    std::shared_ptr<State> m_state;
};

// Keeps the owner and the filler it was handed, and makes no set of its own.
class KeyObjectSets final : public framefakes::FakeScreenSegments {
public:
    struct State {
        SelectionPtr owner;
        ObjectSelectionImageFiller filler;
    };
    explicit KeyObjectSets(std::shared_ptr<State> state) : m_state(std::move(state)) {}
    std::shared_ptr<CImageSet> CreateObjectSelectionImageSet(const SelectionPtr& owner,
                                                             ObjectSelectionImageFiller filler) override
    {
        m_state->owner = owner;
        m_state->filler = std::move(filler);
        return nullptr;
    }

private:
    std::shared_ptr<State> m_state;
};

class KeyObjectImageSet : public testing::Test {
protected:
    KeyObjectImageSet() { SetPresentationStateServices(std::make_unique<FakePresentationStates>(m_slices)); }
    ~KeyObjectImageSet() override
    {
        SetPresentationStateServices(nullptr);
        SetScreenSegmentServices(nullptr);
    }

    void Name(const SelectionPtr& selection, const ImagePtr& key, const std::vector<ImagePtr>& images)
    {
        std::vector<PresentationStateServices::SlicePtr> slices;
        slices.reserve(images.size());
        for (const ImagePtr& image : images)
            slices.emplace_back(new TestSlice(image));
        m_slices->slices[{selection.get(), key.get()}] = slices;
    }

    // Runs the fill function over images that were there before; the refill flag starts true,
    // and ends false whenever the function filled.
    bool Fill(const SelectionPtr& selection, const ImagePtr& key, std::vector<ImagePtr>& images)
    {
        bool refill = true;
        const bool filled = CMainFrame::FillKeyObjectImageSet(selection, key, images, refill, true);
        EXPECT_EQ(refill, !filled);
        return filled;
    }

    std::shared_ptr<FakePresentationStates::State> m_slices = std::make_shared<FakePresentationStates::State>();
    ordertest::SeriesMaker m_maker;
    const SelectionPtr m_selection{new TestSelection};
};

// Not the refill flag either.
TEST_F(KeyObjectImageSet, WithoutASelectionNothingIsFilled)
{
    const SeriesPtr series = m_maker.Series(1);
    const std::vector<ImagePtr> before{m_maker.Image(series, 1)};
    std::vector<ImagePtr> images = before;
    EXPECT_FALSE(Fill(nullptr, nullptr, images));
    EXPECT_EQ(images, before);
    EXPECT_TRUE(m_slices->asked.empty());
}

TEST_F(KeyObjectImageSet, ASelectionWhoseImagesAreAllMissingGivesAnEmptySet)
{
    const SeriesPtr series = m_maker.Series(1);
    Name(m_selection, nullptr, {nullptr, nullptr});
    std::vector<ImagePtr> images{m_maker.Image(series, 1)};
    EXPECT_TRUE(Fill(m_selection, nullptr, images));
    EXPECT_TRUE(images.empty());

    // A selection without slices (the subsystem's stand-in's answer) fills an empty set too.
    SetPresentationStateServices(nullptr);
    images = {m_maker.Image(series, 2)};
    EXPECT_TRUE(Fill(m_selection, nullptr, images));
    EXPECT_TRUE(images.empty());
}

TEST_F(KeyObjectImageSet, ImagesOfTwoSeriesComeSeriesBySeriesInDisplayOrder)
{
    // The second series sorts its images descending.
    const SeriesPtr second = m_maker.Series(5, odm::SortMode::kPosition + 1);
    const SeriesPtr first = m_maker.Series(3);
    const ImagePtr s1 = m_maker.Image(second, 1);
    const ImagePtr f2 = m_maker.Image(first, 2);
    const ImagePtr s2 = m_maker.Image(second, 2);
    const ImagePtr f1 = m_maker.Image(first, 1);
    // The key chooses the slices: another key names other ones.
    const ImagePtr& key = f1;
    Name(m_selection, key, {s1, nullptr, f2, s2, f1});
    Name(m_selection, nullptr, {s1});

    std::vector<ImagePtr> images;
    EXPECT_TRUE(Fill(m_selection, key, images));
    EXPECT_EQ(images, (std::vector<ImagePtr>{f1, f2, s2, s1}));
    ASSERT_EQ(m_slices->asked.size(), 1u);
    EXPECT_EQ(m_slices->asked[0], std::make_pair(static_cast<const kos::ObjectSelection*>(m_selection.get()),
                                                 static_cast<const odm::Image*>(key.get())));
}

TEST_F(KeyObjectImageSet, AReplacedImageIsShownAsItsReplacement)
{
    const SeriesPtr series = m_maker.Series(1);
    const ImagePtr one = m_maker.Image(series, 1);
    const ImagePtr two = m_maker.Image(series, 2);
    const ImagePtr replacing = m_maker.Replace(series, one, 1);
    Name(m_selection, nullptr, {two, one});
    std::vector<ImagePtr> images;
    EXPECT_TRUE(Fill(m_selection, nullptr, images));
    EXPECT_EQ(images, (std::vector<ImagePtr>{replacing, two}));
}

TEST_F(KeyObjectImageSet, TheSetIsMadeOverTheSelectionWithTheFillFunction)
{
    // Before the screen segments register, no set is made.
    EXPECT_EQ(CMainFrame::CreateKeyObjectImageSet(m_selection, nullptr), nullptr);

    const auto made = std::make_shared<KeyObjectSets::State>();
    SetScreenSegmentServices(std::make_unique<KeyObjectSets>(made));
    const SeriesPtr series = m_maker.Series(1);
    const ImagePtr image = m_maker.Image(series, 1);
    Name(m_selection, image, {image});
    CMainFrame::CreateKeyObjectImageSet(m_selection, image);
    EXPECT_EQ(made->owner, m_selection);
    ASSERT_TRUE(made->filler);

    // The filler keeps the selection and the key.
    std::vector<ImagePtr> images;
    bool refill = true;
    EXPECT_TRUE(made->filler(images, refill, false));
    EXPECT_FALSE(refill);
    EXPECT_EQ(images, std::vector<ImagePtr>{image});
}

}
