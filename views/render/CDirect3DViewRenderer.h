#pragma once
// The Direct3D 9 back-end of a view, with what all such back-ends of the process share: the
// availability of the library, the shared Direct3D object and the lock of each GUI thread's
// renderers.
//
// Direct3D 9 is reached only at run time, through the module table, so the program runs where
// it is missing. This layer declares no Direct3D device interface: where the library is absent
// (always, unless a module registers "D3D9.DLL") the back-end's Attach answers E_NOTIMPL and the
// view takes the next back-end; where it is present, no Direct3D object can be made and Attach
// answers E_FAIL. The drawing operations thus only ever meet a renderer without device objects.
#include "views/render/CViewRenderer.h"

#include <atomic>
#include <mutex>

struct IDirect3D9;
struct IDirect3DSurface9;
struct VMR9AllocationInfo;
struct VMR9PresentationInfo;
struct IVMRSurfaceAllocatorNotify9;

// The two video-mixing interfaces through which a video renderer could hand its frames to the
// back-end. They carry no behaviour here beyond identity and reference counting.
struct IVMRSurfaceAllocator9 : IUnknown {
    virtual HRESULT InitializeDevice(DWORD_PTR user, VMR9AllocationInfo* allocation, DWORD* buffers) = 0;
    virtual HRESULT TerminateDevice(DWORD_PTR user) = 0;
    virtual HRESULT GetSurface(DWORD_PTR user, DWORD index, DWORD flags, IDirect3DSurface9** surface) = 0;
    virtual HRESULT AdviseNotify(IVMRSurfaceAllocatorNotify9* notify) = 0;

protected:
    ~IVMRSurfaceAllocator9() = default;
};

struct IVMRImagePresenter9 : IUnknown {
    virtual HRESULT StartPresenting(DWORD_PTR user) = 0;
    virtual HRESULT StopPresenting(DWORD_PTR user) = 0;
    virtual HRESULT PresentImage(DWORD_PTR user, VMR9PresentationInfo* presentation) = 0;

protected:
    ~IVMRImagePresenter9() = default;
};

inline constexpr GUID IID_IVMRSurfaceAllocator9 = {
    0x8D5148EA, 0x3F5D, 0x46CF, {0x9D, 0xF1, 0xD1, 0xB8, 0x96, 0xEE, 0xDB, 0x1F}};
inline constexpr GUID IID_IVMRImagePresenter9 = {
    0x69188C61, 0x12A3, 0x40F0, {0x8F, 0xFC, 0x34, 0x2E, 0x7B, 0x43, 0x3F, 0xD7}};

// Whether Direct3D 9 can be used in this process: "D3D9.DLL" loads and exports
// "Direct3DCreate9". Asked of the module table on the first call only; the answer, absent
// included, holds for the life of the process and the library is never freed.
bool IsDirect3DAvailable();
// The shared Direct3D object (borrowed); null where Direct3D 9 is absent. No object can be made
// through this layer, so the answer is always null.
IDirect3D9* GetSharedDirect3D(bool recreate);
// The lock of the Direct3D renderers of `thread`, made on the thread's first request and kept
// until process exit. Re-entrant: a draw holds it from its begin to its end.
std::recursive_mutex& GetThreadRenderLock(DWORD thread);

class CDirect3DViewRenderer : public CViewRenderer, public IVMRSurfaceAllocator9, public IVMRImagePresenter9 {
public:
    // Owned by the constructing thread, whose render lock it takes.
    CDirect3DViewRenderer();
    ~CDirect3DViewRenderer() override;

    // IID_IUnknown and IID_IVMRSurfaceAllocator9 answer the allocator interface,
    // IID_IVMRImagePresenter9 the presenter; each with a reference.
    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;
    // E_NOTIMPL without Direct3D 9, E_FAIL when a window is bound already or the device objects
    // cannot be made (the window is not kept then).
    HRESULT Attach(HWND window) override;
    bool IsReady() override;
    HRESULT BeginDraw(const RECT* clip, CDC** out) override;
    HRESULT BeginPaint(CDC** out, PAINTSTRUCT** outPaint) override;
    HRESULT BeginPaintPreserved(CDC** out, PAINTSTRUCT** outPaint) override;
    HRESULT EndDraw() override;
    HRESULT GetDC(CDC** out) override;
    HRESULT ReleaseDC() override;
    HRESULT Reset(bool force) override;
    HRESULT DiscardBuffers() override;

    // The video-mixing operations: E_NOTIMPL, an ordinary answer.
    HRESULT InitializeDevice(DWORD_PTR user, VMR9AllocationInfo* allocation, DWORD* buffers) override;
    HRESULT TerminateDevice(DWORD_PTR user) override;
    HRESULT GetSurface(DWORD_PTR user, DWORD index, DWORD flags, IDirect3DSurface9** surface) override;
    HRESULT AdviseNotify(IVMRSurfaceAllocatorNotify9* notify) override;
    HRESULT StartPresenting(DWORD_PTR user) override;
    HRESULT StopPresenting(DWORD_PTR user) override;
    HRESULT PresentImage(DWORD_PTR user, VMR9PresentationInfo* presentation) override;

    DWORD GetOwnerThread() const { return m_ownerThread; }

private:
    // Makes the Direct3D object, device and swap chain for the bound window; E_FAIL when there
    // is no Direct3D object to make them with.
    [[nodiscard]] HRESULT CreateDeviceObjects();

    std::atomic<LONG> m_references{1};
    DWORD m_ownerThread;
    // The owner thread's render lock, which lives until process exit. Guards the members below.
    std::recursive_mutex& m_lock;
    HWND m_window = nullptr;
    // BeginPaint succeeded and EndPaint is still due.
    bool m_inPaint = false;
    PAINTSTRUCT m_paint{};
    // The clip of the current draw, or the whole client area.
    CRect m_drawRect;
};
