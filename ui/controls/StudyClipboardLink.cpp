#include "ui/controls/StudyClipboardLink.h"

#include "platform/base/GlobalMemory.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/ClipboardFunctions.h"

#include <atomic>
#include <cstdint>
#include <cstring>

namespace {

std::atomic<UINT> g_studyLinkFormat{0};

// UIDs come from files: a quote or "<" in one would break the receiver's XML, so the markup
// characters go as entities. Valid UIDs (digits and dots) pass unchanged.
void AppendStudyLinkValue(std::string& text, const std::string& value)
{
    for (const char c : value) {
        switch (c) {
        case '&':
            text += "&amp;";
            break;
        case '<':
            text += "&lt;";
            break;
        case '>':
            text += "&gt;";
            break;
        case '"':
            text += "&quot;";
            break;
        default:
            text += c;
            break;
        }
    }
}

void AppendStudyLinkAttribute(std::string& text, const char* name, const std::string& value)
{
    text += name;
    text += "=\"";
    AppendStudyLinkValue(text, value);
    text += "\" ";
}

}

StudyClipboardLink::StudyClipboardLink(std::string studyUid, std::string seriesUid, std::string instanceUid,
                                       int frameNumber)
    : m_studyUid(std::move(studyUid)),
      m_seriesUid(std::move(seriesUid)),
      m_instanceUid(std::move(instanceUid)),
      m_frameNumber(frameNumber)
{
}

bool StudyClipboardLink::RegisterFormat()
{
    if (g_studyLinkFormat.load() == 0)
        g_studyLinkFormat.store(RegisterClipboardFormatW(kFormatName));
    return true;
}

UINT StudyClipboardLink::GetFormat()
{
    return g_studyLinkFormat.load();
}

std::string StudyClipboardLink::BuildText() const
{
    std::string text = "<quenry ";
    AppendStudyLinkAttribute(text, "studyuid", m_studyUid);
    if (!m_seriesUid.empty()) {
        AppendStudyLinkAttribute(text, "seriesuid", m_seriesUid);
        if (!m_instanceUid.empty()) {
            AppendStudyLinkAttribute(text, "sopinstanceuid", m_instanceUid);
            if (m_frameNumber != -1)
                AppendStudyLinkAttribute(text, "framenumber", std::to_string(m_frameNumber));
        }
    }
    text += "/>";
    return text;
}

bool StudyClipboardLink::CopyToClipboard(bool openClipboard) const
{
    RegisterFormat();
    if (!openClipboard)
        return WriteToClipboard();
    CWnd* mainWindow = AfxGetMainWnd();
    if (!OpenClipboard(mainWindow != nullptr ? mainWindow->GetSafeHwnd() : nullptr))
        return false;
    const bool written = WriteToClipboard();
    CloseClipboard();
    return written;
}

bool StudyClipboardLink::WriteToClipboard() const
{
    if (m_studyUid.empty())
        return false;
    RegisterFormat();
    const std::wstring wide = platform::Utf8ToWide(BuildText());
    // Wide text holds one code point per unit; the block carries UTF-16, so code points past
    // the basic plane become surrogate pairs.
    std::u16string units;
    units.reserve(wide.size());
    for (const wchar_t c : wide) {
        const auto point = static_cast<std::uint32_t>(c);
        if (point >= 0x10000) {
            units.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(point));
        }
    }
    const auto byteCount = static_cast<std::uint32_t>(units.size() * sizeof(char16_t));
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(byteCount) + byteCount);
    if (block == nullptr)
        return false;
    auto* memory = static_cast<unsigned char*>(GlobalLock(block));
    if (memory == nullptr) {
        GlobalFree(block);
        return false;
    }
    // The count goes little-endian whatever the host's order.
    for (std::size_t i = 0; i < sizeof(byteCount); ++i)
        memory[i] = static_cast<unsigned char>(byteCount >> (8 * i));
    for (std::size_t i = 0; i < units.size(); ++i) {
        memory[sizeof(byteCount) + 2 * i] = static_cast<unsigned char>(units[i] & 0xFF);
        memory[sizeof(byteCount) + 2 * i + 1] = static_cast<unsigned char>(units[i] >> 8);
    }
    GlobalUnlock(block);
    if (SetClipboardData(GetFormat(), block) == nullptr) {
        GlobalFree(block);
        return false;
    }
    return true;
}
