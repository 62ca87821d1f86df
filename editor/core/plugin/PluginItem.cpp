#include "plugin/PluginItem.h"

#include <cstdint>

#include "dispatch/Call.h"
#include "lang/StringTable.h"
#include "plugin/ComponentRegistry.h"
#include "plugin/IPluginSettings.h"
#include "plugin/PluginBoundary.h"

namespace {

constexpr const char* kExtension = ".so";

// A failed lookup, a failed call and an exception all end as a failed result.
dispatch::CallResult SafeInvoke(cp_object* object, const char* name, unsigned flags,
                                const std::vector<dispatch::CVariant>& args = {}) {
    dispatch::CallResult result;
    result.status = CP_E_FAIL;
    if (!object) return result;
    if (!plugin_boundary::Guard(
            [&] { result = dispatch::InvokeByName(object, name, flags, args); })) {
        result = dispatch::CallResult{};
        result.status = CP_E_EXCEPTION;
    }
    return result;
}

// The stored value: modifiers in bits 0-7, the key from bit 16 up.
int EncodeShortcut(const ShortcutKey& key) {
    if (key.IsNone()) return 0;
    return int(key.flags) | int(key.key) << 16;
}

ShortcutKey DecodeShortcut(int value) {
    const auto key = static_cast<std::uint16_t>(std::uint32_t(value) >> 16);
    if (key == 0) return {};
    return ShortcutKey{key, static_cast<std::uint8_t>(value & 0xFF)};
}

// Boolean true of the automation world is the 16-bit -1; our variant's bool
// true stands for it.
bool IsTrue(const dispatch::CVariant& v) {
    switch (v.Type()) {
    case CP_VT_BOOL:
        return v.Raw().u.b != 0;
    case CP_VT_I2:
    case CP_VT_I4:
        return static_cast<std::int16_t>(v.Raw().u.i & 0xFFFF) == -1;
    default:
        return false;
    }
}

} // namespace

CPluginItem::CPluginItem(std::string fileName, PluginEnvironment& environment)
    : fileName_(std::move(fileName)), environment_(environment) {
    shortcut_ = DecodeShortcut(environment_.settings.ReadPluginValue(fileName_, 0));
}

CPluginItem::~CPluginItem() {
    environment_.settings.WritePluginValue(fileName_, EncodeShortcut(shortcut_));
    plugin_boundary::Guard([this] { instance_.Reset(); });
}

std::string CPluginItem::ProgIdOf(const std::string& fileName) {
    const std::size_t n = std::char_traits<char>::length(kExtension);
    if (fileName.size() <= n || fileName.compare(fileName.size() - n, n, kExtension) != 0)
        return {};
    return fileName.substr(0, fileName.size() - n);
}

dispatch::CObjectRef CPluginItem::NewInstance() const {
    const std::string progId = ProgIdOf(fileName_);
    if (progId.empty()) return {};
    const std::string own = environment_.folder + "/" + fileName_;
    // Registered to another file (a copy that took the name over earlier):
    // this file registers again, and the registry decides who keeps it.
    if (environment_.components.IsRegistered(progId) &&
        !environment_.components.IsRegisteredTo(progId, own))
        environment_.components.RegisterServer(own);
    if (auto object = environment_.components.Create(progId)) return object;
    // Not registered yet: the library registers itself, then one more try.
    // A library that registers its class under another ProgID stays unknown
    // under this one and is refused here.
    if (!environment_.components.RegisterServer(own)) return {};
    return environment_.components.Create(progId);
}

bool CPluginItem::Create() {
    instance_ = NewInstance();
    return instance_ && HasInit();
}

void CPluginItem::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    if (enabled) {
        // The argument is borrowed for the call; the variant holds the reference.
        const dispatch::CVariant app(environment_.application);
        const auto result = SafeInvoke(instance_.Get(), "Init", CP_INVOKE_METHOD, {app});
        enabled_ = result.Ok() && IsTrue(result.value);
        return;
    }
    enabled_ = false;
    plugin_boundary::Guard([this] { instance_.Reset(); });
    // Off, the plug-in still answers its texts, About and configuration
    // through a fresh instance that never saw Init.
    instance_ = NewInstance();
}

bool CPluginItem::HasMember(const char* name) const {
    if (!instance_) return false;
    cp_dispid id = CP_DISPID_UNKNOWN;
    if (!plugin_boundary::Guard([&] { id = dispatch::IdOfName(instance_.Get(), name); }))
        return false;
    return id != CP_DISPID_UNKNOWN;
}

std::string CPluginItem::TextMember(const char* name, const std::string& fallback) const {
    // The interface language may name the plug-in in its own words.
    if (const std::string* own = lang::Current().PluginText(ProgIdOf(fileName_), name)) return *own;
    const auto result = SafeInvoke(instance_.Get(), name, CP_INVOKE_PROPERTYGET);
    if (!result.Ok()) return fallback;
    dispatch::CVariant text;
    // A result that is no text (an object) counts as a failed call.
    if (!result.value.ConvertTo(CP_VT_STRING, text)) return fallback;
    return text.ToString();
}

std::string CPluginItem::GetName() const {
    return TextMember("Name", fileName_);
}

std::string CPluginItem::GetDescription() const {
    return TextMember("Description", {});
}

std::string CPluginItem::GetMenuName() const {
    return TextMember("MenuName", fileName_);
}

std::string CPluginItem::GetMenuDescription() const {
    return TextMember("MenuDescription", {});
}

std::string CPluginItem::GetMenuIcon() const {
    const auto icon = SafeInvoke(instance_.Get(), "MenuIcon", CP_INVOKE_PROPERTYGET);
    if (!icon.Ok() || !icon.value.Object()) return {};
    const auto data = SafeInvoke(icon.value.Object(), CP_PICTURE_DATA, CP_INVOKE_PROPERTYGET);
    if (!data.Ok() || data.value.Type() != CP_VT_BYTES) return {};
    const cp_variant& raw = data.value.Raw();
    return std::string(raw.u.s.data, raw.u.s.len);
}

bool CPluginItem::CallMethod(const char* name) {
    return SafeInvoke(instance_.Get(), name, CP_INVOKE_METHOD).Ok();
}

void CPluginItem::CallOnMenu() {
    CallMethod("OnMenu");
}

bool CPluginItem::CallShowAbout() {
    return CallMethod("ShowAbout");
}

void CPluginItem::CallBeginConfig() {
    CallMethod("BeginConfig");
}

void CPluginItem::CallSaveConfig() {
    CallMethod("SaveConfig");
}

void CPluginItem::CallCancelConfig() {
    CallMethod("CancelConfig");
}
