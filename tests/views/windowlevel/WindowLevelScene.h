#pragma once
// What the window/level and cut-line tests of bitmap views share: a frame whose active view the
// test names, a recorder of the notifications a window/level change sends, and a bitmap view
// over a phantom (the bitmap tests' stand-in) that belongs to such a frame.
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "tests/views/bitmap/BitmapViewStandIn.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace windowleveltest {

// A frame without window whose active view is the one the test gives.
class ActiveViewFrame : public CGenericFrameWnd {
public:
    ActiveViewFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    CBaseView* GetActiveView() override { return active; }

    CBaseView* active = nullptr;
};

// The codes 24, 36, 37 and 47 with their two values, in the order they came.
class WindowLevelNotifications final : public CNotificationTarget {
public:
    struct Received {
        std::uint32_t code = 0;
        UINT_PTR first = 0;
        UINT_PTR second = 0;
    };

    WindowLevelNotifications() { NotificationManagerHolder::Get().Register(*this); }
    ~WindowLevelNotifications() override { NotificationManagerHolder::Get().Unregister(*this); }
    WindowLevelNotifications(const WindowLevelNotifications&) = delete;
    WindowLevelNotifications& operator=(const WindowLevelNotifications&) = delete;

    const NotificationMap& GetNotificationMap() const override
    {
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&WindowLevelNotifications::OnViewWindowLevel>(NotificationCode::ViewWindowLevelChanged),
            NotificationEntry<&WindowLevelNotifications::OnPreset>(NotificationCode::WindowLevelPresetChanged),
            NotificationEntry<&WindowLevelNotifications::OnFusionPreset>(NotificationCode::FusionPresetChanged),
            NotificationEntry<&WindowLevelNotifications::OnGeometry>(NotificationCode::ViewGeometryChanged),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }

    std::vector<std::uint32_t> Codes() const
    {
        std::vector<std::uint32_t> codes;
        for (const Received& entry : received)
            codes.push_back(entry.code);
        return codes;
    }

    std::vector<Received> received;

private:
    INT_PTR Record(std::uint32_t code, UINT_PTR first, UINT_PTR second)
    {
        received.push_back({code, first, second});
        return 1;
    }
    INT_PTR OnViewWindowLevel(UINT_PTR first, UINT_PTR second) { return Record(24, first, second); }
    INT_PTR OnPreset(UINT_PTR first, UINT_PTR second) { return Record(36, first, second); }
    INT_PTR OnFusionPreset(UINT_PTR first, UINT_PTR second) { return Record(37, first, second); }
    INT_PTR OnGeometry(UINT_PTR first, UINT_PTR second) { return Record(47, first, second); }
};

// The bitmap stand-in, which the test can place in a frame and whose record and saved
// window/level it can read.
class WindowLevelView : public bitmapviewtest::BitmapViewStandIn {
public:
    void UseFrame(CGenericFrameWnd* frame) { m_frame = frame; }
    ImageData::DataProperties& Properties() { return m_dataProperties; }
    const WindowLevelPreset& SavedWindowLevel() const { return m_windowLevelAtButtonDown; }
    void OnWindowLevelRectangle(const RECT& rect) override { rectangles.push_back(rect); }

    std::vector<RECT> rectangles;
};

// A 64 x 64 phantom of value 100 in a 200 x 200 top-level window of the headless screen, in a
// frame whose active view the test sets; the graph is built only when a test asks for it.
class WindowLevelScene : public bitmapviewtest::BitmapViewScene {
protected:
    void SetUp() override
    {
        bitmapviewtest::BitmapViewScene::SetUp();
        phantom = utility::intrusive_ptr<ImageDataTests::PhantomFrameSource>(
            new ImageDataTests::PhantomFrameSource(64, 64, 8));
        phantom->AddUniformFrame(100);
        auto made = std::make_unique<WindowLevelView>();
        wlView = made.get();
        wlView->SetSource(phantom);
        ASSERT_TRUE(wlView->CreateEx(0, nullptr, L"window/level view", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                                     nullptr));
        wlView->UseFrame(&frame);
        view = std::move(made);
    }
    void TearDown() override
    {
        wlView->UseFrame(nullptr);
        bitmapviewtest::BitmapViewScene::TearDown();
    }

    // Paints what is pending now, as the message loop would.
    void PaintPending() { wlView->UpdateWindow(); }

    // The grey the view shows for the phantom: the graph's first output pixel through the palette
    // it is drawn with; -1 when there is none.
    static int OutputGrey(ImageData::Graph& graph)
    {
        const ImageData::FrameData output = graph.GetOutputFrame();
        const BITMAPINFO256* info = graph.GetDisplayBitmapInfo(true);
        EXPECT_TRUE(output.IsValid());
        EXPECT_NE(info, nullptr);
        if (!output.IsValid() || info == nullptr)
            return -1;
        return info->bmiColors[*static_cast<const std::uint8_t*>(output.pixels)].rgbRed;
    }

    ActiveViewFrame frame;
    WindowLevelView* wlView = nullptr; // `view` owns it
};

}
