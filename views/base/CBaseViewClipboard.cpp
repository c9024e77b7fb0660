// Copying a view to the clipboard: its picture as a device-independent bitmap, with links to the
// shown image.
#include "views/base/CBaseView.h"

#include "app/core/CViewContext.h"
#include "dicom/StoredObjectInterfaces.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "platform/base/Utf16.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/window/ClipboardFunctions.h"
#include "settings/GeneralSwitchSettings.h"
#include "ui/controls/StudyClipboardLink.h"
#include "views/image/CImageView.h"
#include "views/base/ViewClipboard.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// A UID as the link carries it: without the padding DICOM values end in, and nothing but digits
// and dots, so that it can neither end the link early nor add lines to the shortcut file.
[[nodiscard]] bool TrimUid(const std::string& uid, std::string& trimmed)
{
    // The explicit length 2 keeps the NUL in the set; built from the bare literal, the view would
    // stop at it and strip only spaces. "1.2.3\0" becomes "1.2.3", and a UID of nothing but
    // padding becomes empty.
    const std::size_t end = uid.find_last_not_of(std::string_view(" \0", 2));
    trimmed = end == std::string::npos ? std::string() : uid.substr(0, end + 1);
    // An empty result passes too, so the caller has to decide whether a missing UID is acceptable.
    return std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// A CF_HDROP block naming the one file: the DROPFILES head, the path in UTF-16 (as the
// clipboard's wide text) at its end, the path's terminator and the list's.
[[nodiscard]] HGLOBAL MakeDropFilesBlock(const std::wstring& path)
{
    DROPFILES head{};
    // The offset from the start of the block to the path, which follows the head directly as the
    // second piece.
    head.pFiles = sizeof(DROPFILES);
    head.fWide = TRUE;
    const std::u16string units = platform::WideToUtf16(path);
    // The last piece has no data: its four bytes are skipped in the copy and stay zero because
    // GHND zeroes the block.
    return views::AllocGlobalFromPieces(
        GHND,
        {{sizeof(head), &head}, {units.size() * sizeof(char16_t), units.data()}, {2 * sizeof(char16_t), nullptr}});
}

}

bool CBaseView::CopyViewToClipboard()
{
    BITMAPINFOHEADER header{};
    void* bits = nullptr;
    // Captured before the clipboard is opened, since the wait for loading images can last and an
    // open clipboard shuts out other programs.
    const views::CapturedViewImage captured = views::CaptureViewImage(*this, header, bits);
    // A cancelled wait is the user's choice, not a failure: nothing is copied and nothing said.
    if (!captured.completed)
        return true;
    if (captured.bitmap == nullptr)
        return false;
    // CF_DIB wants the header and the pixels in one movable block. The pixels belong to the
    // bitmap, so they are copied before it is deleted.
    const HGLOBAL block = views::AllocGlobalFromPieces(GHND, {{sizeof(header), &header}, {header.biSizeImage, bits}});
    ::DeleteObject(captured.bitmap);
    if (block == nullptr)
        return false;
    CGenericFrameWnd* const frame = GetFrame();
    const HWND owner = frame != nullptr ? frame->GetSafeHwnd() : GetSafeHwnd();
    if (::OpenClipboard(owner) == FALSE) {
        ::GlobalFree(block);
        return false;
    }
    ::EmptyClipboard();
    // On success the system owns the block and it must not be freed here; on failure it is still
    // ours and is released after the clipboard is closed.
    const bool bitmapTaken = ::SetClipboardData(CF_DIB, block) != nullptr;
    bool result = bitmapTaken;
    std::string study;
    std::string series;
    std::string sop;
    std::int32_t frameNumber = -1;
    // The link formats join the bitmap in the same open session, and are tried even when the
    // bitmap was refused.
    if (GetShownImageUids(study, series, sop, frameNumber)) {
        if (Settings::GetCopyKALVISTtoClipboard()) {
            const StudyClipboardLink record(study, series, sop, frameNumber);
            // The call stands left of && so that it runs even when an earlier format failed; the
            // link below is handled the same way.
            result = record.WriteToClipboard() && result;
        }
        std::string link;
        // UIDs that make no link leave the result as it is.
        if (BuildImageLink(link, study, series, sop, frameNumber))
            result = PutImageLinkOnClipboard(link) && result;
    }
    ::CloseClipboard();
    if (!bitmapTaken)
        ::GlobalFree(block);
    return result;
}

