// Copying a view to the clipboard: its picture as a device-independent bitmap, with links to the
// shown image.
#include "views/CBaseView.h"

bool CBaseView::CopyViewToClipboard()
{
    return false;
}

bool CBaseView::PutImageLinkOnClipboard(const std::string&)
{
    return false;
}

HBITMAP CBaseView::RenderViewToDib(BITMAPINFOHEADER&, void*& bits)
{
    bits = nullptr;
    return nullptr;
}

bool CBaseView::IsRenderingToDib()
{
    return false;
}

bool CBaseView::GetShownImageUids(std::string& study, std::string& series, std::string& sop, std::int32_t& frame)
{
    study.clear();
    series.clear();
    sop.clear();
    frame = -1;
    return false;
}

bool CBaseView::BuildImageLink(std::string&, const std::string&, const std::string&, const std::string&, std::int32_t)
{
    return false;
}
