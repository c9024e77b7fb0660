#pragma once
// The scene of the mammography label's tests: real print cells showing mammograms made at test
// time from pydicom's CT_small with dcmodify (Modality MG, a laterality, a View Code item), with
// the built-in "Mammography view" templates, and the cell's label and view indicator read back.
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiHandle.h"
#include "settings/DynamicTexts.h"
#include "settings/ViewKindNames.h"
#include "tests/views/drawers/CornerTextContainerScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "tests/views/drawers/PrintCellTextsScene.h"
#include "views/drawers/CInformationContainerDrawer.h"
#include "views/drawers/CMammoProjectionDrawer.h"
#include "views/drawers/CViewIndicatorDrawer.h"
#include "views/image/DPView.h"

#include <gtest/gtest.h>

#include <json/value.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace mammolabeltest {

using imageviewtest::ImagePtr;

// A CT image of modality MG counts as a slice of a tomosynthesis stack: a plain projection of the
// tests takes the class of digital mammograms, a tomosynthesis slice the class of its own.
inline constexpr char kDigitalMammogramClass[] = "1.2.840.10008.5.1.4.1.1.1.2";
inline constexpr char kBreastTomosynthesisClass[] = "1.2.840.10008.5.1.4.1.1.13.1.3";
// White as the probes read it: the label's only colour.
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
// SNOMED's cranio-caudal view.
inline constexpr char kCranioCaudal[] = "R-10242";

// Modality MG of the given class, the Image Laterality when one is given and a View Code item of
// the given SNOMED code when one is given.
inline std::vector<std::string> MammogramInsertions(const char* sopClass, const char* laterality, const char* viewCode)
{
    std::vector<std::string> insertions{"(0008,0060)=MG", std::string("(0008,0016)=") + sopClass};
    if (laterality != nullptr)
        insertions.push_back(std::string("(0020,0062)=") + laterality);
    if (viewCode != nullptr) {
        insertions.push_back(std::string("(0054,0220)[0].(0008,0100)=") + viewCode);
        insertions.emplace_back("(0054,0220)[0].(0008,0102)=SRT");
        insertions.emplace_back("(0054,0220)[0].(0008,0104)=cranio-caudal");
    }
    return insertions;
}

// The right breast seen from above, as a projection and as a tomosynthesis slice.
inline std::vector<std::string> RightCranioCaudal()
{
    return MammogramInsertions(kDigitalMammogramClass, "R", kCranioCaudal);
}
inline std::vector<std::string> RightCranioCaudalSlice()
{
    return MammogramInsertions(kBreastTomosynthesisClass, "R", kCranioCaudal);
}

// The description of the drawer's font cache scaled as the label's fonts are: heavy at 1.7
// times its height, bold at 1.3 times; made by the test on its own.
inline platform::GdiHandle<HFONT> MakeScaledFont(const LOGFONTW& base, double factor, LONG weight)
{
    LOGFONTW font = base;
    font.lfHeight = static_cast<LONG>(base.lfHeight * factor);
    font.lfWeight = weight;
    font.lfQuality = NONANTIALIASED_QUALITY;
    return platform::GdiHandle<HFONT>(::CreateFontIndirectW(&font));
}

// The description's fractions the label is placed by: its padding and its shadow offset.
inline int PaddingOf(const LOGFONTW& font)
{
    return std::max(1, std::abs(static_cast<int>(font.lfHeight)) / 8);
}

class MammoLabelScene : public drawertest::PrintCellTextsScene {
protected:
    // A print cell showing the image, painted once; null when it cannot be made.
    DPView* ShowInCell(const ImagePtr& image)
    {
        DPView* cell = image ? MakeCell() : nullptr;
        if (cell == nullptr)
            return nullptr;
        cell->ShowObject(At(image), 0, false, false);
        Paint(*cell);
        return cell;
    }
    // The view's label; null when its container holds none.
    static views::CMammoProjectionDrawer* LabelOf(CBaseView& view)
    {
        return drawertest::ChildOf<views::CMammoProjectionDrawer>(view);
    }
    // What the container's JSON says of its first child of that "type"; null when none.
    static Json::Value ChildJson(CBaseView& view, const char* type)
    {
        views::CInformationContainerDrawer* container = drawertest::ContainerOf(view);
        if (container == nullptr)
            return Json::nullValue;
        const Json::Value json = drawertest::JsonOf(*container);
        for (const Json::Value& child : json["drawers"])
            if (child["type"].asString() == type)
                return child;
        return Json::nullValue;
    }
    static int WidthOf(const RECT& rect) { return rect.right - rect.left; }
    static int HeightOf(const RECT& rect) { return rect.bottom - rect.top; }

    // The corner texts' colour is one the label must not take.
    drawertest::TextSettingsScope colours{drawertest::kTextGreen};
};

}