// Needs the clipboard already open and emptied by the caller. The text and the shortcut file each
// have their own setting; with both off nothing is written and the result is true.
bool CBaseView::PutImageLinkOnClipboard(const std::string& link)
{
    if (link.empty())
        return false;
    const std::wstring text = platform::Utf8ToWide(link);
    bool result = true;
    if (Settings::GetCopyURItoClipboardAsText()) {
        const HGLOBAL block = platform::MakeClipboardTextBlock(text);
        if (block == nullptr)
            return false;
        if (::SetClipboardData(CF_UNICODETEXT, block) == nullptr) {
            ::GlobalFree(block);
            result = false;
        }
    }
    if (Settings::GetCopyKALVISTtoClipboard()) {
        const std::wstring path = views::WriteImageShortcutFile(link);
        // An empty path means the shortcut file could not be written; it then counts as a failure
        // just like a block that could not be allocated.
        const HGLOBAL block = path.empty() ? nullptr : MakeDropFilesBlock(path);
        if (block == nullptr) {
            result = false;
        } else if (::SetClipboardData(CF_HDROP, block) == nullptr) {
            ::GlobalFree(block);
            result = false;
        }
    }
    return result;
}

// The returned bitmap is the caller's to delete, and the pixels that bits points to live only as
// long as it does. On failure both are null, though the header is already filled.
HBITMAP CBaseView::RenderViewToDib(BITMAPINFOHEADER& header, void*& bits)
{
    bits = nullptr;
    CRect client;
    GetClientRect(&client);
    BITMAPINFO info = platform::DibInfo(client.Width(), client.Height(), 24);
    // Rows of 24-bit pixels are padded to a multiple of four bytes: a width of 101 gives 303
    // bytes, rounded up to 304. The caller copies this many bytes from the pixels.
    info.bmiHeader.biSizeImage = static_cast<DWORD>(((client.Width() * 3 + 3) & ~3) * client.Height());
    header = info.bmiHeader;

    CClientDC windowDc(this);
    CDC memory;
    if (windowDc.GetSafeHdc() == nullptr || !memory.CreateCompatibleDC(&windowDc))
        return nullptr;
    const HBITMAP section = ::CreateDIBSection(windowDc.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr) {
        bits = nullptr;
        return nullptr;
    }
    const HGDIOBJ previous = memory.SelectObject(static_cast<HGDIOBJ>(section));
    const int drawState = GetDrawState();
    // Raised only around the drawing, so that code running inside it can ask IsRenderingToDib
    // whether the target is the bitmap.
    m_renderingToDib = true;
    DrawContent(&memory, drawState);
    m_renderingToDib = false;
    ::GdiFlush();
    // A bitmap still selected into a device context cannot be deleted, and the caller deletes this
    // one.
    memory.SelectObject(previous);
    return section;
}

bool CBaseView::IsRenderingToDib()
{
    return m_renderingToDib;
}

// True as soon as a series is shown; without a current image the SOP UID stays empty and the frame
// stays -1.
bool CBaseView::GetShownImageUids(std::string& study, std::string& series, std::string& sop, std::int32_t& frame)
{
    study.clear();
    series.clear();
    sop.clear();
    frame = -1;
    auto* context = dynamic_cast<CViewContext*>(this);
    if (context == nullptr)
        return false;
    const utility::intrusive_ptr<odm::Series> shown = context->GetShownObject(false);
    if (!shown)
        return false;
    {
        // Held only while both UIDs are copied, and released before the image is asked for.
        const std::lock_guard lock(shown->GetLock());
        study = shown->GetStudyInstanceUID();
        series = shown->GetSeriesUID();
    }
    const utility::intrusive_ptr<odm::Image> image = context->GetCurrentImage();
    if (!image)
        return true;
    if (const auto object = image->GetDicomObject())
        sop = object->GetSOPInstanceUID();
    // Frames are counted from 1 here, so index 0 gives 1. Images with a single frame keep -1,
    // which leaves the frame out of the link.
    if (auto* imageView = dynamic_cast<CImageView*>(this); imageView != nullptr && imageView->GetFrameCount() > 1)
        frame = static_cast<std::int32_t>(imageView->GetFrameIndex(true)) + 1;
    return true;
}

bool CBaseView::BuildImageLink(std::string& link, const std::string& study, const std::string& series,
                               const std::string& sop, std::int32_t frame)
{
    link.clear();
    std::string studyUid;
    std::string seriesUid;
    std::string sopUid;
    // Only the study is required; an empty series or image UID is just left out, while a stray
    // character in any of the three rejects the whole link.
    if (!TrimUid(study, studyUid) || !TrimUid(series, seriesUid) || !TrimUid(sop, sopUid) || studyUid.empty())
        return false;
    link = "quenry:///" + studyUid;
    if (!seriesUid.empty())
        link += "/" + seriesUid;
    if (!sopUid.empty()) {
        link += "/" + sopUid;
        // Nested under the image UID because a frame number means nothing without its image.
        if (frame >= 0)
            link += "/" + std::to_string(frame);
    }
    return true;
}
