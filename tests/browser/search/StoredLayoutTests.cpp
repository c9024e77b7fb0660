// The page's column layout as the window-position settings keep it: a stored record the list
// accepts is the layout the page opens with; one it refuses, or none, gives the default columns.
#include "tests/browser/search/SearchScene.h"

#include "settings/FrameKeys.h"

#include <cstdint>
#include <cstring>

namespace {

using namespace searchtest;

using LayoutRecord = std::vector<std::uint8_t>;

constexpr std::size_t kLayoutHead = 16; // length, version, sort column, column count

std::int32_t LayoutIntAt(const LayoutRecord& record, std::size_t offset)
{
    std::int32_t value = 0;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}
void PutLayoutInt(LayoutRecord& record, std::size_t offset, std::int32_t value)
{
    std::memcpy(record.data() + offset, &value, sizeof value);
}

class StoredLayout : public DoeSearchScene {
protected:
    void TearDown() override
    {
        DoeSearchScene::TearDown();
        // The page saved its layout as it closed; the next test finds the default one.
        ForgetLayout();
    }
    static void ForgetLayout()
    {
        const BYTE nothing = 0;
        Settings::WriteWindowPositionBinary(CStudiesSearchDlg::kListLayoutValue, &nothing, 0);
    }
    // Opens the page over `stored` (none: an empty value) and answers the layout it shows; the
    // page is closed again.
    LayoutRecord LayoutOpenedWith(const LayoutRecord& stored)
    {
        EXPECT_TRUE(Settings::WriteWindowPositionBinary(CStudiesSearchDlg::kListLayoutValue, stored.data(),
                                                        static_cast<UINT>(stored.size())));
        OpenExplorer();
        EXPECT_EQ(List().m_rows.size(), 6u);
        LayoutRecord shown = List().GetColumnLayout();
        m_explorer->DestroyWindow();
        qvtest::DrainQueue();
        return shown;
    }
};

TEST_F(StoredLayout, ARefusedRecordGivesTheDefaultColumnsAndAnAcceptedOneApplies)
{
    const LayoutRecord defaults = LayoutOpenedWith({});
    ASSERT_GT(defaults.size(), kLayoutHead);
    const std::int32_t count = LayoutIntAt(defaults, 12);
    ASSERT_GT(count, 2);
    ASSERT_EQ(defaults.size(), kLayoutHead + 12u * static_cast<std::size_t>(count));
    const std::size_t positions = kLayoutHead;
    const std::size_t pairs = kLayoutHead + 4u * static_cast<std::size_t>(count);

    // The first two columns change places and the third is 77 pixels wide (each column's pair
    // is its shown width, 0 when hidden, and its width).
    LayoutRecord arranged = defaults;
    PutLayoutInt(arranged, positions, LayoutIntAt(defaults, positions + 4));
    PutLayoutInt(arranged, positions + 4, LayoutIntAt(defaults, positions));
    PutLayoutInt(arranged, pairs + 2 * 8, 77);
    PutLayoutInt(arranged, pairs + 2 * 8 + 4, 77);
    ASSERT_NE(arranged, defaults);

    const auto changed = [&](auto change) {
        LayoutRecord record = arranged;
        change(record);
        return record;
    };
    struct Case {
        const char* what;
        LayoutRecord stored;
        bool accepted;
    };
    const Case cases[] = {
        {"the arranged record", arranged, true},
        {"an unknown version", changed([](LayoutRecord& r) { PutLayoutInt(r, 4, 3); }), false},
        {"one column too many", changed([&](LayoutRecord& r) { PutLayoutInt(r, 12, count + 1); }), false},
        {"one column too few", changed([&](LayoutRecord& r) { PutLayoutInt(r, 12, count - 1); }), false},
        {"a length beyond the record",
         changed([](LayoutRecord& r) { PutLayoutInt(r, 0, static_cast<std::int32_t>(r.size()) + 1); }), false},
        {"a column short", changed([](LayoutRecord& r) { r.resize(r.size() - 12); }), false},
        {"only the head", changed([](LayoutRecord& r) { r.resize(kLayoutHead); }), false},
        {"two columns in one place",
         changed([&](LayoutRecord& r) { PutLayoutInt(r, positions + 4, LayoutIntAt(r, positions)); }), false},
        {"a negative place", changed([&](LayoutRecord& r) { PutLayoutInt(r, positions, -1); }), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LayoutOpenedWith(c.stored), c.accepted ? arranged : defaults);
    }
}

}
