#pragma once
// The scene of the corner-text tests: the bridge scene's pane with a 512 x 512 image view of the
// views' own factory, and copies of pydicom's files edited with dcmodify at test time, imported
// into the temporary store and shown in that view.
#include "tests/views/RulersHidden.h"
#include "tests/views/bridge/BridgeScene.h"
#include "workspace/segments/ISegmentImageView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace drawertest {

// dcmodify's insertions that make a copy a study, series and image of its own, so that copies
// shown one after the other are told apart.
inline std::vector<std::string> OwnUidInsertions()
{
    char uid[100];
    return {std::string("(0020,000D)=") + dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT),
            std::string("(0020,000E)=") + dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT),
            std::string("(0008,0018)=") + dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT)};
}

class CornerTextViewScene : public bridgetest::BridgeScene {
protected:
    static constexpr int kViewSize = 512;

    void SetUp() override
    {
        // The pane's cell keeps a frame of two pixels round its view.
        CMultipleViewPane* pane = host->MakePane(0, 0, kViewSize + 4, kViewSize + 4);
        ASSERT_NE(pane, nullptr);
        view = ImageViewOfCell(*pane, 0);
        ASSERT_NE(view, nullptr);
        imageSide = dynamic_cast<ISegmentImageView*>(pane->GetView(0));
        ASSERT_NE(imageSide, nullptr);
    }

    // A copy of the pydicom file with dcmodify's insertions, a study of its own, imported and
    // shown in the view; its image, or null.
    bridgetest::ImagePtr ShowEditedCopy(const std::string& name, std::vector<std::string> insertions)
    {
        for (std::string& own : OwnUidInsertions())
            insertions.push_back(std::move(own));
        bridgetest::ImagePtr image = ImportEditedCopy(name, insertions);
        if (image)
            imageSide->ShowObject(image, PackedPosition{0, 0}, 0);
        return image;
    }

    // A flat grey phantom of `columns` x `rows` pixels of the given spacing ("row\\column" in mm)
    // shown in a view of that size, at `zoom` screen pixels per image pixel (a zoom of 1 fits the
    // image to the view); false, with the failure reported, when it cannot be shown so.
    [[nodiscard]] bool ShowGreyPhantom(int columns, int rows, const std::string& spacing, double zoom = 1)
    {
        const std::vector<bridgetest::ImagePtr> images = ImportStack(1, [&](int) {
            framestest::PhantomSpec spec;
            spec.frames = 1;
            spec.columns = columns;
            spec.rows = rows;
            spec.pixelSpacing = spacing;
            spec.value = [](int, int, int) { return std::uint16_t(500); };
            spec.windowCentre = "1000";
            spec.windowWidth = "2000";
            return spec;
        });
        EXPECT_EQ(images.size(), 1U);
        if (images.size() != 1U)
            return false;
        imageSide->ShowObject(images.front(), PackedPosition{0, 0}, 0);
        view->MoveWindow(0, 0, columns, rows, FALSE);
        view->SetZoom(zoom);
        EXPECT_NEAR(view->GetZoom(), zoom, 1e-9);
        return std::abs(view->GetZoom() - zoom) < 1e-9;
    }

    // The texts are counted by their colour, which the rulers share.
    const viewstest::RulersHidden noRulers;
    CImageView* view = nullptr;
    ISegmentImageView* imageSide = nullptr;
};

}
