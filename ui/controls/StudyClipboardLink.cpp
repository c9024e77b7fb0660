/*
 * Builds a short XML text that identifies an image and places it on the clipboard in a registered
 * format. CopyToClipboard sees to opening and closing, then WriteToClipboard turns the text into
 * UTF-16 and packs it behind a 4-byte length in a global memory block. The format number is shared
 * by the whole process, while the identifiers belong to each object.
 */
#include "ui/controls/StudyClipboardLink.h"

#include "platform/base/GlobalMemory.h"
#include "platform/base/Utf16.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/ClipboardFunctions.h"

#include <atomic>
#include <cstdint>
#include <cstring>

namespace {

// 0 means not registered; a failed registration also leaves 0, so the next call tries again.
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
    // The trailing space separates this attribute from the next one or from the closing mark.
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
    // Two threads may both get past this test, but the system returns the same number for the same
    // name, so both store the same value.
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
    // Each level is written only when the one above it is present: with a series but no instance,
    // frame 5 is left out, as it would have nothing to refer to.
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
    // The result is held so that the clipboard is closed after a failed write too.
    const bool written = WriteToClipboard();
    CloseClipboard();
    return written;
}

bool StudyClipboardLink::WriteToClipboard() const
{
    if (m_studyUid.empty())
        return false;
    // Repeated here because this method can be called directly, and GetFormat below needs the
    // number.
    RegisterFormat();
    const std::u16string units = platform::WideToUtf16(platform::Utf8ToWide(BuildText()));
    // Counts the bytes of the text alone, without the length field and with no terminating zero:
    // 50 units give 100, in a block of 104 bytes.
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
        // Low byte first, as in the length: unit 0x20AC is stored as AC, then 20.
        memory[sizeof(byteCount) + 2 * i] = static_cast<unsigned char>(units[i] & 0xFF);
        memory[sizeof(byteCount) + 2 * i + 1] = static_cast<unsigned char>(units[i] >> 8);
    }
    // The block has to be unlocked before the clipboard takes it.
    GlobalUnlock(block);
    if (SetClipboardData(GetFormat(), block) == nullptr) {
        // A refused block still belongs to this method. An accepted one belongs to the system and
        // must be neither freed nor written to afterwards.
        GlobalFree(block);
        return false;
    }
    return true;
}
