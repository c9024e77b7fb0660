// The view indicator of the mammography templates in a real print cell of a mammogram: it holds
// the first place of the left-bottom cell, takes no room there, paints nothing and tells the
// automation clients that it is not shown.
#include "settings/DynamicTextDefaults.h"
#include "tests/views/drawers/mammolabel/MammoLabelScene.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mammolabeltest {
namespace {

// The kind and placeholder of each child of the left-bottom cell but the indicator, in the
// container's order, with the rectangle it is laid out at.
using LaidOutCell = std::vector<std::pair<std::wstring, RECT>>;

LaidOutCell LeftBottomCellOf(CBaseView& view)
{
    LaidOutCell laidOut;
    views::CInformationContainerDrawer* container = drawertest::ContainerOf(view);
    if (container == nullptr)
        return laidOut;
    for (const auto& child : container->GetChildren()) {
        RECT rect{};
        if (child->GetColumn() != 0 || child->GetRow() != 2 ||
            child->GetType() == static_cast<int>(views::InformationType::ViewIndicator) ||
            !container->GetChildRect(nullptr, child.get(), rect))
            continue;
        laidOut.emplace_back(child->GetTypeName() + L" " + drawertest::PlaceholderOf(*child), rect);
    }
    return laidOut;
}

bool SameRect(const RECT& first, const RECT& second)
{
    return first.left == second.left && first.top == second.top && first.right == second.right &&
           first.bottom == second.bottom;
}

// The built-in mammography templates with the left-bottom cell's first item, the indicator, left
// out, written for the test.
class WithoutIndicator {
public:
    WithoutIndicator()
    {
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                m_lines[column][row] = Settings::GetDefaultDynamicTextLine(Settings::kMammographyViewKind, column, row);
        std::wstring& leftBottom = m_lines[0][2];
        EXPECT_EQ(leftBottom.rfind(L"12|", 0), 0U) << "the built-in left-bottom cell starts with the indicator";
        if (leftBottom.rfind(L"12|", 0) == 0)
            leftBottom.erase(0, 3);
        drawertest::TemplatesScope::Cells cells{};
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                cells[column][row] = m_lines[column][row].c_str();
        m_scope.emplace(Settings::kMammographyViewKind, cells);
    }

private:
    std::array<std::array<std::wstring, 3>, 3> m_lines;
    std::optional<drawertest::TemplatesScope> m_scope;
};

class MammoViewIndicator : public MammoLabelScene {};

TEST_F(MammoViewIndicator, TakesNoRoomInTheLeftBottomCellOfAMammogramsPrintCell)
{
    const drawertest::MarginsScope margins(Settings::kDicomPrintViewKind, 5, 7, 9, 11);
    const ImagePtr image = ImportCopy(RightCranioCaudal(), "right-cc.dcm");
    DPView* cell = ShowInCell(image);
    ASSERT_NE(cell, nullptr);
    views::CInformationContainerDrawer* container = drawertest::ContainerOf(*cell);
    ASSERT_NE(container, nullptr);
    auto* indicator = drawertest::ChildOf<views::CViewIndicatorDrawer>(*cell);
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->GetColumn(), 0);
    EXPECT_EQ(indicator->GetRow(), 2);

    // An empty rectangle where the cell's texts start, and the texts end at the bottom margin.
    const LaidOutCell withIndicator = LeftBottomCellOf(*cell);
    ASSERT_FALSE(withIndicator.empty());
    RECT rect{};
    ASSERT_TRUE(container->GetChildRect(nullptr, indicator, rect));
    EXPECT_EQ(rect.right - rect.left, 0);
    EXPECT_EQ(rect.bottom - rect.top, 0);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.top, withIndicator.front().second.top);
    EXPECT_EQ(withIndicator.back().second.bottom, kCellSize - 11);

    // Nothing painted, whatever it is given.
    drawertest::PixelTarget target(kCellSize, kCellSize);
    RECT size{1, 2, 3, 4};
    indicator->GetSize(size, &target.dc);
    EXPECT_TRUE(SameRect(size, RECT{0, 0, 0, 0}));
    indicator->DrawAt(&target.dc, RECT{0, 0, kCellSize, kCellSize});
    EXPECT_EQ(target.CountOf(0), kCellSize * kCellSize);

    // Listed among the container's drawers as not shown.
    const Json::Value json = ChildJson(*cell, "ViewIndicator");
    ASSERT_TRUE(json.isObject());
    EXPECT_FALSE(json["isVisible"].asBool());
    EXPECT_TRUE(json["isVisible"].isBool());
    EXPECT_EQ(json["text"].asString(), "");
    EXPECT_EQ(json["x"].asInt(), 0);
    EXPECT_EQ(json["y"].asInt(), 2);
    EXPECT_EQ(json["rect"]["left"].asInt(), json["rect"]["right"].asInt());
    EXPECT_EQ(json["rect"]["top"].asInt(), json["rect"]["bottom"].asInt());

    // A cell whose templates lack the indicator lays the same texts out at the same places.
    const WithoutIndicator templates;
    DPView* plainCell = ShowInCell(image);
    ASSERT_NE(plainCell, nullptr);
    ASSERT_EQ(drawertest::ChildOf<views::CViewIndicatorDrawer>(*plainCell), nullptr);
    const LaidOutCell withoutIndicator = LeftBottomCellOf(*plainCell);
    ASSERT_EQ(withoutIndicator.size(), withIndicator.size());
    for (std::size_t i = 0; i < withIndicator.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "child " << i);
        EXPECT_EQ(withoutIndicator[i].first, withIndicator[i].first);
        EXPECT_TRUE(SameRect(withoutIndicator[i].second, withIndicator[i].second));
    }
}

}
}
