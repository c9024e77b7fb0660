#include "ui/dialogs/CFlatCaptionIcon.h"

void CFlatCaptionIcon::SetSmallIcon(HICON icon)
{
    m_smallIcon = icon;
    m_loaded.Reset();
    m_loadedFor = -1;
}

void CFlatCaptionIcon::SetResourceId(int id)
{
    m_resourceId = id;
    m_loaded.Reset();
    m_loadedFor = -1;
}

HICON CFlatCaptionIcon::Get(int captionHeight, double scale, SIZE& size)
{
    (void)captionHeight;
    (void)scale;
    size = SIZE{0, 0};
    return nullptr;
}

std::vector<CFlatCaptionIcon::GroupImage> CFlatCaptionIcon::ReadGroup(std::span<const BYTE> directory)
{
    (void)directory;
    return {};
}

std::optional<CFlatCaptionIcon::Choice> CFlatCaptionIcon::Choose(const std::vector<GroupImage>& images, int lookedUp,
                                                                 int d)
{
    (void)images;
    (void)lookedUp;
    (void)d;
    return std::nullopt;
}
