#include "core/events/SplicedList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

template <class T>
std::vector<T> Walk(const SplicedList<T>& list)
{
    return std::vector<T>(list.begin(), list.end());
}

class Item : public counted_base<Item> {
public:
    explicit Item(int value) : value(value) {}
    int value;
};

}

TEST(SplicedList, DefaultListIsEmptyAndNeverFreesTheSharedEmptyContainer)
{
    {
        SplicedList<int> a;
        EXPECT_EQ(a.size(), 0u);
        EXPECT_TRUE(a.begin() == a.end());
        // Joins take references to the shared empty container and drop them again.
        for (int i = 0; i < 3; ++i) {
            const auto joined = SplicedList<int>::Join({a, SplicedList<int>()});
            EXPECT_EQ(joined.size(), 0u);
            EXPECT_TRUE(joined.begin() == joined.end());
        }
    }
    SplicedList<int> later;
    EXPECT_EQ(later.Get().Count(), 0u) << "the empty container is still alive";
}

TEST(SplicedList, JoinedListsCountAndIterateInPartOrderSkippingEmptyParts)
{
    struct Case {
        const char* name;
        std::vector<std::vector<int>> parts;
    };
    const Case cases[] = {
        {"two and three", {{1, 2}, {3, 4, 5}}},
        {"first part empty", {{}, {6, 7}}},
        {"empty parts between and after", {{1}, {}, {}, {2, 3}, {}}},
        {"all empty", {{}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SplicedList<int>> lists;
        std::vector<int> expected;
        for (const auto& part : c.parts) {
            lists.emplace_back(part);
            expected.insert(expected.end(), part.begin(), part.end());
        }
        const auto joined = SplicedList<int>::Join(lists);
        EXPECT_EQ(joined.size(), expected.size());
        EXPECT_EQ(Walk(joined), expected);
    }
}

TEST(SplicedList, JoiningAJoinedListKeepsAllOfItsElements)
{
    const auto inner = SplicedList<int>::Join({SplicedList<int>{1, 2}, SplicedList<int>{3}});
    const auto outer = SplicedList<int>::Join({SplicedList<int>{0}, inner, SplicedList<int>{4}});
    EXPECT_EQ(outer.size(), 5u);
    EXPECT_EQ(Walk(outer), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(SplicedList, SharesElementsInsteadOfCopyingThem)
{
    utility::intrusive_ptr<Item> item(new Item(5));
    SplicedList<utility::intrusive_ptr<Item>> list({item});
    EXPECT_EQ(item->use_count(), 2) << "the list's own element holds one reference";
    const auto copy = list;
    const auto joined = SplicedList<utility::intrusive_ptr<Item>>::Join({list, copy});
    EXPECT_EQ(item->use_count(), 2) << "copies and joins share the container";
    EXPECT_EQ(joined.size(), 2u);
    for (const auto& element : joined)
        EXPECT_EQ(element->value, 5);
}
