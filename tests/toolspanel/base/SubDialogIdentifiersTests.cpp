// The sub-dialog identifiers: every name of the table, "NONE" for no sub-dialog, the empty name
// outside the table, and the accessible names that follow from them.
#include "toolspanel/base/SubDialogIdentifiers.h"

#include "tests/toolspanel/ToolsTestScene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

// A row as the test expects it. A page of -1 goes with an empty key name and marks an identifier
// that makes no sub-dialog, such as AREA_MSR. The key name is a text of its own and may differ
// from the name: SHUTTER has the key name "Shutters".
struct IdentifierCase {
    int identifier;
    std::string_view name;
    int page;
    std::string_view keyName;
};

// clang-format off
constexpr IdentifierCase kIdentifierCases[] = {
    {0, "NONE", -1, ""},
    {0x10001, "WL", 0, "WL"},                      {0x10002, "ZOOM", 0, "Zoom"},
    {0x10003, "ROTATE", 0, "Rotate"},              {0x10004, "FILTER", 0, "Filter"},
    {0x10005, "CINE1", 0, "Cine1"},                {0x20001, "DEFINE_LAYOUT", 1, "DEFINE_LAYOUT"},
    {0x20002, "LAYOUT", 1, "LAYOUT"},              {0x20004, "HP", 1, "HP"},
    {0x40001, "ANNOTATIONS", 2, "Annotations"},    {0x40002, "MEASUREMENTS", 2, "Measurements"},
    {0x40003, "AREA_MSR", -1, ""},                 {0x40004, "SHUTTER", 2, "Shutters"},
    {0x40005, "MSR_BUTTONS", 2, "Manage annotations"},
    {0x80001, "MPR", 3, "Mpr"},                    {0x80002, "MIP", 3, "Mip"},
    {0x80003, "DRR", 3, "Drr"},                    {0x200001, "FUSION", 4, "Fusion"},
    {0x200002, "FUSION_MPR", 4, "FusionMpr"},      {0x400001, "_3D", 5, "3DTab"},
    {0x400002, "_3D_VIEWDIR", -1, ""},             {0x400003, "_3D_LUTPREV", 5, "LutPreview"},
    {0x400004, "_3D_ROTATE", 5, "3D Rotate"},      {0x800001, "DSA", 6, "Dsa"},
    {0x800002, "CINE2", 6, "Cine2"},               {0x2000001, "ROI", 7, "ROI"},
    {0x2000002, "ROI_PROP", 7, "ROI_PROP"},        {0x2000003, "ROI_DRAW", 7, "ROI_DRAW"},
    {0x4000001, "ROI_AUTO", 8, "AUTO_ROI"},        {0x8000001, "ROI_MARGIN", -1, ""},
    {0x10000001, "ANALYSES", 10, "ANALYSES"},      {0x20000001, "CPR", 12, "CURVED_MPR"},
};
// clang-format on

}

TEST(SubDialogIdentifiers, EveryIdentifierHasItsNamePageAndKeyName)
{
    const auto rows = toolspanel::GetSubDialogIdentifiers();
    // The loop reads the expected cases by the row's index, so a table longer than the list has to
    // end the test here. Rows and cases are compared by position, so a new row goes at the same
    // place in both.
    ASSERT_EQ(rows.size(), std::size(kIdentifierCases));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const IdentifierCase& expected = kIdentifierCases[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(rows[i].identifier, expected.identifier);
        EXPECT_EQ(rows[i].name, expected.name);
        EXPECT_EQ(rows[i].page, expected.page);
        EXPECT_EQ(rows[i].keyName, expected.keyName);
        // The lookup by number has to agree with the row found by position.
        EXPECT_EQ(toolspanel::GetSubDialogIdentifierName(expected.identifier), expected.name);
        // A row makes a sub-dialog exactly when it has a page, and then has all it needs.
        EXPECT_EQ(rows[i].className.empty(), expected.page < 0);
        EXPECT_EQ(rows[i].templateName.empty(), expected.page < 0);
        EXPECT_EQ(rows[i].captionName.empty(), expected.page < 0);
    }
}

TEST(SubDialogIdentifiers, GroupBitNamesThePageAndTheLowHalfCountsFromOne)
{
    std::set<int> seen;
    for (const toolspanel::SubDialogIdentifierRow& row : toolspanel::GetSubDialogIdentifiers()) {
        // insert tells in its second value whether the number was new; a number used twice would
        // make the lookup by identifier ambiguous.
        EXPECT_TRUE(seen.insert(row.identifier).second) << row.name << " twice";
        // NONE has neither a group bit nor a count: its low half is 0, which the last check
        // refuses.
        if (row.identifier == 0)
            continue;
        const unsigned group = static_cast<unsigned>(row.identifier) >> 16;
        // Clearing the lowest set bit leaves 0 when just one was set. For 0x400003 the group is
        // 0x40, and 0x40 & 0x3F is 0; for 0x30001 it is 3, and 3 & 2 leaves 2.
        EXPECT_EQ(group & (group - 1), 0u) << row.name << ": one group bit";
        EXPECT_GE(row.identifier & 0xFFFF, 1) << row.name;
    }
}

TEST(SubDialogIdentifiers, IdentifiersOutsideTheTableHaveTheEmptyName)
{
    // Each number misses the table in its own way: two group bits, a count of 0, one past CINE1,
    // the unused 0x20003 between LAYOUT and HP, and a negative number.
    for (const int identifier : {0x30001, 0x10000, 0x10006, 0x20003, -1})
        EXPECT_TRUE(toolspanel::GetSubDialogIdentifierName(identifier).empty()) << std::hex << identifier;
}

class SubDialogNameTest : public toolstest::ToolsTestScene {};

TEST_F(SubDialogNameTest, AccessibleNameIsToolsDotAndTheIdentifierName)
{
    struct Case {
        int identifier;
        const wchar_t* accessibleName;
    };
    // 0 is a row of the table and so gives NONE, while 0x30001 has no row: its empty name leaves
    // just the prefix with its dot.
    for (const Case& entry : {Case{0x10001, L"Tools.WL"}, Case{0x400003, L"Tools._3D_LUTPREV"}, Case{0, L"Tools.NONE"},
                              Case{0x30001, L"Tools."}}) {
        toolstest::TestSubDialog* subDialog = MakeSubDialog(m_panel, {.identifier = entry.identifier});
        ASSERT_NE(subDialog, nullptr);
        EXPECT_EQ(subDialog->GetIdentifierName(),
                  std::string(toolspanel::GetSubDialogIdentifierName(entry.identifier)));
        const toolstest::AccessibleText name = toolstest::AccessibleNameOf(subDialog->GetSafeHwnd());
        EXPECT_EQ(name.result, S_OK);
        EXPECT_EQ(name.text, entry.accessibleName);
    }
}
