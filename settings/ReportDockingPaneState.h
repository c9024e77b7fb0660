#pragma once
// Where the report pane of the main frame and of the mammography frame was docked or floating,
// kept in "Settings\ReportDockingPanes\Main" and "...\Mammo". The mammography frame's pane always
// floats. Each record is read once until ResetCache.
namespace Settings {

struct ReportDockingPaneState {
    bool IsDocked = false;   // stored as exactly 1; any other value floats
    int DockingPosition = 1; // 0 or 1
    int FloatingTop = 0;
    int FloatingLeft = 0;
    int FloatingWidth = 640;
    int FloatingHeight = 480;
    int DockingHeight = 300;
    bool Loaded = false;
};

enum class ReportFrame { Main, Mammography };

// A docked main pane reads only its docking values; the floating values keep their defaults.
ReportDockingPaneState GetReportDockingPaneState(ReportFrame frame);
void SetReportDockingPaneState(const ReportDockingPaneState& state, ReportFrame frame);

}
