#pragma once
// The link from a copied image to its study: a one-element XML text naming the study, series,
// instance and frame, put on the clipboard beside the bitmap in a registered format of its own
// so that a program receiving the paste can find the same image. Written only; the program never
// reads it back. The desktop bridge carries text only, so on this host the format stays on the
// program's own clipboard.
#include "platform/base/Types.h"

#include <string>

class StudyClipboardLink {
public:
    static constexpr const wchar_t* kFormatName = L"Morvask Quenry Study 1";

    StudyClipboardLink() = default;
    StudyClipboardLink(std::string studyUid, std::string seriesUid, std::string instanceUid, int frameNumber);

    void SetStudyUid(std::string uid) { m_studyUid = std::move(uid); }
    void SetSeriesUid(std::string uid) { m_seriesUid = std::move(uid); }
    void SetInstanceUid(std::string uid) { m_instanceUid = std::move(uid); }
    // -1: no frame.
    void SetFrameNumber(int frame) { m_frameNumber = frame; }

    // Registers the format name on the first call; the number stays for the process's life.
    static bool RegisterFormat();
    // The registered number, 0 before RegisterFormat.
    static UINT GetFormat();

    // Registers the format and writes the link. With `openClipboard` the clipboard is opened for
    // the application's main window and closed again (false when it cannot be opened); without,
    // the caller holds it open. The clipboard is never emptied: the caller's formats stay.
    [[nodiscard]] bool CopyToClipboard(bool openClipboard) const;
    // Into the clipboard the caller holds open: false for an empty study UID or when the block
    // cannot be made or the clipboard refuses it, the clipboard then unchanged.
    bool WriteToClipboard() const;

    // The XML text the link is written as.
    std::string BuildText() const;

private:
    std::string m_studyUid;
    std::string m_seriesUid;
    std::string m_instanceUid;
    int m_frameNumber = -1;
};
