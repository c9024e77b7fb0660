/*
 * Takes the starting zoom and size from the user's settings and releases the graphs in a fixed
 * order, subtraction graph before main.
 */
#include "frames/viewing/CMagnifierInfo.h"

#include "frames/viewing/MagnifierSizing.h"
#include "imagedata/Graph.h"
#include "settings/ViewToolSettings.h"

CMagnifierInfo::CMagnifierInfo()
    : m_zoom(frames::magnifier::StartingZoom(Settings::GetMagnifierZoom())), m_size(Settings::GetMagnifierSize())
{
}

CMagnifierInfo::~CMagnifierInfo()
{
    ReleaseGraphs();
}

void CMagnifierInfo::ReleaseGraphs()
{
    m_subtractionGraph = nullptr;
    m_mainGraph = nullptr;
}
