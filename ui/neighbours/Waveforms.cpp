#include "ui/neighbours/Waveforms.h"

namespace {

RegisteredWindowClassQuery g_waveformView;
RegisteredWindowClassQuery g_waveformDarkLook;

}

void RegisterWaveformViewQuery(WindowClassQuery query)
{
    g_waveformView.Register(query);
}

bool IsWaveformView(CWnd* window)
{
    return g_waveformView.Ask(window);
}

void RegisterWaveformDarkLookQuery(WindowClassQuery query)
{
    g_waveformDarkLook.Register(query);
}

bool HasWaveformDarkLook(CWnd* view)
{
    return IsWaveformView(view) && g_waveformDarkLook.Ask(view);
}
