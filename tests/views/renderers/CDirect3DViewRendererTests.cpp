// The Direct3D 9 back-end where the library is missing: its interface answers as a table, the
// reference count shared by its three interfaces, the render lock of each thread, and the
// availability that is asked of the module table once in a process, absent included.
#include "views/render/CDirect3DViewRenderer.h"

#include "platform/base/SystemInfo.h"
#include "platform/resources/ResourceModule.h"
#include "tests/views/paint/PaintProbeView.h"
#include "tests/views/renderers/PlainWindowScene.h"
#include "tests/workspace/ProfileSettingScope.h"
#include "views/services/ViewsRegistration.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

namespace direct3drenderertest {

namespace {

constexpr GUID kUnknownInterface = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};

}

class Direct3DRenderer : public rendererstest::PlainWindowScene {
protected:
    Direct3DRenderer() : PlainWindowScene(64, 48) {}
};

TEST_F(Direct3DRenderer, QueryInterfaceAnswersTheVideoMixingInterfacesAndCountsOnceForAll)
{
    auto* renderer = new CDirect3DViewRenderer();
    void* const allocator = static_cast<IVMRSurfaceAllocator9*>(renderer);
    void* const presenter = static_cast<IVMRImagePresenter9*>(renderer);
    ASSERT_NE(allocator, presenter);
    struct Case {
        const char* name;
        const GUID* iid;
        bool withOut;
        HRESULT result;
        void* answer;
        ULONG countAfter;
    };
    const Case cases[] = {
        {"the base interface is the allocator", &IID_IUnknown, true, S_OK, allocator, 2},
        {"the allocator", &IID_IVMRSurfaceAllocator9, true, S_OK, allocator, 3},
        {"the presenter", &IID_IVMRImagePresenter9, true, S_OK, presenter, 4},
        {"another interface", &kUnknownInterface, true, E_NOINTERFACE, nullptr, 4},
        {"dispatch is not offered", &IID_IDispatch, true, E_NOINTERFACE, nullptr, 4},
        {"no place for the answer", &IID_IUnknown, false, E_POINTER, nullptr, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        void* out = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(renderer->QueryInterface(*c.iid, c.withOut ? &out : nullptr), c.result);
        if (c.withOut) {
            EXPECT_EQ(out, c.answer);
        }
        // AddRef answers the new count; the Release after it puts it back.
        EXPECT_EQ(renderer->AddRef(), c.countAfter + 1);
        EXPECT_EQ(renderer->Release(), c.countAfter);
    }
    // Each interface releases the one object: three answers given, three releases through them.
    EXPECT_EQ(static_cast<IVMRImagePresenter9*>(presenter)->Release(), 3u);
    EXPECT_EQ(static_cast<IVMRSurfaceAllocator9*>(allocator)->Release(), 2u);
    EXPECT_EQ(renderer->Release(), 1u);
    EXPECT_EQ(renderer->Release(), 0u);
}

TEST_F(Direct3DRenderer, WithoutTheLibraryEveryOperationAnswersAsARendererWithoutDevice)
{
    ASSERT_FALSE(IsDirect3DAvailable());
    EXPECT_EQ(GetSharedDirect3D(false), nullptr);
    EXPECT_EQ(GetSharedDirect3D(true), nullptr);
    ::InvalidateRect(m_window, nullptr, FALSE);
    auto* renderer = new CDirect3DViewRenderer();
    CDC* dc = nullptr;
    PAINTSTRUCT* paint = nullptr;
    const RECT clip{0, 0, 10, 10};
    struct Case {
        const char* name;
        HRESULT answer;
        HRESULT expected;
    };
    const Case cases[] = {
        {"Attach", renderer->Attach(m_window), E_NOTIMPL},
        {"a second Attach", renderer->Attach(m_window), E_NOTIMPL},
        {"BeginDraw", renderer->BeginDraw(&clip, &dc), E_FAIL},
        {"BeginDraw without clip", renderer->BeginDraw(nullptr, &dc), E_FAIL},
        {"BeginPaint without window", renderer->BeginPaint(&dc, &paint), E_FAIL},
        {"BeginPaintPreserved", renderer->BeginPaintPreserved(&dc, &paint), E_NOTIMPL},
        {"EndDraw", renderer->EndDraw(), E_FAIL},
        {"GetDC", renderer->GetDC(&dc), E_FAIL},
        {"GetDC without place", renderer->GetDC(nullptr), E_POINTER},
        {"ReleaseDC", renderer->ReleaseDC(), S_OK},
        {"Reset without window", renderer->Reset(false), E_FAIL},
        {"forced Reset without window", renderer->Reset(true), E_FAIL},
        {"DiscardBuffers", renderer->DiscardBuffers(), S_OK},
        {"InitializeDevice", renderer->InitializeDevice(0, nullptr, nullptr), E_NOTIMPL},
        {"TerminateDevice", renderer->TerminateDevice(0), E_NOTIMPL},
        {"GetSurface", renderer->GetSurface(0, 0, 0, nullptr), E_NOTIMPL},
        {"AdviseNotify", renderer->AdviseNotify(nullptr), E_NOTIMPL},
        {"StartPresenting", renderer->StartPresenting(0), E_NOTIMPL},
        {"StopPresenting", renderer->StopPresenting(0), E_NOTIMPL},
        {"PresentImage", renderer->PresentImage(0, nullptr), E_NOTIMPL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.answer, c.expected);
    }
    EXPECT_FALSE(renderer->IsReady());
    EXPECT_EQ(dc, nullptr);
    EXPECT_EQ(paint, nullptr);
    // Nothing was begun: the window's update region is still its own.
    RECT update{};
    EXPECT_NE(::GetUpdateRect(m_window, &update, FALSE), FALSE);
    EXPECT_EQ(renderer->Release(), 0u);
}

TEST_F(Direct3DRenderer, EachThreadHasOneRenderLockThatItsRenderersShare)
{
    const DWORD self = ::GetCurrentThreadId();
    std::recursive_mutex& mine = GetThreadRenderLock(self);
    EXPECT_EQ(&GetThreadRenderLock(self), &mine);
    auto* renderer = new CDirect3DViewRenderer();
    EXPECT_EQ(renderer->GetOwnerThread(), self);
    renderer->Release();

    std::promise<std::pair<DWORD, std::recursive_mutex*>> other;
    std::future<std::pair<DWORD, std::recursive_mutex*>> answer = other.get_future();
    std::thread worker([&other] {
        auto* made = new CDirect3DViewRenderer();
        const DWORD owner = made->GetOwnerThread();
        made->Release();
        other.set_value({owner, &GetThreadRenderLock(::GetCurrentThreadId())});
    });
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    worker.join();
    const auto [owner, lock] = answer.get();
    EXPECT_NE(owner, self);
    EXPECT_NE(lock, &mine);
    // The other thread's lock outlives the thread, and is the one it asked for.
    EXPECT_EQ(&GetThreadRenderLock(owner), lock);
}

// A module of the library's name that lacks the entry point: what the first availability test
// loads, and (never freed) still holds its reference afterwards. `loads` of them are counted by
// freeing the module until the table forgets it.
int LoadsOfTheLibrary()
{
    HMODULE module = ::LoadLibraryW(L"d3d9.dll");
    if (module == nullptr)
        return -1;
    int loads = 0;
    while (::FreeLibrary(module) && ::GetModuleHandleW(L"D3D9.DLL") != nullptr)
        ++loads;
    return loads;
}

TEST_F(Direct3DRenderer, AvailabilityIsAskedOfTheModuleTableOncePerProcess)
{
    // A fresh process, so that no earlier test asked first; the module is registered there only.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::RegisterBuiltInModule(L"D3D9.DLL", {});
            const bool first = IsDirect3DAvailable();
            const bool second = IsDirect3DAvailable();
            views::RegisterViews();
            int kinds = 0;
            {
                const workspacetest::ProfileSettingScope direct3D(L"Direct3D", true);
                viewspainttest::PaintProbeView view;
                if (view.Make(40, 30)) {
                    view.SetRendererKind(4);
                    viewspainttest::Repaint(view);
                    kinds = view.GetRendererKind();
                    view.SetRendererKind(0);
                    viewspainttest::Repaint(view);
                    kinds = kinds * 10 + view.GetRendererKind();
                }
            }
            auto* renderer = new CDirect3DViewRenderer();
            const HRESULT attached = renderer->Attach(m_window);
            renderer->Release();
            const int loads = LoadsOfTheLibrary();
            std::_Exit(!first && !second && kinds == 22 && attached == E_NOTIMPL && loads == 1 ? 0 : 10 + loads);
        },
        testing::ExitedWithCode(0), "");
}

}
