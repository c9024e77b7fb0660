// The process-wide images of the bars and the map from command to image.
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/ToolBarResource.h"

#include <mutex>

namespace {

struct SharedImages {
    CMFCToolBarImages images;
    CMFCToolBarImages disabled;
    // Registrations take turns: each interface thread's look registers its command images, and
    // the places of each resource, the strip and the button size change together.
    std::mutex registrationLock;
    std::mutex mapLock;   // the map is read by every drawing thread
    std::map<UINT, int> commandImages;
    // Where the images of each registered resource begin: a resource registered again (the
    // images reloaded after a change of look) takes its old places instead of growing the strip.
    struct Block {
        int first = 0;
        int count = 0;
    };
    std::map<UINT, Block> resourceImages;
    CSize buttonSize{CMFCToolBarImages::kDefaultImageSize.cx + 6, CMFCToolBarImages::kDefaultImageSize.cy + 6};
    // The menu items' sizes; empty while none was set.
    CSize menuButtonSize{0, 0};
    CSize menuImageSize{0, 0};
};

SharedImages& Shared()
{
    static SharedImages shared;
    return shared;
}

}

CMFCToolBarImages* CMFCToolBar::GetImages()
{
    return &Shared().images;
}

CMFCToolBarImages* CMFCToolBar::GetDisabledImages()
{
    return &Shared().disabled;
}

BOOL CMFCToolBar::SetSizes(SIZE button, SIZE image)
{
    if (image.cx <= 0 || image.cy <= 0 || button.cx < image.cx || button.cy < image.cy)
        return FALSE;
    Shared().buttonSize = button;
    Shared().images.SetImageSize(image);
    Shared().disabled.SetImageSize(image);
    return TRUE;
}

BOOL CMFCToolBar::SetMenuSizes(SIZE button, SIZE image)
{
    if (image.cx <= 0 || image.cy <= 0 || button.cx < image.cx || button.cy < image.cy)
        return FALSE;
    Shared().menuButtonSize = button;
    Shared().menuImageSize = image;
    return TRUE;
}

CSize CMFCToolBar::GetMenuButtonSize()
{
    const CSize size = Shared().menuButtonSize;
    return size.cx > 0 ? size : Shared().buttonSize;
}

CSize CMFCToolBar::GetMenuImageSize()
{
    const CSize size = Shared().menuImageSize;
    return size.cx > 0 ? size : Shared().images.GetImageSize();
}

CSize CMFCToolBar::DefaultButtonSize() const
{
    return m_bLocked ? m_sizeButtonLocked : Shared().buttonSize;
}

BOOL CMFCToolBar::AddToolBarForImageCollection(UINT resourceId, UINT, UINT, UINT, UINT disabledResourceId, UINT)
{
    const auto resource = platform::ReadToolBarResource(nullptr, resourceId);
    if (!resource)
        return FALSE;
    CMFCToolBarImages strip;
    strip.SetImageSize(CSize{resource->imageWidth, resource->imageHeight});
    if (!strip.Load(resourceId))
        return FALSE;
    SharedImages& shared = Shared();
    const std::lock_guard registration(shared.registrationLock);
    // A resource of another size than the collection's (the collection was replaced by larger
    // images) is scaled to it, so that the images already there keep their sharpness.
    const auto fitTo = [](CMFCToolBarImages& images, CSize size) {
        if (images.GetImageSize() == size)
            return;
        images.SmoothResize(static_cast<double>(size.cx) / images.GetImageSize().cx);
        images.SetImageSize(size);
    };
    if (shared.images.GetCount() > 0)
        fitTo(strip, shared.images.GetImageSize());
    if (shared.images.GetCount() == 0) {
        shared.images.SetImageSize(strip.GetImageSize());
        shared.disabled.SetImageSize(strip.GetImageSize());
        shared.buttonSize = strip.GetImageSize() + CSize{6, 6};
    }
    int first = shared.images.GetCount();
    if (const auto known = shared.resourceImages.find(resourceId); known != shared.resourceImages.end()) {
        // The same resource again: over its old images when it has no more than before, or when
        // they are the last of the strip.
        const SharedImages::Block block = known->second;
        if (strip.GetCount() <= block.count || block.first + block.count == first)
            first = block.first;
    }
    if (!shared.images.ReplaceImages(first, strip))
        return FALSE;
    shared.resourceImages[resourceId] = SharedImages::Block{first, strip.GetCount()};
    if (disabledResourceId != 0) {
        CMFCToolBarImages greyed;
        greyed.SetImageSize(CSize{resource->imageWidth, resource->imageHeight});
        if (greyed.Load(disabledResourceId)) {
            greyed.GrayImages(CMFCToolBarImages::GetDisabledImageLuminance());
            fitTo(greyed, shared.images.GetImageSize());
            const int have = shared.disabled.GetCount();
            if (have < first)
                shared.disabled.AddEmptyImages(first - have);
            shared.disabled.ReplaceImages(first, greyed);
        }
    }
    // Separators have no image: the strip holds one image per button, in order.
    std::lock_guard lock(shared.mapLock);
    int image = first;
    for (const UINT command : resource->items) {
        if (command == 0)
            continue;
        if (image < first + strip.GetCount())
            shared.commandImages[command] = image;
        ++image;
    }
    return TRUE;
}

int CMFCToolBar::GetCmdImage(UINT command, BOOL)
{
    SharedImages& shared = Shared();
    std::lock_guard lock(shared.mapLock);
    const auto found = shared.commandImages.find(command);
    return found == shared.commandImages.end() ? -1 : found->second;
}

void CMFCToolBar::SetCmdImage(UINT command, int image, BOOL)
{
    if (command == 0)
        return;
    SharedImages& shared = Shared();
    std::lock_guard lock(shared.mapLock);
    if (image < 0)
        shared.commandImages.erase(command);
    else
        shared.commandImages[command] = image;
}

std::map<UINT, int> CMFCToolBar::GetCommandImages()
{
    SharedImages& shared = Shared();
    std::lock_guard lock(shared.mapLock);
    return shared.commandImages;
}

void CMFCToolBar::ResetAllImages()
{
    SharedImages& shared = Shared();
    shared.images.Clear();
    shared.disabled.Clear();
    shared.resourceImages.clear();
    std::lock_guard lock(shared.mapLock);
    shared.commandImages.clear();
}

void CMFCToolBar::SetDisabledImagesLuminance(int percent)
{
    CMFCToolBarImages::SetDisabledImageLuminance(percent);
}
