#pragma once
// The view modes: the mouse tool every view of a frame applies under the left button. Each tool
// has an even code; the odd code above it is the same tool while one of its mouse operations is
// under way on a view (its names carry ACTIVE). A view keeps no mode of its own: it reads and
// changes its frame's, so a tool switched anywhere is switched for every view of the frame.

namespace frames {

inline constexpr int VM_UNKNOWN = 0;
inline constexpr int VM_POINT_SELECTION = 2;
inline constexpr int VM_ACTIVE_POINT_SELECTION = 3;
inline constexpr int VM_MOVE = 4;
inline constexpr int VM_ACTIVE_MOVE = 5;
inline constexpr int VM_ROTATE = 6;
inline constexpr int VM_ACTIVE_ROTATE = 7;
inline constexpr int VM_ZOOM = 8;
inline constexpr int VM_ACTIVE_ZOOM = 9;
inline constexpr int VM_ZOOM_RECT = 10;
inline constexpr int VM_ACTIVE_ZOOM_RECT = 11;
inline constexpr int VM_GRAY = 12;
inline constexpr int VM_ACTIVE_GRAY = 13;
inline constexpr int VM_GRAY_RECT = 14;
inline constexpr int VM_ACTIVE_GRAY_RECT = 15;
inline constexpr int VM_SECT_PLANE_MOVE = 16;
inline constexpr int VM_ACTIVE_SECT_PLANE_MOVE = 17;
inline constexpr int VM_MANUAL_REGISTRATION_COMBINE = 18;
inline constexpr int VM_ACTIVE_MANUAL_REGISTRATION_COMBINE = 19;
inline constexpr int VM_MEASURE = 20;
inline constexpr int VM_ACTIVE_MEASURE = 21;
inline constexpr int VM_ROI_FREEHAND = 22;
inline constexpr int VM_ACTIVE_ROI_FREEHAND = 23;
inline constexpr int VM_ROI_POLYGON = 24;
inline constexpr int VM_ACTIVE_ROI_POLYGON = 25;
inline constexpr int VM_ROI_GROWING = 26;
inline constexpr int VM_ACTIVE_ROI_GROWING = 27;
inline constexpr int VM_ROI_SNAKE = 28;
inline constexpr int VM_ACTIVE_ROI_SNAKE = 29;
inline constexpr int VM_PROBE = 30;
inline constexpr int VM_ACTIVE_PROBE = 31;
inline constexpr int VM_SECTION_LINE = 32;
inline constexpr int VM_ACTIVE_SECTION_LINE = 33;
inline constexpr int VM_SHUTTER_RECTANGLE = 34;
inline constexpr int VM_ACTIVE_SHUTTER_RECTANGLE = 35;
inline constexpr int VM_SHUTTER_ELLIPSE = 36;
inline constexpr int VM_ACTIVE_SHUTTER_ELLIPSE = 37;
inline constexpr int VM_MASK_FREEHAND_ADD = 38;
inline constexpr int VM_ACTIVE_MASK_FREEHAND_ADD = 39;
inline constexpr int VM_MASK_FREEHAND_SUB = 40;
inline constexpr int VM_ACTIVE_MASK_FREEHAND_SUB = 41;
inline constexpr int VM_MASK_POLYGON_ADD = 42;
inline constexpr int VM_ACTIVE_MASK_POLYGON_ADD = 43;
inline constexpr int VM_MASK_POLYGON_SUB = 44;
inline constexpr int VM_ACTIVE_MASK_POLYGON_SUB = 45;
inline constexpr int VM_MASK_RECTANGLE_ADD = 46;
inline constexpr int VM_ACTIVE_MASK_RECTANGLE_ADD = 47;
inline constexpr int VM_MASK_RECTANGLE_SUB = 48;
inline constexpr int VM_ACTIVE_MASK_RECTANGLE_SUB = 49;
inline constexpr int VM_HP_2V = 50;
inline constexpr int VM_ACTIVE_HP_2V = 51;
inline constexpr int VM_HP_2H = 52;
inline constexpr int VM_ACTIVE_HP_2H = 53;
inline constexpr int VM_HP_2x2 = 54;
inline constexpr int VM_ACTIVE_HP_2x2 = 55;
inline constexpr int VM_HP_3V = 56;
inline constexpr int VM_ACTIVE_HP_3V = 57;
inline constexpr int VM_HP_3H = 58;
inline constexpr int VM_ACTIVE_HP_3H = 59;
inline constexpr int VM_HP_3x3 = 60;
inline constexpr int VM_ACTIVE_HP_3x3 = 61;
inline constexpr int VM_HP_DEL = 62;
inline constexpr int VM_ACTIVE_HP_DEL = 63;
inline constexpr int VM_IDENTIFY_SEQUENCE = 64;
inline constexpr int VM_LINK_SEQUENCE = 66;
inline constexpr int VM_REMOVE_SEQUENCE = 68;
inline constexpr int VM_SPLIT_SEQUENCE = 70;
inline constexpr int VM_CREATE_AUTO_SYNC = 72;
inline constexpr int VM_CREATE_MANUAL_SYNC = 74;
inline constexpr int VM_DELETE_SYNC = 76;
inline constexpr int VM_MAGNIFY = 78;
inline constexpr int VM_ACTIVE_MAGNIFY = 79;
inline constexpr int VM_STACK = 80;
inline constexpr int VM_ACTIVE_STACK = 81;
inline constexpr int VM_MOVE_CROPPING_CUBE = 82;
inline constexpr int VM_ACTIVE_MOVE_CROPPING_CUBE = 83;
inline constexpr int VM_MOVE_3D_MPR = 84;
inline constexpr int VM_ACTIVE_MOVE_3D_MPR = 85;
inline constexpr int VM_BUTTON = 86;
inline constexpr int VM_ACTIVE_BUTTON = 87;
inline constexpr int VM_3D_VOLUME_MOVE = 88;
inline constexpr int VM_ACTIVE_3D_VOLUME_MOVE = 89;
inline constexpr int VM_3D_VOLUME_ZOOM = 90;
inline constexpr int VM_ACTIVE_3D_VOLUME_ZOOM = 91;
inline constexpr int VM_3D_CROPPING_ROTATE = 92;
inline constexpr int VM_ACTIVE_3D_CROPPING_ROTATE = 93;
inline constexpr int VM_3D_LUT_WINDOW_LEVEL = 94;
inline constexpr int VM_ACTIVE_3D_LUT_WINDOW_LEVEL = 95;
inline constexpr int VM_ROI_CONSTRAIN = 96;
inline constexpr int VM_ACTIVE_ROI_CONSTRAIN = 97;
inline constexpr int VM_ROI_MANIPULATE = 98;
inline constexpr int VM_ACTIVE_ROI_MANIPULATE = 99;
inline constexpr int VM_ROI_BOLUS_POINTS = 100;
inline constexpr int VM_ROI_BRUSH = 102;
inline constexpr int VM_ACTIVE_ROI_BRUSH = 103;
inline constexpr int VM_SHUTTER_HI = 104;
inline constexpr int VM_ACTIVE_SHUTTER_HI = 105;
inline constexpr int VM_QUANTITATIV_FREEHAND = 106;
inline constexpr int VM_ACTIVE_QUANTITATIV_FREEHAND = 107;
inline constexpr int VM_QUANTITATIV_RECTANGLE = 108;
inline constexpr int VM_ACTIVE_QUANTITATIV_RECTANGLE = 109;
inline constexpr int VM_QUANTITATIV_ELLIPSE = 110;
inline constexpr int VM_ACTIVE_QUANTITATIV_ELLIPSE = 111;
inline constexpr int VM_QUANTITATIV_MANIPULATE = 112;
inline constexpr int VM_ACTIVE_QUANTITATIV_MANIPULATE = 113;
inline constexpr int VM_CPR_ADD_POINT = 114;
inline constexpr int VM_ACTIVE_CPR_ADD_POINT = 115;
inline constexpr int VM_CPR_EDIT_POINT = 116;
inline constexpr int VM_ACTIVE_CPR_EDIT_POINT = 117;
inline constexpr int VM_TRANSVERSAL_LINE = 118;
inline constexpr int VM_ACTIVE_TRANSVERSAL_LINE = 119;
// A name-table entry standing for every mode; no frame holds it.
inline constexpr int VM_ALL_MODES = 0xFFFFFF;

// Whether `mode` is `base` or, with `withVariant`, `base` with its lowest bit set (its active
// code for an even base).
constexpr bool IsViewMode(int mode, int base, bool withVariant)
{
    return mode == base || (withVariant && mode == (base | 1));
}

// The name of a code, or null for a code without one.
const char* ViewModeName(int mode);

// The mode whose tool is in effect: the last mode while a view runs an action of its own that is
// no tool (VM_BUTTON, VM_ACTIVE_BUTTON), else the mode itself.
constexpr int EffectiveViewMode(int mode, int lastMode)
{
    return mode == VM_BUTTON || mode == VM_ACTIVE_BUTTON ? lastMode : mode;
}

}
