#pragma once
// Answers the question an edit of synchronised segments asks. While a recorder lives, every
// message box is answered with its answer (IDYES or IDNO) and its text and style are recorded;
// the English pack is the resource module, so that a box asked for by string identifier shows
// the English text. Both are undone when the recorder ends.
#include "platform/base/Types.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/StringTable.h"
#include "tests/MessageBoxRecorder.h"
#include "tests/TestProgramPaths.h"

#include <string>

namespace qvtest {

class SyncQuestionRecorder : public MessageBoxRecorder {
public:
    explicit SyncQuestionRecorder(int answer) : MessageBoxRecorder(answer)
    {
        m_pack =
            LoadLibraryExW(BesideThisProgram(QV_ENGLISH_PACK).wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        m_previousModule = AfxGetResourceHandle();
        if (m_pack != nullptr)
            AfxSetResourceHandle(m_pack);
    }
    ~SyncQuestionRecorder()
    {
        AfxSetResourceHandle(m_previousModule);
        if (m_pack != nullptr)
            FreeLibrary(m_pack);
    }
    SyncQuestionRecorder(const SyncQuestionRecorder&) = delete;
    SyncQuestionRecorder& operator=(const SyncQuestionRecorder&) = delete;

    // Whether the English pack could be loaded (a test that checks texts asserts it first).
    bool HasEnglishPack() const { return m_pack != nullptr; }

    // The English text of a string resource, as a box asked for by its identifier shows it.
    static std::wstring EnglishText(UINT id) { return LoadStringText(id); }

private:
    HMODULE m_pack = nullptr;
    HINSTANCE m_previousModule = nullptr;
};
}
