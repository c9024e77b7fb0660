#pragma once
// Types of the record formats that other folders pass around.

class CRLTBuffer;
class CTaggedDataBuffer;
class IniFile;
struct _HTDBELEMENT;
struct _HTDBITEM;
