#pragma once
// The print module's types other folders pass around.

struct DEVMODEW;
struct PRINTER_INFO_2W;
