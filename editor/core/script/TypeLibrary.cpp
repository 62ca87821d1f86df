#include "script/TypeLibrary.h"

namespace script {

namespace {

const cp_enum_value kMessageBoxTypes[] = {
    {"MB_OK", 0},
    {"MB_OKCANCEL", 1},
    {"MB_ABORTRETRYIGNORE", 2},
    {"MB_YESNOCANCEL", 3},
    {"MB_YESNO", 4},
    {"MB_RETRYCANCEL", 5},
    {"MB_CANCELTRYCONTINUE", 6},
    {"MB_ICONERROR", 16},
    {"MB_ICONQUESTION", 32},
    {"MB_ICONWARNING", 48},
    {"MB_ICONINFORMATION", 64},
    {"MB_DEFBUTTON1", 0},
    {"MB_DEFBUTTON2", 256},
    {"MB_DEFBUTTON3", 512},
};

const cp_enum_value kMessageBoxResults[] = {
    {"IDOK", 1},     {"IDCANCEL", 2},    {"IDABORT", 3},     {"IDRETRY", 4},
    {"IDIGNORE", 5}, {"IDYES", 6},       {"IDNO", 7},        {"IDCLOSE", 8},
    {"IDHELP", 9},   {"IDTRYAGAIN", 10}, {"IDCONTINUE", 11},
};

const cp_param_desc kSetTimeoutParams[] = {{"nMilliSeconds", CP_VT_I4, nullptr}};
const cp_param_desc kClearTimeoutParams[] = {{"nTimerID", CP_VT_I4, nullptr}};
const cp_param_desc kMoveCaretParams[] = {{"nCaretX", CP_VT_I2, nullptr},
                                          {"nCaretY", CP_VT_I2, nullptr}};
const cp_param_desc kMessageBoxParams[] = {{"Text", CP_VT_STRING, nullptr},
                                           {"Caption", CP_VT_STRING, nullptr},
                                           {"nType", CP_VT_I4, "MessageBoxTypeEnum"}};
const cp_param_desc kOnTimeoutParams[] = {{"nTimerID", CP_VT_I4, nullptr}};
const cp_param_desc kInitParams[] = {{"objApp", CP_VT_OBJECT, nullptr}};

const cp_member_desc kWindowMembers[] = {
    {dispid::CaretX, "CaretX", CP_MEMBER_PROPERTY_RW, CP_VT_I2, nullptr, nullptr, 0, nullptr},
    {dispid::CaretY, "CaretY", CP_MEMBER_PROPERTY_RW, CP_VT_I4, nullptr, nullptr, 0, nullptr},
    {dispid::SetTimeout, "SetTimeout", CP_MEMBER_METHOD, CP_VT_I4, nullptr, nullptr, 1,
     kSetTimeoutParams},
    {dispid::ClearTimeout, "ClearTimeout", CP_MEMBER_METHOD, CP_VT_EMPTY, nullptr, nullptr, 1,
     kClearTimeoutParams},
    {dispid::MoveCaret, "MoveCaret", CP_MEMBER_METHOD, CP_VT_BOOL, nullptr, nullptr, 2,
     kMoveCaretParams},
    {dispid::MessageBox, "MessageBox", CP_MEMBER_METHOD, CP_VT_I4, nullptr, "MessageBoxResultEnum",
     3, kMessageBoxParams},
    // The code page of the document's bytes (936, 437 or 950), for plug-ins
    // that hand the editor text to paste.
    {dispid::CodePage, "CodePage", CP_MEMBER_PROPERTY_RO, CP_VT_I4, nullptr, nullptr, 0, nullptr},
};

const cp_member_desc kApplicationMembers[] = {
    {dispid::Version, "Version", CP_MEMBER_PROPERTY_RO, CP_VT_STRING, nullptr, nullptr, 0, nullptr},
    {dispid::Window, "Window", CP_MEMBER_PROPERTY_RO, CP_VT_OBJECT, "IWindow", nullptr, 0, nullptr},
    {dispid::Path, "Path", CP_MEMBER_PROPERTY_RO, CP_VT_STRING, nullptr, nullptr, 0, nullptr},
};

const cp_member_desc kApplicationEvents[] = {
    {dispid::AppOnEventTest, "OnEventTest", CP_MEMBER_METHOD, CP_VT_EMPTY, nullptr, nullptr, 0,
     nullptr},
    {dispid::OnQuit, "OnQuit", CP_MEMBER_METHOD, CP_VT_EMPTY, nullptr, nullptr, 0, nullptr},
};

const cp_member_desc kWindowEvents[] = {
    {dispid::OnTimeout, "OnTimeout", CP_MEMBER_METHOD, CP_VT_EMPTY, nullptr, nullptr, 1,
     kOnTimeoutParams},
    {dispid::WindowOnEventTest, "OnEventTest", CP_MEMBER_METHOD, CP_VT_EMPTY, nullptr, nullptr, 0,
     nullptr},
};

// The plug-in interface's members carry the ids a dual interface's slots get.
const cp_member_desc kPluginMembers[] = {
    {0x60020000, "Name", CP_MEMBER_PROPERTY_RO, CP_VT_STRING, nullptr, nullptr, 0, nullptr},
    {0x60020001, "Description", CP_MEMBER_PROPERTY_RO, CP_VT_STRING, nullptr, nullptr, 0, nullptr},
    {0x60020002, "MenuName", CP_MEMBER_PROPERTY_RO, CP_VT_STRING, nullptr, nullptr, 0, nullptr},
    {0x60020003, "MenuIcon", CP_MEMBER_PROPERTY_RO, CP_VT_OBJECT, "IPictureDisp", nullptr, 0,
     nullptr},
    {0x60020004, "MenuDescription", CP_MEMBER_PROPERTY_RO, CP_VT_STRING, nullptr, nullptr, 0,
     nullptr},
    {0x60020005, "Init", CP_MEMBER_METHOD, CP_VT_BOOL, nullptr, nullptr, 1, kInitParams},
    {0x60020006, "ShowAbout", CP_MEMBER_METHOD, CP_VT_EMPTY, nullptr, nullptr, 0, nullptr},
    {0x60020007, "OnMenu", CP_MEMBER_METHOD, CP_VT_EMPTY, nullptr, nullptr, 0, nullptr},
};

template <typename T, unsigned N> constexpr uint32_t Count(const T (&)[N]) {
    return N;
}

// Classes point at their interfaces by position in this table.
const cp_type_desc kTypes[9] = {
    {"MessageBoxTypeEnum", CP_TKIND_ENUM, "{CE000001-0000-0000-0000-000000000001}",
     Count(kMessageBoxTypes), nullptr, kMessageBoxTypes, nullptr, nullptr},
    {"MessageBoxResultEnum", CP_TKIND_ENUM, "{CE000001-0000-0000-0000-000000000002}",
     Count(kMessageBoxResults), nullptr, kMessageBoxResults, nullptr, nullptr},
    {kIWindow, CP_TKIND_DISPATCH, "{CE00000D-0000-0000-0000-000000000002}", Count(kWindowMembers),
     kWindowMembers, nullptr, nullptr, nullptr},
    {kIApplication, CP_TKIND_DISPATCH, "{CE00000D-0000-0000-0000-000000000001}",
     Count(kApplicationMembers), kApplicationMembers, nullptr, nullptr, nullptr},
    {kIApplicationEvents, CP_TKIND_DISPATCH, "{CE00000E-0000-0000-0000-000000000001}",
     Count(kApplicationEvents), kApplicationEvents, nullptr, nullptr, nullptr},
    {kIWindowEvents, CP_TKIND_DISPATCH, "{CE00000E-0000-0000-0000-000000000002}",
     Count(kWindowEvents), kWindowEvents, nullptr, nullptr, nullptr},
    {"IPlugin", CP_TKIND_DUAL, "{CE00000F-0000-0000-0000-000000000001}", Count(kPluginMembers),
     kPluginMembers, nullptr, nullptr, nullptr},
    {kApplicationClass, CP_TKIND_CLASS, "{CE00000C-0000-0000-0000-000000000001}", 0, nullptr,
     nullptr, &kTypes[3], &kTypes[4]},
    {kWindowClass, CP_TKIND_CLASS, "{CE00000C-0000-0000-0000-000000000002}", 0, nullptr, nullptr,
     &kTypes[2], &kTypes[5]},
};

const cp_typelib kLibrary = {
    "Cellscribe", "{CE00000B-0000-0000-0000-000000000001}", 1, 0, Count(kTypes), kTypes,
};

} // namespace

const cp_typelib& CellscribeTypeLib() {
    return kLibrary;
}

} // namespace script
