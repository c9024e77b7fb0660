#include "ui/neighbours/Waveforms.h"

#include <atomic>

namespace {

std::atomic<WindowClassQuery> g_waveformView{nullptr};
std::atomic<WindowClassQuery> g_waveformDarkLook{nullptr};

}

void RegisterWaveformViewQuery(WindowClassQuery query)
{
    g_waveformView.store(query);
}

bool IsWaveformView(CWnd* window)
{
    const WindowClassQuery query = g_waveformView.load();
    return query != nullptr && window != nullptr && query(window);
}

void RegisterWaveformDarkLookQuery(WindowClassQuery query)
{
    g_waveformDarkLook.store(query);
}

bool HasWaveformDarkLook(CWnd* view)
{
    const WindowClassQuery query = g_waveformDarkLook.load();
    return query != nullptr && IsWaveformView(view) && query(view);
}
