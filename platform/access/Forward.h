#pragma once
// The accessible-object interfaces that windows and the automation channel pass by pointer.

struct IUnknown;
struct IDispatch;
struct IAccessible;
