#pragma once
// CXColorSpectrumCtrl, the colour picker: a hue-saturation spectrum with a luminosity bar beside
// it, a window of its own class. The spectrum shows every hue from left to right and full
// saturation at the top, all at middle luminosity; the bar shows the luminosities of the current
// hue and saturation, with an arrow at the current one. The crosshair and the arrow follow the
// mouse and the keys; the spectrum and the bar each can hold the focus. The parent hears a changed
// colour and a double click. The painted spectrum is kept in a bitmap made at the first paint, from
// which the markers' old places are restored.
#include "platform/base/Types.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/Messages.h"

class CXColorSpectrumCtrl {
public:
    static constexpr const wchar_t* kClassName = L"XColorSpectrumCtrl";
    // To the parent with the colour as wParam: a colour differing from the last one sent.
    static constexpr UINT kColorChangedMessage = WM_USER + 100;
    // To the parent with the colour as wParam: a double click, changed colour or not.
    static constexpr UINT kColorChosenMessage = WM_USER + 101;
    static constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
    // The dialog codes answered: arrows and Tab.
    static constexpr LRESULT kDialogCode = 3;

    CXColorSpectrumCtrl();
    virtual ~CXColorSpectrumCtrl();
    CXColorSpectrumCtrl(const CXColorSpectrumCtrl&) = delete;
    CXColorSpectrumCtrl& operator=(const CXColorSpectrumCtrl&) = delete;

    // Makes the window with `colour` as the current and last-sent colour. False when the parent
    // is no window or the class or the window cannot be made.
    virtual bool Create(HINSTANCE instance, DWORD style, const RECT& rect, HWND parent, UINT id, COLORREF colour);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Takes `colour` as the current and last-sent colour, so that the parent hears nothing.
    void SetRGB(COLORREF colour);
    COLORREF GetRGB() const { return m_color; }

    HWND GetSafeHwnd() const { return m_hWnd; }
    int GetHue() const { return m_hue; }
    int GetSaturation() const { return m_saturation; }
    int GetLuminosity() const { return m_luminosity; }
    POINT GetCrosshair() const { return m_crosshair; }
    int GetArrowOffset() const { return m_arrowOffset; }
    const CRect& GetSpectrumRect() const { return m_spectrumRect; }
    const CRect& GetBarRect() const { return m_barRect; }
    bool HasSpectrumFocus() const { return m_spectrumFocus; }
    bool HasBarFocus() const { return m_barFocus; }

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Whether the spectrum can be drawn and hit at all: a template may give a placeholder so
    // small that the divisions of the geometry have nothing to divide by.
    bool HasArea() const;
    int SpectrumHeight() const;
    int SpectrumColumns() const;
    void ComputeRects();
    void TakeColor(COLORREF colour);
    void PlaceMarkersFromValues();
    void ColorFromValues();
    void NotifyChanged();
    void NotifyChosen();
    bool IsFocusedWindow() const;

    void OnPaint(HDC given);
    void MakeCache(HDC windowDc);
    void DrawMarkers();
    void DrawCrosshair(HDC dc, bool focused);
    void DrawLuminosityColumn(HDC dc);
    void DrawArrow(HDC dc, bool focused);
    void RestoreFromCache(HDC dc, const CRect& area);

    void OnLButtonDown(POINT point);
    void OnMouseMove(WPARAM flags, POINT point);
    void OnDoubleClick(POINT point);
    void OnKeyDown(UINT key);
    void OnSetFocus();
    void OnKillFocus();
    void SetValuesFromSpectrumPoint(POINT point);
    void SetLuminosityFromBarPoint(POINT point);
    void ChangeByKey(int& value, int delta, int limit);

    HWND m_hWnd = nullptr;
    HWND m_parent = nullptr;
    HBITMAP m_cacheBitmap = nullptr;
    HGDIOBJ m_previousBitmap = nullptr;
    HDC m_cacheDc = nullptr;
    CRect m_createRect;
    CRect m_spectrumRect;
    CRect m_barRect;
    POINT m_crosshair{0, 11};
    int m_arrowOffset = 0;
    COLORREF m_lastSent = kNoColor;
    COLORREF m_color = kNoColor;
    BYTE m_hue = 0;
    BYTE m_saturation = 0;
    BYTE m_luminosity = 0;
    bool m_draggingBar = false;
    bool m_draggingSpectrum = false;
    LRESULT m_dialogCode = kDialogCode;
    bool m_spectrumFocus = false;
    bool m_barFocus = false;
};
