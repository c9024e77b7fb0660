#pragma once
// What every accessible window made of ribbon elements (the status bar, the view context menu's
// toolbar) answers alike about its elements. The elements are no objects of their own: children
// are numbered from 1 over the elements the window shows, each button of a group on its own.
#include "platform/access/Accessible.h"

#include <string>
#include <vector>

class CMFCRibbonBaseElement;

namespace automation {

// Appends `element` to the children, or, for a group of buttons, each of its buttons.
void AppendRibbonChildren(CMFCRibbonBaseElement* element, std::vector<CMFCRibbonBaseElement*>& children);
// Which child `child` names: true with null for the window itself, true with the element for
// children 1 to N; false for a child that is not VT_I4, outside 0 to N, or a missing element.
bool RibbonChildOf(const VARIANT& child, const std::vector<CMFCRibbonBaseElement*>& children,
                   CMFCRibbonBaseElement*& element);
// An element whose command is 0 or -1 has neither name nor description.
bool HasNoRibbonCommand(const CMFCRibbonBaseElement& element);
// A button a user presses: no label and no edit field.
bool IsPressableRibbonButton(const CMFCRibbonBaseElement& element);
// Separator, combo box, element of a menu-mode panel, pressed button, else static text.
LONG RibbonElementRole(const CMFCRibbonBaseElement& element, bool separator, bool pressable);
// The edit window of an edit element holds the input focus.
bool HasRibbonInputFocus(const CMFCRibbonBaseElement& element);
// An edit field's text is what it holds now; a combo box names its choice by its own text.
std::wstring RibbonElementText(const CMFCRibbonBaseElement& element);
// {"description":…,"text":…,"tooltip":…} and a line feed.
std::wstring DescribeRibbonElement(const CMFCRibbonBaseElement& element);
// The symbolic name of the element's command, else its number.
std::wstring RibbonCommandName(const CMFCRibbonBaseElement& element);
}
