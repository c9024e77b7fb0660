#pragma once
// The icon of a flat window's caption: the small icon the window was given, drawn at the small
// icon size times the whole part of the interface scale, or else an icon made from an icon group
// of the resource module at a size that fits the caption. The loaded icon is owned here.
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/IconFunctions.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

class CFlatCaptionIcon {
public:
    // One image of an icon group's directory.
    struct GroupImage {
        int width = 0;
        int height = 0;
        int bits = 0;
        int id = 0;
    };
    // The image chosen from a group and the size the icon is made at.
    struct Choice {
        int id = 0;
        SIZE size{0, 0};
    };

    // The small icon of WM_SETICON (not owned); it replaces any icon loaded from a resource.
    void SetSmallIcon(HICON icon);
    HICON GetSmallIcon() const { return m_smallIcon; }
    // The icon group to load when no small icon is set; -1 none.
    void SetResourceId(int id);
    int GetResourceId() const { return m_resourceId; }

    // The icon to draw for a caption `captionHeight` high at interface scale `scale`, with the
    // size it is drawn at; null when there is none. A resource icon is loaded from the current
    // resource module on first request and kept.
    HICON Get(int captionHeight, double scale, SIZE& size);

    // The images of a group directory, empty when it cannot be read within `directory`.
    static std::vector<GroupImage> ReadGroup(std::span<const BYTE> directory);
    // For `d` the caption height less 6: `lookedUp` (the image the group look-up answered for
    // d) when at most d wide, else the image of its colour depth at most d wide and closest to
    // d; made at the largest whole multiple of its width not above d. None when no image fits.
    static std::optional<Choice> Choose(const std::vector<GroupImage>& images, int lookedUp, int d);

private:
    // Makes the resource icon for `fit` = the caption height less its margin.
    void Load(int fit);

    // The window's small icon; the window keeps it alive while it is set.
    HICON m_smallIcon = nullptr;
    int m_resourceId = -1;
    platform::GdiHandle<HICON, &DestroyIcon> m_loaded;
    SIZE m_loadedSize{0, 0};
    // The caption height the loaded icon was made for; a new height loads again.
    int m_loadedFor = -1;
};
