#include "platform/html/SciterFunctions.h"

#include "platform/base/Utf8.h"
#include "platform/html/ElementFunctions.h"
#include "platform/html/EngineWindow.h"
#include "platform/html/PageArchive.h"
#include "platform/window/Messages.h"

#include <cstdio>
#include <limits>
#include <string>
#include <mutex>
#include <set>

namespace platform::html {

struct PageArchiveRecord {
    std::unique_ptr<PageArchive> archive;
};

namespace {

// Handles the program holds, so that a closed or made-up handle is refused rather than read.
class OpenArchives {
public:
    static OpenArchives& Instance()
    {
        // Never destroyed: windows on threads still running at exit may read an archive.
        static OpenArchives* const instance = new OpenArchives;
        return *instance;
    }

    PageArchiveHandle Add(std::unique_ptr<PageArchive> archive)
    {
        auto* record = new PageArchiveRecord{std::move(archive)};
        std::lock_guard lock(m_lock);
        m_open.insert(record);
        return record;
    }
    // The archive stays alive while the program may read it: items are answered in place until
    // the handle is closed, by the program's contract.
    const PageArchive* Find(PageArchiveHandle handle)
    {
        std::lock_guard lock(m_lock);
        return m_open.contains(handle) ? handle->archive.get() : nullptr;
    }
    bool Close(PageArchiveHandle handle)
    {
        {
            std::lock_guard lock(m_lock);
            if (m_open.erase(handle) == 0)
                return false;
        }
        delete handle;
        return true;
    }

private:
    std::mutex m_lock; // Guards m_open.
    std::set<PageArchiveHandle> m_open;
};

PageArchiveHandle OpenArchive(const BYTE* bytes, UINT length)
{
    if (bytes == nullptr)
        return nullptr;
    std::string why;
    std::unique_ptr<PageArchive> archive = PageArchive::Open({bytes, length}, &why);
    if (!archive) {
        std::fprintf(stderr, "HTML engine: a page archive was refused: %s\n", why.c_str());
        return nullptr;
    }
    return OpenArchives::Instance().Add(std::move(archive));
}

BOOL GetArchiveItem(PageArchiveHandle handle, LPCWSTR path, const BYTE** bytes, UINT* length)
{
    if (bytes != nullptr)
        *bytes = nullptr;
    if (length != nullptr)
        *length = 0;
    const PageArchive* archive = OpenArchives::Instance().Find(handle);
    if (archive == nullptr || path == nullptr || bytes == nullptr || length == nullptr)
        return FALSE;
    const auto item = archive->Item(WideToUtf8(path));
    if (!item || item->empty())
        return FALSE;
    *bytes = item->data();
    *length = static_cast<UINT>(item->size());
    return TRUE;
}

BOOL CloseArchive(PageArchiveHandle handle)
{
    return OpenArchives::Instance().Close(handle) ? TRUE : FALSE;
}

BOOL SetOption(HWND window, UINT option, UINT_PTR)
{
    return window == nullptr && option == kOptionUxTheming ? TRUE : FALSE;
}

LRESULT ProcND(HWND window, UINT message, WPARAM wParam, LPARAM lParam, BOOL* handled)
{
    if (handled != nullptr)
        *handled = FALSE;
    if (message == WM_NCDESTROY) {
        if (FindEngineWindowIfMade(window))
            ForgetEngineWindow(window);
        return 0;
    }
    const std::shared_ptr<EngineWindow> state = FindEngineWindow(window);
    if (!state)
        return 0;
    bool wasHandled = false;
    const LRESULT result = state->Handle(message, wParam, lParam, wasHandled);
    if (handled != nullptr)
        *handled = wasHandled ? TRUE : FALSE;
    return result;
}

void SetCallback(HWND window, SciterHostCallback callback, LPVOID parameter)
{
    if (const auto state = FindEngineWindow(window))
        state->SetCallback(callback, parameter);
}

BOOL DataReady(HWND window, LPCWSTR uri, const BYTE* data, UINT length)
{
    const auto state = FindEngineWindow(window);
    if (!state || uri == nullptr || (data == nullptr && length > 0))
        return FALSE;
    return state->DataReady(WideToUtf8(uri), {data, length}) ? TRUE : FALSE;
}

BOOL WindowAttachEventHandler(HWND window, ElementEventProc procedure, LPVOID tag, UINT subscription)
{
    const auto state = FindEngineWindow(window);
    if (!state || procedure == nullptr)
        return FALSE;
    state->AttachHandler(procedure, tag, subscription);
    return TRUE;
}

BOOL LoadFile(HWND window, LPCWSTR url)
{
    const auto state = FindEngineWindow(window);
    if (!state || url == nullptr)
        return FALSE;
    return state->LoadFile(WideToUtf8(url)) ? TRUE : FALSE;
}

BOOL UpdateEngineWindow(HWND window)
{
    const auto state = FindEngineWindow(window);
    if (!state)
        return FALSE;
    state->Update();
    return TRUE;
}

constexpr SciterFunctions kFunctions{
    .SciterOpenArchive = &OpenArchive,
    .SciterGetArchiveItem = &GetArchiveItem,
    .SciterCloseArchive = &CloseArchive,
    .SciterSetOption = &SetOption,
    .SciterProcND = &ProcND,
    .SciterSetCallback = &SetCallback,
    .SciterDataReady = &DataReady,
    .SciterWindowAttachEventHandler = &WindowAttachEventHandler,
    .SciterLoadFile = &LoadFile,
    .SciterUpdateWindow = &UpdateEngineWindow,
    .Sciter_UseElement = &UseElement,
    .Sciter_UnuseElement = &UnuseElement,
    .SciterGetRootElement = &GetRootElement,
    .SciterSelectElements = &SelectElements,
    .SciterGetParentElement = &GetParentElement,
    .SciterGetElementLocation = &GetElementLocation,
    .SciterGetAttributeByNameCB = &GetAttributeByName,
    .SciterGetElementHtmlCB = &GetElementHtml,
    .SciterSetElementHtml = &SetElementHtml,
    .SciterSetElementText = &SetElementText,
    .SciterHidePopup = &HidePopup,
    .SciterAttachEventHandler = &AttachEventHandler,
    .SciterCallScriptingMethod = &CallScriptingMethod,
    .SciterCallScriptingFunction = &CallScriptingFunction,
    .ValueInit = &ValueInit,
    .ValueClear = &ValueClear,
    .ValueCopy = &ValueCopy,
    .ValueStringData = &ValueStringData,
    .ValueStringDataSet = &ValueStringDataSet,
    .ValueIntData = &ValueIntData,
    .ValueIntDataSet = &ValueIntDataSet,
    .ValueSetValueToKey = &ValueSetValueToKey,
};

}

const SciterFunctions* SciterAPI()
{
    return &kFunctions;
}

FARPROC SciterApiExport()
{
    // Through the generic function type, which converts to and from any other.
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&SciterAPI));
}

const SciterFunctions* CallSciterApi(FARPROC entry)
{
    return entry != nullptr ? reinterpret_cast<SciterApiEntry>(reinterpret_cast<void (*)()>(entry))() : nullptr;
}

}
