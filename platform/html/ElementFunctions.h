/*
 * Declares functions by which a program works on document elements through opaque handles: holding
 * and releasing them, walking and searching the tree, reading and writing markup, and calling
 * script. The UINT functions hand their findings back through an out pointer, a callback or a
 * receiver called with the caller's own parameter, so the return value stays free for a status.
 */
#pragma once
// The element, event and script-call entries of the function table (SciterFunctions.h has
// their contracts).
#include "platform/html/SciterFunctions.h"

namespace platform::html {

UINT UseElement(ElementHandle element);
UINT UnuseElement(ElementHandle element);
UINT GetRootElement(HWND window, ElementHandle* root);
UINT SelectElements(ElementHandle element, LPCSTR selector, SciterElementCallback callback, LPVOID parameter);
UINT GetParentElement(ElementHandle element, ElementHandle* parent);
UINT GetElementLocation(ElementHandle element, RECT* location, UINT areas);
UINT GetAttributeByName(ElementHandle element, LPCSTR name, WideTextReceiver receiver, LPVOID parameter);
UINT GetElementHtml(ElementHandle element, BOOL outer, ByteReceiver receiver, LPVOID parameter);
UINT SetElementHtml(ElementHandle element, const BYTE* html, UINT length, UINT where);
UINT SetElementText(ElementHandle element, LPCWSTR text, UINT length);
UINT HidePopup(ElementHandle element);
UINT AttachEventHandler(ElementHandle element, ElementEventProc procedure, LPVOID tag);
// Unlike the entries above, the two script calls answer BOOL, and the script's value comes back
// through `result`.
BOOL CallScriptingMethod(ElementHandle element, LPCSTR name, const SciterValue* arguments, UINT count,
                         SciterValue* result);
BOOL CallScriptingFunction(ElementHandle element, LPCSTR name, const SciterValue* arguments, UINT count,
                           SciterValue* result);

}
