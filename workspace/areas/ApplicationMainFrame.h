#pragma once
// The application's main window as the main frame, for workspace code that reaches the frame
// from outside its window tree.

class CMainFrame;

// The main frame, or null without an application or while another window is the main one.
CMainFrame* FindApplicationMainFrame();
