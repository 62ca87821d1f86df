#include "pluginui/PluginProblemText.h"

#include <QStringList>

#include "lang/StringIds.h"
#include "shell/UiText.h"

namespace plugin_text {
namespace {

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The string's "%s" marks filled in order; marks without an argument stay.
QString Fill(int id, const QStringList& args) {
    QString text = ui::String(id);
    qsizetype from = 0;
    for (const QString& arg : args) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"), from);
        if (at < 0) break;
        text.replace(at, 2, arg);
        from = at + arg.size();
    }
    return text;
}

int VerdictText(elf_check::Verdict verdict) {
    switch (verdict) {
    case elf_check::Verdict::Unreadable:
        return str::PluginUnreadable;
    case elf_check::Verdict::WrongClass:
        return str::PluginWrongClass;
    case elf_check::Verdict::NotLibrary:
        return str::PluginNotLibrary;
    case elf_check::Verdict::HeadersOutside:
        return str::PluginHeadersOutside;
    case elf_check::Verdict::SegmentOutside:
        return str::PluginSegmentOutside;
    default:
        return str::PluginNotElf;
    }
}

} // namespace

QString ProblemLine(const PluginProblem& p) {
    const QString file = Utf8(p.file);
    using Kind = PluginProblem::Kind;
    switch (p.kind) {
    case Kind::FileCheck:
        return Fill(VerdictText(p.verdict), {file});
    case Kind::LoadFailed:
        return Fill(str::PluginLoadFailed, {file, Utf8(p.detail)});
    case Kind::NoRegisterEntry:
        return Fill(str::PluginNoRegister, {file});
    case Kind::RegisterFailed:
        return Fill(str::PluginRegisterFailed, {file});
    case Kind::RegisterCrashed:
        return Fill(str::PluginRegisterCrashed, {file, QString::number(p.signal)});
    case Kind::RegisterTimedOut:
        return Fill(str::PluginRegisterTimedOut, {file});
    case Kind::NotCreatable:
        return Fill(str::PluginNotCreatable, {file});
    case Kind::NoInit:
        return Fill(str::PluginNoInit, {file});
    case Kind::ProgIdClash:
        return Fill(str::PluginProgIdClash,
                    {file, Utf8(p.progId), Utf8(p.otherFile), Utf8(p.winner)});
    case Kind::EntryIncomplete:
        return Fill(str::PluginEntryIncomplete, {file});
    case Kind::EntryMissingFile:
        return Fill(str::PluginEntryMissingFile, {file, Utf8(p.detail)});
    case Kind::EntryBadFile:
        return Fill(str::PluginEntryBadFile, {file, Utf8(p.detail)});
    }
    return file;
}

QString StatusLine(std::size_t problems) {
    if (problems == 0) return {};
    return Fill(str::PluginProblemsStatus, {QString::number(qulonglong(problems))});
}

} // namespace plugin_text
