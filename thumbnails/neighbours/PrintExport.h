#pragma once
// What the thumbnail windows use of the printing and export subsystem: the print composer frame
// that takes dragged series, selections and picked items onto its films, and the player of an
// image's video. Until output/ registers its answers nothing is added and no video plays.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "imagedata/WindowLevelPreset.h"

#include <cstdint>
#include <memory>
#include <vector>

class CGenericFrameWnd;
class CThumbItemInfo;
class CWnd;

namespace LocalStudies {
class IDicomObject;
}

namespace odm {
class Image;
}

namespace print {

// One entry of the print composer's image container, made from an image: the image with the
// display state it is printed in. The composer gives the values their meaning; the palette
// copies them from the image unchanged.
struct PrintImageRecord {
    // A null image gives an entry without image and with default values.
    explicit PrintImageRecord(utility::intrusive_ptr<odm::Image> image);

    utility::intrusive_ptr<odm::Image> image;
    // The image's current preset; its subtraction preset when the image shows itself subtracted.
    ImageData::WindowLevelPreset windowLevel;
    std::int32_t value = 0;
    // The zoom and pan the image stores for its display.
    double zoom = 0.0;
    double panX = 0.0;
    double panY = 0.0;
    // The frame of the image that is shown.
    std::int32_t representativeFrame = 0;
    std::vector<utility::intrusive_ptr<LocalStudies::IDicomObject>> objects;
};

class PrintComposer {
public:
    virtual ~PrintComposer() = default;
    // The print composer frame `frame` puts the items on its films, in order.
    virtual void AddImages(CGenericFrameWnd& frame, const std::vector<CThumbItemInfo>& items) = 0;
    // It lays its film pages out again.
    virtual void UpdatePages(CGenericFrameWnd& frame) = 0;
    // It takes the items selected in its palettes.
    virtual void AddSelectedThumbnails(CGenericFrameWnd& frame) = 0;
    // Its image container takes one more image.
    virtual void AddImage(CGenericFrameWnd& frame, const PrintImageRecord& record) = 0;
    // Plays the video the image carries, over `parent`; false when it cannot.
    virtual bool PlayImageVideo(const utility::intrusive_ptr<odm::Image>& image, CWnd* parent) = 0;
};

class PrintComposerStandIn : public PrintComposer {
public:
    void AddImages(CGenericFrameWnd&, const std::vector<CThumbItemInfo>&) override {}
    void UpdatePages(CGenericFrameWnd&) override {}
    void AddSelectedThumbnails(CGenericFrameWnd&) override {}
    void AddImage(CGenericFrameWnd&, const PrintImageRecord&) override {}
    bool PlayImageVideo(const utility::intrusive_ptr<odm::Image>&, CWnd*) override { return false; }
};

// Null returns to the stand-in.
void SetPrintComposer(std::unique_ptr<PrintComposer> composer);
PrintComposer& GetPrintComposer();
// A test's answers while the override lives.
app::ServiceOverride<PrintComposer> OverridePrintComposer(PrintComposer& composer);

}
