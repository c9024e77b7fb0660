// The orders of thumbnail items: the series item order by the images sort mode with virtual
// images among the images, the key-object item order across series, the order of the lists of
// one object type, the strictness of every order in every mode, and sorts that stay inside their
// range whatever the order answers. Series and images are made as the object model's own order
// tests make them.
#include "thumbnails/model/ThumbItemOrders.h"

#include "objectmodel/VirtualImage_C.h"
#include "tests/frames/main/OrderTestSeries.h"
#include "tests/studies/LoaderTestSupport.h"
#include "tests/thumbnails/grid/GridTestItems.h"
#include "tests/thumbnails/items/ItemScene.h"
#include "thumbnails/model/CThumbItemInfo.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orderstest {
namespace {

using ordertest::ImagePtr;
using ordertest::SeriesPtr;
using ::testing::ElementsAreArray;
using ItemList = std::vector<CThumbItemInfo>;
using VirtualImagePtr = utility::intrusive_ptr<odm::VirtualImage_C>;

// The orders by name, for the tables that run them all.
struct NamedOrder {
    const char* name;
    thumbnails::ThumbItemLess less;
};

std::vector<NamedOrder> AllOrders()
{
    return {{"series item order", thumbnails::SeriesItemLess},
            {"virtual-image order", thumbnails::VirtualImageLess},
            {"key-object item order", thumbnails::KeyObjectItemLess},
            {"Less_ThumbItems", thumbnails::LessThumbItems()}};
}

// What one item of a case is: an image of an instance number, with a plane at z = 0 unless it
// has none, or a virtual image of a number.
struct ItemSpec {
    char kind; // 'i' image with plane, 'n' image without plane, 'v' virtual image
    std::int32_t number;
};

std::string LabelOf(const ItemSpec& spec)
{
    return std::string(1, spec.kind) + std::to_string(spec.number);
}

class ThumbItemOrders : public ::testing::Test {
protected:
    ImagePtr Image(const SeriesPtr& series, std::int32_t instance, bool withPlane = true)
    {
        return maker.Image(series, instance, withPlane ? std::optional<double>(0.0) : std::nullopt);
    }

    VirtualImagePtr Virtual(const SeriesPtr& series, std::int32_t number)
    {
        return VirtualImagePtr(new odm::VirtualImage_C(
            seriesstandin::kCtImageStorage, "1.2.826.0.1.3680043.10.543.143." + std::to_string(++m_virtualUids), number,
            series, nullptr, nullptr));
    }

    CThumbItemInfo Item(const SeriesPtr& series, const ItemSpec& spec)
    {
        if (spec.kind == 'v')
            return gridtest::VirtualImageItem(Virtual(series, spec.number));
        return gridtest::ImageItem(Image(series, spec.number, spec.kind == 'i'));
    }

    // The key-object item of an image or a virtual image of the series.
    CThumbItemInfo KeyObjectItem(const SeriesPtr& series, const ItemSpec& spec)
    {
        if (spec.kind == 'v')
            return CThumbItemInfo(ThumbObject(ThumbKeyObjectVirtualImage{selection, Virtual(series, spec.number)}));
        return CThumbItemInfo(selection, Image(series, spec.number, spec.kind == 'i'));
    }

    // The items of the specs in one series, sorted by `less`, as their labels.
    std::vector<std::string> SortedLabels(const SeriesPtr& series, const std::vector<ItemSpec>& specs,
                                          const thumbnails::ThumbItemLess& less)
    {
        ItemList items;
        for (const ItemSpec& spec : specs)
            items.push_back(Item(series, spec));
        const ItemList unsorted = items;
        thumbnails::SortThumbItems(items.begin(), items.end(), less);
        std::vector<std::string> labels;
        for (const CThumbItemInfo& item : items) {
            for (std::size_t i = 0; i < unsorted.size(); ++i) {
                if (unsorted[i] == item)
                    labels.push_back(LabelOf(specs[i]));
            }
        }
        return labels;
    }

