#include "settings/ViewKindNames.h"

#include "settings/DynamicTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The names are registry key names in users' settings: they must stay these exact texts.
TEST(ViewKindNames, AreTheStoredKeyNames)
{
    struct Case {
        const wchar_t* constant;
        const wchar_t* stored;
    };
    const Case cases[] = {
        {Settings::kEmptyViewKind, L"Empty view"},
        {Settings::kImageViewKind, L"Image view"},
        {Settings::kMammographyViewKind, L"Mammography view"},
        {Settings::kSectionViewKind, L"Section view"},
        {Settings::k3DViewKind, L"3D view"},
        {Settings::kReprojectionViewKind, L"Reprojection view"},
        {Settings::kFusionOnImageViewKind, L"Fusion on image view"},
        {Settings::kFusionOnSectionViewKind, L"Fusion on section view"},
        {Settings::kDicomPrintViewKind, L"DICOM print view"},
        {Settings::kExportedImageViewKind, L"Exported image"},
        {Settings::kCprViewKind, L"CPR view"},
        {Settings::kCprTransversalViewKind, L"CPR Transversal view"},
        {Settings::kThumbnailViewKind, L"Thumbnail view"},
    };
    std::set<std::wstring> names;
    for (const Case& item : cases) {
        SCOPED_TRACE(testing::Message() << item.stored);
        EXPECT_EQ(std::wstring(item.constant), item.stored);
        names.insert(item.constant);
    }
    EXPECT_EQ(names.size(), std::size(cases));
    // The built-in kinds of the corner texts are eleven of them: neither the empty view nor the
    // CPR transversal view, whose cells are fixed.
    const std::set<std::wstring> builtIn(std::begin(Settings::kDynamicTextViewKinds), std::end(Settings::kDynamicTextViewKinds));
    EXPECT_EQ(builtIn.size(), 11u);
    EXPECT_EQ(builtIn.count(Settings::kEmptyViewKind), 0u);
    EXPECT_EQ(builtIn.count(Settings::kCprTransversalViewKind), 0u);
}

}
