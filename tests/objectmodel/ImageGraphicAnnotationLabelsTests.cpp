// The labels of an image's annotation groups as the on-demand loader reads them: each group's
// first text back in UTF-8, every label once, the empty one of groups without a label too.
#include "objectmodel/CImageGraphicAnnotations.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace annotationlabelstest {

using GroupKey = CImageGraphicAnnotations::GroupKey;
using GroupItem = CImageGraphicAnnotations::GroupItem;

GroupItem WithTexts(std::vector<std::wstring> texts)
{
    GroupItem item;
    item.texts = std::move(texts);
    return item;
}

TEST(ImageGraphicAnnotationLabels, ListsTheFirstTextOfEveryGroupInUtf8Once)
{
    CImageGraphicAnnotations annotations;
    EXPECT_TRUE(annotations.GetLayerLabels().empty());

    // Presentation-state layers carry an empty label; finding layers their document's UID,
    // followed by their description lines, which are no labels.
    annotations.SetGroupItem({0, 5, L"A", L"A"}, WithTexts({L""}));
    annotations.SetGroupItem({0, 1, L"B", L"B"}, WithTexts({}));
    annotations.SetGroupItem({1, 0x7FFFFFFE, L"", L"1"}, WithTexts({L"1.2.3.4", L"Size", L"12 mm"}));
    annotations.SetGroupItem({1, 0x7FFFFFFD, L"", L"2"}, WithTexts({L"1.2.3.4", L"1.2.3.5", L"x"}));
    annotations.SetGroupItem({1, 0x7FFFFFFC, L"", L"3"}, WithTexts({L"Läsion \U0001F50D"}));

    const std::set<std::string> expected{"", "1.2.3.4", "L\xC3\xA4sion \xF0\x9F\x94\x8D"};
    EXPECT_EQ(annotations.GetLayerLabels(), expected);
}

}