    ordertest::SeriesMaker maker;
    utility::intrusive_ptr<kos::ObjectSelection> selection{new itemstest::StandInSelection()};

private:
    int m_virtualUids = 0;
};

TEST_F(ThumbItemOrders, TheSeriesItemOrderFollowsTheModeWithVirtualImagesAmongTheNumberedOnes)
{
    struct Case {
        const char* what;
        std::int32_t mode;
        std::vector<ItemSpec> items;
        std::vector<std::string> sorted;
    };
    const Case cases[] = {
        {"mode 4: virtual image 3 between instances 2 and 4",
         4,
         {{'i', 4}, {'v', 3}, {'i', 1}, {'i', 2}},
         {"i1", "i2", "v3", "i4"}},
        {"mode 5: descending numbers", 5, {{'i', 1}, {'i', 3}, {'i', 2}, {'i', 4}}, {"i4", "i3", "i2", "i1"}},
        {"mode 5: the virtual image descends with them",
         5,
         {{'i', 1}, {'v', 3}, {'i', 4}, {'i', 2}},
         {"i4", "v3", "i2", "i1"}},
        {"mode 5: virtual images by descending number", 5, {{'v', 1}, {'v', 3}, {'v', 2}}, {"v3", "v2", "v1"}},
        {"mode 6: by number among images of no acquisition number",
         6,
         {{'i', 4}, {'v', 3}, {'i', 1}},
         {"i1", "v3", "i4"}},
        {"mode 8: an image without plane after those with one", 8, {{'n', 1}, {'i', 3}, {'i', 2}}, {"i2", "i3", "n1"}},
        {"mode 9: an image without plane before those with one", 9, {{'i', 3}, {'n', 1}, {'i', 2}}, {"n1", "i3", "i2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SeriesPtr series = maker.Series(1, c.mode);
        EXPECT_THAT(SortedLabels(series, c.items, thumbnails::SeriesItemLess), ElementsAreArray(c.sorted));
    }
}

TEST_F(ThumbItemOrders, AnImageAndAVirtualImageAreOrderedOnlyInTheNumberedModes)
{
    // Instance 2 against virtual image 3: before it in modes 4 and 6, after it in 5 and 7,
    // equivalent in every other mode (so the sort leaves them where they are), the modes outside
    // 0 to 11 included. Two virtual images go by number in every known mode and in no other.
    for (std::int32_t mode = -1; mode <= 12; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const SeriesPtr series = maker.Series(1, mode);
        const CThumbItemInfo image = Item(series, {'i', 2});
        const CThumbItemInfo virtualImage = Item(series, {'v', 3});
        const CThumbItemInfo virtualTwo = Item(series, {'v', 2});
        const bool known = mode >= 0 && mode <= 11;
        const bool numbered = mode >= 4 && mode <= 7;
        const bool reverse = mode % 2 != 0;
        EXPECT_EQ(thumbnails::SeriesItemLess(image, virtualImage), numbered && !reverse);
        EXPECT_EQ(thumbnails::SeriesItemLess(virtualImage, image), numbered && reverse);
        EXPECT_EQ(thumbnails::SeriesItemLess(virtualTwo, virtualImage), known && !reverse);
        EXPECT_EQ(thumbnails::SeriesItemLess(virtualImage, virtualTwo), known && reverse);
    }
}

TEST_F(ThumbItemOrders, AModeOutsideTheKnownOnesOrdersNothing)
{
    // Images, virtual images and their key-object items of one series, whose numbers every known
    // mode would order; no order may place one before another, and the series sort keeps the list.
    const std::vector<ItemSpec> specs{{'i', 3}, {'v', 1}, {'i', 1}, {'v', 2}, {'n', 2}};
    for (const std::int32_t mode : {12, -1}) {
        const SeriesPtr series = maker.Series(1, mode);
        ItemList items;
        for (const ItemSpec& spec : specs) {
            items.push_back(Item(series, spec));
            items.push_back(KeyObjectItem(series, spec));
        }
        for (const NamedOrder& order : AllOrders()) {
            SCOPED_TRACE(std::string(order.name) + ", mode " + std::to_string(mode));
            for (std::size_t a = 0; a < items.size(); ++a)
                for (std::size_t b = 0; b < items.size(); ++b)
                    EXPECT_FALSE(order.less(items[a], items[b])) << "item " << a << " before item " << b;
        }
        SCOPED_TRACE("the series sort, mode " + std::to_string(mode));
        ItemList sorted = items;
        thumbnails::SortSeriesItems(sorted.begin(), sorted.end());
        EXPECT_TRUE(sorted == items);
    }
}

TEST_F(ThumbItemOrders, VirtualImagesWithoutSeriesAreBeforeNothingInAnyOrder)
{
    const CThumbItemInfo one = gridtest::VirtualImageItem(Virtual(nullptr, 1));
    const CThumbItemInfo two = gridtest::VirtualImageItem(Virtual(nullptr, 2));
    const CThumbItemInfo keyOne(ThumbObject(ThumbKeyObjectVirtualImage{selection, Virtual(nullptr, 1)}));
    const CThumbItemInfo keyTwo(ThumbObject(ThumbKeyObjectVirtualImage{selection, Virtual(nullptr, 2)}));
    for (const NamedOrder& order : AllOrders()) {
        SCOPED_TRACE(order.name);
        EXPECT_FALSE(order.less(one, two));
        EXPECT_FALSE(order.less(two, one));
        EXPECT_FALSE(order.less(keyOne, keyTwo));
        EXPECT_FALSE(order.less(keyTwo, keyOne));
    }
}

TEST_F(ThumbItemOrders, KeyObjectItemsOfDifferentSeriesFollowTheSeriesDisplayOrderInEveryMode)
{
    // Series 2 is made first, so that neither making order nor address order gives the display
    // order (series number 1 before 2).
    const SeriesPtr second = maker.Series(2);
    const SeriesPtr first = maker.Series(1);
    ItemList items{KeyObjectItem(second, {'i', 1}), KeyObjectItem(first, {'i', 2}), KeyObjectItem(second, {'v', 3}),
                   KeyObjectItem(first, {'v', 3}),  KeyObjectItem(first, {'i', 1}), KeyObjectItem(second, {'i', 2})};
    for (std::int32_t mode = 0; mode <= 11; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        first->SetOrdering(mode);
        second->SetOrdering(mode);
        ItemList sorted = items;
        thumbnails::SortThumbItems(sorted.begin(), sorted.end(), thumbnails::KeyObjectItemLess);
        std::vector<SeriesPtr> seriesOrder;
        for (const CThumbItemInfo& item : sorted)
            seriesOrder.push_back(item.GetObject().GetSeries());
        EXPECT_THAT(seriesOrder, ElementsAreArray({first, first, first, second, second, second}));
        if (mode == 5) {
            // Within the series the images sort mode decides, virtual images included.
            EXPECT_EQ(sorted[0].GetObject().GetVirtualImage()->GetInstanceNumber(), 3);
            EXPECT_EQ(sorted[1].GetObject().GetImage()->GetInstanceNumber(), 2);
            EXPECT_EQ(sorted[2].GetObject().GetImage()->GetInstanceNumber(), 1);
        }
    }
}

TEST_F(ThumbItemOrders, AKeyObjectItemWithoutSeriesGoesBeforeTheSeriesItems)
{
    const SeriesPtr series = maker.Series(1);
    const CThumbItemInfo withImage = KeyObjectItem(series, {'i', 1});
    // The item that stands for the selection itself refers to no image and so to no series.
    const CThumbItemInfo ofSelection(selection, nullptr);
    EXPECT_TRUE(thumbnails::KeyObjectItemLess(ofSelection, withImage));
    EXPECT_FALSE(thumbnails::KeyObjectItemLess(withImage, ofSelection));
}

// A report of a date over an object of a SOP Instance UID.
class DatedReport final : public IReport {
public:
    DatedReport(const std::string& uid, std::string date)
        : m_object(new loadertest::StatusObject(uid, LocalStudies::OnDemandLoadStatus::Loaded)), m_date(std::move(date))
    {
    }
    utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() override { return m_object; }
    utility::intrusive_ptr<Study_C> GetStudy() override { return nullptr; }
    std::string GetDate() const override { return m_date; }

private:
    utility::intrusive_ptr<LocalStudies::IDicomObject> m_object;
    std::string m_date;
};

// A waveform that reports a moment (seconds), over an object of a SOP Instance UID and no data set.
class DatedWaveform final : public IWaveform {
public:
    DatedWaveform(const std::string& uid, double moment)
        : m_object(new loadertest::StatusObject(uid, LocalStudies::OnDemandLoadStatus::Loaded)), m_moment(moment)
    {
    }
    utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() override { return m_object; }
    double GetDateTime() const override { return m_moment; }

private:
    utility::intrusive_ptr<LocalStudies::IDicomObject> m_object;
    double m_moment;
};

CThumbItemInfo ReportItem(const std::string& uid, const std::string& date)
{
    return CThumbItemInfo(ThumbObject(utility::intrusive_ptr<IReport>(new DatedReport(uid, date))));
}

CThumbItemInfo WaveformItem(const std::string& uid, double moment)
{
    return CThumbItemInfo(utility::intrusive_ptr<IWaveform>(new DatedWaveform(uid, moment)));
}

CThumbItemInfo OtherObjectItem(const std::string& uid)
{
    return CThumbItemInfo(ThumbObject(utility::intrusive_ptr<LocalStudies::IDicomObject>(
        new loadertest::StatusObject(uid, LocalStudies::OnDemandLoadStatus::Loaded))));
}

TEST_F(ThumbItemOrders, TheListsOfOneObjectTypeTakeTheirTypesOrder)
{
    const SeriesPtr descending = maker.Series(1, 5);
    const SeriesPtr byNumber = maker.Series(2, 4);
    const SeriesPtr byPlane = maker.Series(3, 8);
    struct Case {
        const char* what;
        CThumbItemInfo before;
        CThumbItemInfo after;
    };
    const Case cases[] = {
        {"images in mode 5", Item(descending, {'i', 7}), Item(descending, {'i', 3})},
        {"a virtual image among images in mode 4", Item(byNumber, {'v', 3}), Item(byNumber, {'i', 4})},
        {"an image before a virtual image in mode 4", Item(byNumber, {'i', 2}), Item(byNumber, {'v', 3})},
        {"virtual images in mode 5", Item(descending, {'v', 9}), Item(descending, {'v', 8})},
        {"the later report", ReportItem("1.2.1", "20240102"), ReportItem("1.2.9", "20240101")},
        {"reports of one day by UID", ReportItem("1.2.1", "20240101"), ReportItem("1.2.9", "20240101")},
        // Outside modes 4 to 7 the virtual-image order puts an image before a virtual image.
        {"an image before a virtual image in mode 8", Item(byPlane, {'i', 5}), Item(byPlane, {'v', 3})},
        // The waveform order reads the objects' data sets, which these lack, and so comes down
        // to the UIDs; the moment the waveforms report does not decide.
        {"waveforms by the waveform order", WaveformItem("1.2.1", 2.0e11), WaveformItem("1.2.9", 2.0e11 + 60.0)},
        {"other objects by UID, byte-wise", OtherObjectItem("1.2.10"), OtherObjectItem("1.2.9")},
    };
    const thumbnails::ThumbItemLess less = thumbnails::LessThumbItems();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(less(c.before, c.after));
        EXPECT_FALSE(less(c.after, c.before));
    }
}

TEST_F(ThumbItemOrders, ItemsOfDifferentTypesAreEquivalentInTheListOrder)
{
    const SeriesPtr series = maker.Series(1, 4);
    const CThumbItemInfo image = Item(series, {'i', 1});
    const CThumbItemInfo report = ReportItem("1.2.1", "20240101");
    const CThumbItemInfo other = OtherObjectItem("1.2.2");
    const thumbnails::ThumbItemLess less = thumbnails::LessThumbItems();
    for (const auto& [a, b] : {std::pair{image, report}, std::pair{report, other}, std::pair{image, other}}) {
        EXPECT_FALSE(less(a, b));
        EXPECT_FALSE(less(b, a));
    }
}

TEST_F(ThumbItemOrders, EveryOrderIsIrreflexiveAndAsymmetricInEveryMode)
{
    // Equal numbers of images and of virtual images, images without plane, key-object items and
    // an item of no series: in a reverse mode an inverted comparison would put each of them
    // before itself and each of two equal numbers before the other.
    const std::vector<ItemSpec> specs{{'i', 1}, {'i', 1}, {'n', 2}, {'i', 3}, {'v', 1}, {'v', 1}, {'v', 3}};
    for (std::int32_t mode = 0; mode <= 11; ++mode) {
        const SeriesPtr series = maker.Series(1, mode);
        const SeriesPtr other = maker.Series(2, mode);
        ItemList items;
        for (const ItemSpec& spec : specs) {
            items.push_back(Item(series, spec));
            items.push_back(KeyObjectItem(series, spec));
        }
        items.push_back(KeyObjectItem(other, {'i', 1}));
        items.push_back(gridtest::VirtualImageItem(Virtual(nullptr, 1)));
        for (const NamedOrder& order : AllOrders()) {
            SCOPED_TRACE(std::string(order.name) + ", mode " + std::to_string(mode));
            for (std::size_t a = 0; a < items.size(); ++a) {
                EXPECT_FALSE(order.less(items[a], items[a])) << "item " << a << " before itself";
                for (std::size_t b = a + 1; b < items.size(); ++b)
                    EXPECT_FALSE(order.less(items[a], items[b]) && order.less(items[b], items[a]))
                        << "items " << a << " and " << b << " each before the other";
            }
        }
    }
}

TEST_F(ThumbItemOrders, TwoThousandItemsOfManyEqualNumbersSortInsideTheirRangeInMode5)
{
    const SeriesPtr series = maker.Series(1, 5);
    ItemList items;
    for (std::int32_t i = 0; i < 1000; ++i) {
        items.push_back(Item(series, {'i', i % 8}));
        items.push_back(Item(series, {'v', (i * 3) % 8}));
    }
    thumbnails::SortThumbItems(items.begin(), items.end(), thumbnails::SeriesItemLess);

    ASSERT_EQ(items.size(), 2000u);
    int images = 0;
    std::int32_t previous = 8;
    for (const CThumbItemInfo& item : items) {
        const std::int32_t number = item.GetObject().GetImage()
                                        ? item.GetObject().GetImage()->GetInstanceNumber()
                                        : item.GetObject().GetVirtualImage()->GetInstanceNumber();
        images += item.GetObject().GetImage() ? 1 : 0;
        EXPECT_LE(number, previous) << "numbers descend";
        previous = number;
    }
    EXPECT_EQ(images, 1000);
}

TEST_F(ThumbItemOrders, TheSeriesSortReadingKeysOnceAgreesWithTheSeriesItemOrderInEveryMode)
{
    // Equal and distinct numbers, images without plane, virtual images and an item of another
    // kind: the two sorts are stable, so they agree item for item where the orders do.
    const std::vector<ItemSpec> specs{{'i', 3}, {'v', 2}, {'n', 2}, {'i', 1}, {'v', 3},
                                      {'i', 2}, {'n', 1}, {'v', 1}, {'i', 3}, {'v', 2}};
    for (std::int32_t mode = 0; mode <= 11; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const SeriesPtr series = maker.Series(1, mode);
        ItemList items;
        for (const ItemSpec& spec : specs)
            items.push_back(Item(series, spec));
        items.insert(items.begin() + 4, gridtest::Counted(7));
        items.push_back(gridtest::VirtualImageItem(Virtual(nullptr, 2)));
        ItemList byOrder = items;
        thumbnails::SortThumbItems(byOrder.begin(), byOrder.end(), thumbnails::SeriesItemLess);
        // Only the part after the first item, as a caller sorting one series' range does.
        ItemList byKeys = items;
        thumbnails::SortSeriesItems(byKeys.begin() + 1, byKeys.end());
        ItemList byOrderAfterFirst = items;
        thumbnails::SortThumbItems(byOrderAfterFirst.begin() + 1, byOrderAfterFirst.end(), thumbnails::SeriesItemLess);
        EXPECT_TRUE(byKeys == byOrderAfterFirst);
        ItemList wholeByKeys = items;
        thumbnails::SortSeriesItems(wholeByKeys.begin(), wholeByKeys.end());
        EXPECT_TRUE(wholeByKeys == byOrder);
    }
}

TEST(ThumbItemSort, StaysInsideTheRangeWhateverTheOrderAnswers)
{
    // Orders that no sort may be given: every item before every other, and answers that change
    // from one call to the next.
    int calls = 0;
    const std::vector<NamedOrder> orders{
        {"always before", [](const CThumbItemInfo&, const CThumbItemInfo&) { return true; }},
        {"alternating", [&calls](const CThumbItemInfo&, const CThumbItemInfo&) { return ++calls % 3 != 0; }},
    };
    for (const NamedOrder& order : orders) {
        SCOPED_TRACE(order.name);
        ItemList items = gridtest::CountedItems(2000);
        thumbnails::SortThumbItems(items.begin(), items.end(), order.less);
        std::vector<bool> seen(2000, false);
        for (const CThumbItemInfo& item : items)
            seen.at(item.GetObject().GetMissingCount()) = true;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 2000) << "every item once";

        // A one-group grid sorts its items the same way.
        const gridtest::GridPtr grid = gridtest::MakeGrid(CThumbGrid::kImageModeAll);
        gridtest::Fill(*grid, gridtest::CountedItems(2000), gridtest::GroupsOf({2000}));
        grid->SortItems(order.less);
        EXPECT_EQ(grid->GetItemCount(), 2000);
        std::vector<bool> inGrid(2000, false);
        for (int index = 0; index < grid->GetItemCount(); ++index)
            inGrid.at(grid->GetItem(index).GetObject().GetMissingCount()) = true;
        EXPECT_EQ(std::count(inGrid.begin(), inGrid.end(), true), 2000) << "every item of the grid once";
    }
}

}

}
