#include "script/ScriptTexts.h"

namespace script::text {

const char* BuiltIn(int id) {
    switch (id) {
    case kEngineLoadFailed:
        return "加载脚本引擎失败";
    case kEngineCloseFailed:
        return "关闭脚本引擎失败";
    case kOpenTitle:
        return "打开";
    case kScriptFilter:
        return "脚本文件(*.vbs; *.js)|*.vbs; *.js||";
    case kStopScript:
        return "停止运行";
    case kCannotReadScript:
        return "无法读取脚本文件";
    case kScriptTooLarge:
        return "脚本文件太大：脚本最多 %1 MB，这个脚本没有运行。";
    case kScriptMemoryLimit:
        return "脚本使用的内存超过了 %1 MB 的上限，已停止运行。";
    case kScriptTooLong:
        return "脚本运行时间过长，已停止运行。";
    }
    return "";
}

} // namespace script::text
