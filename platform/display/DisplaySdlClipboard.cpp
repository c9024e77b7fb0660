// The desktop's clipboard on the SDL2 host: text only, which is all SDL's clipboard carries.
#include "platform/base/Utf8.h"
#include "platform/display/DisplaySdlThread.h"
#include "platform/window/ClipboardFunctions.h"

#include <SDL.h>

#include <chrono>
#include <memory>

namespace platform {
namespace sdlhost {
namespace {

using namespace std::chrono_literals;

// How long an opener of the clipboard waits for the desktop's text. A program answers within a
// few milliseconds; one that does not answer makes SDL wait about a second, and the opener goes
// on with the clipboard as it is (the text, when it comes, still replaces it).
constexpr auto kDesktopTextPatience = 250ms;
// How long the clipboard manager may take to fetch the text at the end.
constexpr auto kClipboardManagerPatience = 2000ms;

class SdlClipboardBridge final : public ClipboardBridge {
public:
    explicit SdlClipboardBridge(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

    void Publish(const std::wstring& text) override
    {
        const std::string utf8 = WideToUtf8(text);
        std::lock_guard guard(m_shared->lock);
        m_shared->clipboardText = utf8;
        m_shared->clipboardToSet = utf8;
        m_shared->WakeLocked();
    }

    std::optional<std::wstring> Poll() override
    {
        struct Answer {
            bool done = false;
            bool abandoned = false;
            std::optional<std::wstring> text;
        };
        auto answer = std::make_shared<Answer>();
        Shared& shared = *m_shared;
        std::unique_lock guard(shared.lock);
        shared.changed.wait(guard, [&] { return shared.run != Shared::Run::Starting; });
        // One read at a time: while a program that holds the selection keeps the display thread
        // waiting, further opens go on without asking again.
        if (shared.run != Shared::Run::Running || shared.clipboardReadPending)
            return std::nullopt;
        shared.clipboardReadPending = true;
        shared.calls.push_back(Shared::Call{
            [keep = m_shared, answer] {
                std::optional<std::wstring> text = ReadChangedDesktopText(*keep);
                {
                    std::lock_guard answered(keep->lock);
                    keep->clipboardReadPending = false;
                    if (!answer->abandoned) {
                        answer->text = std::move(text);
                        answer->done = true;
                        return;
                    }
                }
                if (text)
                    ReceiveDesktopClipboardText(*text);
            },
            std::make_shared<bool>(false)});
        shared.WakeLocked();
        if (!shared.changed.wait_for(guard, kDesktopTextPatience,
                                     [&] { return answer->done || shared.run != Shared::Run::Running; })) {
            answer->abandoned = true;
            return std::nullopt;
        }
        return answer->text;
    }

private:
    std::shared_ptr<Shared> m_shared;
};

}

std::optional<std::wstring> ReadChangedDesktopText(Shared& shared)
{
    // SDL answers an empty text when the desktop's clipboard holds no text.
    char* raw = SDL_GetClipboardText();
    std::string text = raw != nullptr ? raw : "";
    SDL_free(raw);
    std::lock_guard guard(shared.lock);
    if (text == shared.clipboardText)
        return std::nullopt;
    shared.clipboardText = text;
    return Utf8ToWide(text);
}

void DisplayThread::SetDesktopClipboard(const std::string& text)
{
    if (SDL_SetClipboardText(text.c_str()) == 0) {
        // SDL's claim of the clipboard is sent with its next read of events; the server is asked
        // who owns it after that.
        SDL_PumpEvents();
        m_clipboardOwner = m_shared->server != nullptr ? m_shared->server->ClipboardOwner() : 0;
        return;
    }
    m_clipboardOwner = 0;
    std::lock_guard guard(m_shared->lock);
    m_shared->errors.push_back(std::string("SDL could not set the desktop's clipboard: ") + SDL_GetError());
}

bool DisplayThread::OwnsDesktopClipboard() const
{
    return m_clipboardOwner != 0 && m_shared->server != nullptr && m_shared->server->ClipboardOwner() == m_clipboardOwner;
}

void DisplayThread::HandClipboardToManager()
{
    if (!OwnsDesktopClipboard())
        return;
    // SDL answers the manager's requests for the text while its events are read.
    m_shared->server->HandClipboardToManager(
        [] {
            SDL_PumpEvents();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            SDL_Delay(5);
        },
        kClipboardManagerPatience);
}

void DisplayThread::DesktopClipboardChanged()
{
    if (std::optional<std::wstring> text = ReadChangedDesktopText(*m_shared))
        ReceiveDesktopClipboardText(*text);
}

}

void DisplaySdl::ConnectClipboard()
{
    InstallClipboardBridge(std::make_shared<sdlhost::SdlClipboardBridge>(m_shared));
}

}
