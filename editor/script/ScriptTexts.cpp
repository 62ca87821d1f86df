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
    }
    return "";
}

} // namespace script::text
