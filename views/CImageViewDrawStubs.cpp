// Owner: draw. Neutral bodies of the image view's drawing until its own files replace them.
#include "views/CImageView.h"

HRESULT CImageView::DrawContent(CDC* dc, int drawState)
{
    return DrawBitmap(dc, drawState) < 0 ? E_FAIL : S_OK;
}

HRESULT CImageView::DrawBitmap(CDC* dc)
{
    return DrawBitmap(dc, GetDrawState());
}

HRESULT CImageView::DrawBitmap(CDC* /*dc*/, int /*drawState*/)
{
    return S_OK;
}

void CImageView::DrawNoImageText(CDC* /*dc*/, const RECT& /*rect*/) {}

void CImageView::DrawVideoPlayButton(CDC* /*dc*/) {}

bool CImageView::PaintMagnifier(CDC* /*dc*/, CMagnifierInfo* /*info*/)
{
    return true;
}

bool CImageView::BuildViewStateJson(Json::Value& json)
{
    return CBitmapView::BuildViewStateJson(json);
}

void CImageView::GetLoadProgress(std::uint64_t& done, std::uint64_t& total)
{
    CBitmapView::GetLoadProgress(done, total);
}

bool CImageView::CanPreserveContent()
{
    return CBitmapView::CanPreserveContent();
}

bool CImageView::IsActionAvailable(int code)
{
    return CBitmapView::IsActionAvailable(code);
}

bool CImageView::GetPixelValueAt(const zolib::Point2& /*normalized*/, int& /*value*/)
{
    return false;
}

CBaseView* CImageView::FindLinkedView()
{
    return nullptr;
}

COLORREF CImageView::GetOverlayColor(const void* /*container*/)
{
    return RGB(255, 255, 255);
}

CBaseView* CreateImageViewInPane(CMultipleViewPane* /*pane*/, CCreateContext* /*context*/)
{
    return nullptr;
}
