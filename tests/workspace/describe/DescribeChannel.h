#pragma once
// What the description tests share: an automation channel with a client connected to it, whose
// accessibility queries a client thread makes while the test thread (the windows' own) serves
// them; and views for the panes' cells that carry an accessible element of their own.
#include "app/automation/AutomationChannel.h"
#include "app/automation/CAccessibleChild.h"
#include "platform/access/AutomationClient.h"
#include "platform/access/AutomationJson.h"
#include "platform/access/AutomationServer.h"
#include "platform/access/Variant.h"
#include "tests/MessageQueue.h"
#include "tests/workspace/WindowCellViews.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace describetest {

// Connects on creation, stops on destruction.
class DescribeChannel {
public:
    DescribeChannel()
    {
        m_server = std::make_unique<platform::AutomationServer>(automation::ProgramChannelOptions());
        std::string error;
        started = m_server->Start(error) && m_client.Connect(::getpid(), error);
        EXPECT_TRUE(started) << error;
    }
    ~DescribeChannel()
    {
        m_client.Disconnect();
        m_server->Stop();
    }
    DescribeChannel(const DescribeChannel&) = delete;
    DescribeChannel& operator=(const DescribeChannel&) = delete;

    // One query of the window's client object about `child`; the reply as the channel gives it.
    Json::Value Ask(HWND window, const std::string& method, int child = CHILDID_SELF)
    {
        Json::Value args(Json::objectValue);
        if (method != "get_accChildCount" && method != "get_accParent")
            args["child"] = child;
        Json::Value reply;
        platform::AutomationCallStatus status = platform::AutomationCallStatus::NotConnected;
        const DWORD self = GetCurrentThreadId();
        constexpr UINT kDescribeAnswered = WM_APP + 74;
        std::thread asking([&] {
            status = m_client.Accessible(reinterpret_cast<UINT_PTR>(window), OBJID_CLIENT, method, args, reply);
            PostThreadMessageW(self, kDescribeAnswered, 0, 0);
        });
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0 &&
               !(message.hwnd == nullptr && message.message == kDescribeAnswered))
            DispatchMessageW(&message);
        asking.join();
        qvtest::DrainQueue();
        EXPECT_EQ(status, platform::AutomationCallStatus::Ok);
        EXPECT_TRUE(reply["ok"].asBool()) << platform::WriteJson(reply);
        return reply;
    }
    // The description text of the window (or of its child).
    std::string Description(HWND window, int child = CHILDID_SELF)
    {
        const Json::Value reply = Ask(window, "get_accDescription", child);
        EXPECT_EQ(reply["hr"].asInt(), S_OK);
        return reply["text"].asString();
    }

    bool started = false;

private:
    std::unique_ptr<platform::AutomationServer> m_server;
    platform::AutomationClient m_client;
};

// The handle as the descriptions write it.
inline std::string HandleText(HWND window)
{
    return std::to_string(reinterpret_cast<std::intptr_t>(window));
}

// The answer to one request that must be refused.
struct RefusedRequest {
    std::string what;
    HRESULT result;
};

// The description and state requests every described window refuses: without their pointer, by
// a string variant, for a negative child and for child `beyond`. `description` stays null.
template <class Window>
std::vector<RefusedRequest> AskRefusedRequests(Window& window, LONG beyond, BSTR& description)
{
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = nullptr;
    VARIANT state;
    VariantInit(&state);
    return {
        {"a description without its pointer", window.get_accDescription(platform::VariantOfLong(0), nullptr)},
        {"a child's description without its pointer", window.get_accDescription(platform::VariantOfLong(1), nullptr)},
        {"a description by a string variant", window.get_accDescription(text, &description)},
        {"a description past the children", window.get_accDescription(platform::VariantOfLong(beyond), &description)},
        {"a description of a negative child", window.get_accDescription(platform::VariantOfLong(-1), &description)},
        {"a state without its pointer", window.get_accState(platform::VariantOfLong(0), nullptr)},
        {"a state by a string variant", window.get_accState(text, &state)},
        {"a state past the children", window.get_accState(platform::VariantOfLong(beyond), &state)},
    };
}

// An element that describes a view by a text of its own.
class DescribedViewElement : public CAccessibleChild {
public:
    explicit DescribedViewElement(std::wstring text) : m_text(std::move(text)) {}
    HRESULT get_accName(BSTR* name) override { return automation::WriteText(name, L"View"); }
    HRESULT get_accDescription(BSTR* description) override { return automation::WriteText(description, m_text); }
    HRESULT get_accRole(VARIANT* role) override { return automation::WriteNumber(role, ROLE_SYSTEM_CLIENT); }
    HRESULT get_accState(VARIANT* state) override { return automation::WriteNumber(state, 0); }
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height) override
    {
        return automation::WriteLocation(left, top, width, height, RECT{});
    }

private:
    std::wstring m_text;
};

// A recording view whose accessible element describes it as "view <number>".
class DescribedCellView : public workspacetest::WindowCellView {
public:
    DescribedCellView(workspacetest::CellViewJournal& journal, std::int32_t kind)
        : WindowCellView(journal, kind), m_element(L"view " + std::to_wstring(number))
    {
    }
    CAccessibleChild* GetViewAccessibleChild() override { return &m_element; }

private:
    DescribedViewElement m_element;
};

// Services that make described views for the cells.
class DescribedViewServices : public workspacetest::CellViewServices {
public:
    explicit DescribedViewServices(workspacetest::CellViewJournal& journal)
        : CellViewServices(journal), m_journal(journal)
    {
    }
    ISegmentView* CreateImageViewInPane(ISegmentPane& pane, const ImageData::ViewSettings*) override
    {
        auto* multiple = dynamic_cast<CMultipleViewPane*>(&pane);
        if (multiple == nullptr)
            return nullptr;
        return workspacetest::WindowCellView::MakeViewIn(new DescribedCellView(m_journal, 0xB), *multiple, m_journal);
    }

private:
    workspacetest::CellViewJournal& m_journal;
};

}
