// The built-in texts of the script host, by language string number.
#pragma once

namespace script::text {

inline constexpr int kEngineLoadFailed = 1023;  // "加载脚本引擎失败"
inline constexpr int kEngineCloseFailed = 1024; // "关闭脚本引擎失败"
inline constexpr int kOpenTitle = 1031;         // "打开"
inline constexpr int kScriptFilter = 1038;      // "脚本文件(*.vbs; *.js)|*.vbs; *.js||"
inline constexpr int kStopScript = 1039;        // "停止运行"
inline constexpr int kCannotReadScript = 1040;  // "无法读取脚本文件"
inline constexpr int kScriptTooLarge = 1400;    // "%1" is the bound in MB
inline constexpr int kScriptMemoryLimit = 1401; // "%1" is the bound in MB
inline constexpr int kScriptTooLong = 1402;     // the time limit passed

// The built-in text of one of the numbers above (UTF-8), or "".
const char* BuiltIn(int id);

} // namespace script::text
