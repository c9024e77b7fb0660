#include "views/render/CDirect3DViewRenderer.h"

#include "platform/base/SystemInfo.h"
#include "platform/resources/ResourceModule.h"

#include <cstring>
#include <map>
#include <memory>

namespace {

enum class Availability { NotTested, Absent, Present };

// What every Direct3D renderer of the process shares. The lock guards all of it; a renderer's
// own lock may be held when it is taken, never the other way round.
struct Direct3DShared {
    std::mutex lock;
    Availability availability = Availability::NotTested;
    FARPROC create = nullptr; // "Direct3DCreate9", when found
    // Made on a thread's first request, kept (at stable addresses) until process exit.
    std::map<DWORD, std::unique_ptr<std::recursive_mutex>> threadLocks;
};

Direct3DShared& SharedDirect3DState()
{
    static Direct3DShared shared;
    return shared;
}

bool IsInterface(REFIID a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

}

bool IsDirect3DAvailable()
{
    Direct3DShared& shared = SharedDirect3DState();
    std::lock_guard lock(shared.lock);
    if (shared.availability == Availability::NotTested) {
        // The library stays loaded for the life of the process: the entry point is kept.
        if (HMODULE library = ::LoadLibraryW(L"D3D9.DLL"); library != nullptr)
            shared.create = ::GetProcAddress(library, "Direct3DCreate9");
        shared.availability = shared.create != nullptr ? Availability::Present : Availability::Absent;
    }
    return shared.availability == Availability::Present;
}

IDirect3D9* GetSharedDirect3D(bool)
{
    // The entry point, even where a module offers one, is not called: no Direct3D interface is
    // declared in this layer, so nothing it made could be used or released.
    return nullptr;
}

std::recursive_mutex& GetThreadRenderLock(DWORD thread)
{
    Direct3DShared& shared = SharedDirect3DState();
    std::lock_guard lock(shared.lock);
    std::unique_ptr<std::recursive_mutex>& found = shared.threadLocks[thread];
    if (found == nullptr)
        found = std::make_unique<std::recursive_mutex>();
    return *found;
}

CDirect3DViewRenderer::CDirect3DViewRenderer()
    : m_ownerThread(::GetCurrentThreadId()), m_lock(GetThreadRenderLock(m_ownerThread))
{
}

CDirect3DViewRenderer::~CDirect3DViewRenderer()
{
    std::lock_guard lock(m_lock);
    if (m_inPaint && m_window != nullptr)
        ::EndPaint(m_window, &m_paint);
}

HRESULT CDirect3DViewRenderer::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    if (IsInterface(iid, IID_IUnknown) || IsInterface(iid, IID_IVMRSurfaceAllocator9))
        *out = static_cast<IVMRSurfaceAllocator9*>(this);
    else if (IsInterface(iid, IID_IVMRImagePresenter9))
        *out = static_cast<IVMRImagePresenter9*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG CDirect3DViewRenderer::AddRef()
{
    return static_cast<ULONG>(++m_references);
}

ULONG CDirect3DViewRenderer::Release()
{
    const LONG count = --m_references;
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

HRESULT CDirect3DViewRenderer::CreateDeviceObjects()
{
    // Device and swap chain are made with the shared Direct3D object, and none can be made here.
    // (The refusal of a remote session, which comes first, is moot for the same reason.)
    return E_FAIL;
}

HRESULT CDirect3DViewRenderer::Attach(HWND window)
{
    std::lock_guard lock(m_lock);
    if (!IsDirect3DAvailable())
        return E_NOTIMPL;
    if (m_window != nullptr)
        return E_FAIL;
    m_window = window;
    const HRESULT made = CreateDeviceObjects();
    if (FAILED(made))
        m_window = nullptr;
    return made;
}

bool CDirect3DViewRenderer::IsReady()
{
    // Ready needs a device and a swap chain besides the window, and none is ever made here.
    std::lock_guard lock(m_lock);
    return false;
}

HRESULT CDirect3DViewRenderer::BeginDraw(const RECT*, CDC**)
{
    // A draw opens a scene on the device, which a renderer that is not ready does not have.
    return E_FAIL;
}

HRESULT CDirect3DViewRenderer::BeginPaint(CDC** out, PAINTSTRUCT** outPaint)
{
    std::lock_guard lock(m_lock);
    if (m_inPaint || m_window == nullptr)
        return E_FAIL;
    m_paint = PAINTSTRUCT{};
    if (::BeginPaint(m_window, &m_paint) == nullptr)
        return E_FAIL;
    if (outPaint != nullptr)
        *outPaint = &m_paint;
    m_drawRect = m_paint.rcPaint;
    if (const HRESULT begun = BeginDraw(&m_paint.rcPaint, out); FAILED(begun)) {
        ::EndPaint(m_window, &m_paint);
        return begun;
    }
    m_inPaint = true;
    return S_OK;
}

HRESULT CDirect3DViewRenderer::BeginPaintPreserved(CDC**, PAINTSTRUCT**)
{
    return E_NOTIMPL;
}

HRESULT CDirect3DViewRenderer::EndDraw()
{
    // No draw is ever open without device objects.
    return E_FAIL;
}

HRESULT CDirect3DViewRenderer::GetDC(CDC** out)
{
    if (out == nullptr)
        return E_POINTER;
    // The DC is the back buffer's, and there is no back buffer.
    return E_FAIL;
}

HRESULT CDirect3DViewRenderer::ReleaseDC()
{
    return S_OK;
}

HRESULT CDirect3DViewRenderer::Reset(bool)
{
    std::lock_guard lock(m_lock);
    if (m_window == nullptr)
        return E_FAIL;
    return CreateDeviceObjects();
}

HRESULT CDirect3DViewRenderer::DiscardBuffers()
{
    return S_OK;
}

HRESULT CDirect3DViewRenderer::InitializeDevice(DWORD_PTR, VMR9AllocationInfo*, DWORD*)
{
    return E_NOTIMPL;
}

HRESULT CDirect3DViewRenderer::TerminateDevice(DWORD_PTR)
{
    return E_NOTIMPL;
}

HRESULT CDirect3DViewRenderer::GetSurface(DWORD_PTR, DWORD, DWORD, IDirect3DSurface9**)
{
    return E_NOTIMPL;
}

HRESULT CDirect3DViewRenderer::AdviseNotify(IVMRSurfaceAllocatorNotify9*)
{
    return E_NOTIMPL;
}

HRESULT CDirect3DViewRenderer::StartPresenting(DWORD_PTR)
{
    return E_NOTIMPL;
}

HRESULT CDirect3DViewRenderer::StopPresenting(DWORD_PTR)
{
    return E_NOTIMPL;
}

HRESULT CDirect3DViewRenderer::PresentImage(DWORD_PTR, VMR9PresentationInfo*)
{
    return E_NOTIMPL;
}
