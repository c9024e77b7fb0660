#pragma once
// The class-library types other folders pass around.

struct CRuntimeClass;
struct MessageMap;
struct MessageMapEntry;
struct AFX_CMDHANDLERINFO;
class CObject;
class CCmdTarget;
class CCmdUI;
class CWnd;
class CMenu;
class CFrameWnd;
class CWinThread;
class CWinApp;

// Drawing.
class CDC;
class CPaintDC;
class CClientDC;
class CWindowDC;
class CMemDC;
class CGdiObject;
class CPen;
class CBrush;
class CFont;
class CBitmap;
class CRgn;
class CRect;
class CPoint;
class CSize;
class CGlobalData;
