// The id ranges handed out at run time. Each is reserved in the command
// registry by whoever fills it (scripts, languages, plug-ins, character sets).
#pragma once

namespace range {
constexpr int RecentCharFirst = 28000, RecentCharLast = 28019;
constexpr int CharSetFirst = 29000, CharSetLast = 29049;
constexpr int PluginFirst = 29050, PluginLast = 29099;
constexpr int ScriptFirst = 29100, ScriptLast = 29149;
constexpr int LanguageFirst = 29150, LanguageLast = 29179;
} // namespace range
