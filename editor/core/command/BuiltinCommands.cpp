#include "command/BuiltinCommands.h"

#include "command/CommandIds.h"
#include "command/CommandRegistry.h"

namespace builtin_commands {
namespace {

CommandInfo C(int id, int icon = -1, ShortcutKey shortcut = {}) {
    CommandInfo info;
    info.id = id;
    info.stringId = id;
    info.icon = icon;
    info.shortcut = shortcut;
    return info;
}

ShortcutKey F(int n) {
    return Plain(static_cast<std::uint16_t>(vk::F1 + n - 1));
}

} // namespace

const std::vector<CommandInfo>& All() {
    // Shortcuts are the built-in accelerator table; print preview shares Ctrl+P
    // with print there, which Qt would treat as ambiguous, so only print has it.
    static const std::vector<CommandInfo> commands = {
        C(cmd::FileNew, 0, Ctrl('N')),
        C(cmd::FileOpen, 1, Ctrl('O')),
        C(cmd::FileSave, 2, Ctrl('S')),
        C(cmd::FileSaveAs),
        C(cmd::ExportClipboard, 18, F(12)),
        C(cmd::ExportAnimation),
        C(cmd::FilePrint, 10, Ctrl('P')),
        C(cmd::FilePrintPreview),
        C(cmd::FilePrintSetup),
        C(cmd::DocProperties, -1, Ctrl('E')),
        C(cmd::AppExit),
        C(cmd::EditUndo, 7, Ctrl('Z')),
        C(cmd::EditRedo, 8, Ctrl('Y')),
        C(cmd::EditRepeat, -1, F(5)),
        C(cmd::EditCut, 3, Ctrl('X')),
        C(cmd::EditCopy, 4, Ctrl('C')),
        C(cmd::EditPaste, 5, Ctrl('V')),
        C(cmd::EditDelete, 6, Plain(vk::Delete)),
        C(cmd::EditSelectAll, -1, Ctrl('A')),
        C(cmd::EditClearAll, -1, Ctrl('L')),
        C(cmd::CopyPlainText, -1, Ctrl(vk::Insert)),
        C(cmd::CopyHtml),
        C(cmd::PasteIgnoreFore),
        C(cmd::PasteIgnoreBack),
        C(cmd::PasteIgnoreAll, -1, Shift(vk::Insert)),
        C(cmd::EditReplace, -1, Ctrl('H')),
        C(cmd::ToolFlipH),
        C(cmd::ToolFlipV),
        C(cmd::InsertFrames),
        C(cmd::DeleteFrames),
        C(cmd::DuplicateFrame),
        C(cmd::CopyFromPrevious),
        C(cmd::CopyFromNext),
        C(cmd::FrameProperties),
        C(cmd::FirstFrame, -1, Alt(vk::Home)),
        C(cmd::PreviousFrame, -1, Alt(vk::Up)),
        C(cmd::NextFrame, -1, Alt(vk::Down)),
        C(cmd::LastFrame, -1, Alt(vk::End)),
        C(cmd::HistoryBack, -1, Alt(vk::Left)),
        C(cmd::HistoryForward, -1, Alt(vk::Right)),
        C(cmd::Preview, -1, CtrlShift('P')),
        C(cmd::ViewToolBar),
        C(cmd::ViewStatusBar),
        C(cmd::ViewAnimationBar, -1, F(4)),
        C(cmd::ViewRecentChars),
        C(cmd::ViewColourBox, 14),
        C(cmd::ViewToolbox, 16),
        C(cmd::ViewCharBox, 15),
        C(cmd::LayerText),
        C(cmd::LayerBackground),
        C(cmd::LayerPicture),
        C(cmd::CanvasFitWindow),
        C(cmd::CanvasFitWidth),
        C(cmd::CanvasFixedColumns),
        C(cmd::CanvasFixedCell),
        C(cmd::ViewGrid, 17, Ctrl('G')),
        // Not in the keymap's records, whose stored form is fixed: the frame
        // gives it this key when no record has taken it.
        C(cmd::ViewOnionSkin, -1, ShortcutKey{'O', key_flag::Virtual | key_flag::Control | key_flag::Shift}),
        C(cmd::ViewOnionNext),
        C(cmd::ViewSeamless, -1, F(11)),
        C(cmd::ZoomIn),
        C(cmd::ZoomOut),
        C(cmd::ZoomReset),
        C(cmd::DisplayModeButton, 9),
        C(cmd::FontSong),
        C(cmd::FontHei),
        C(cmd::FontKai),
        C(cmd::FontButton),
        C(cmd::AttrReverse),
        C(cmd::AttrUnderline),
        C(cmd::AttrBlink),
        C(cmd::ToolPointer),
        C(cmd::ToolPen),
        C(cmd::ToolEraser),
        C(cmd::ToolFill),
        C(cmd::ToolEyedropper),
        C(cmd::ToolFormatBrush),
        C(cmd::ToolHalfBlock),
        C(cmd::ToolLine),
        C(cmd::ToolRectangle),
        C(cmd::ToolFilledRectangle),
        C(cmd::ToolMirrorHorizontal),
        C(cmd::ToolMirrorVertical),
        C(cmd::ToolHighlight),
        C(cmd::ToolDarken),
        C(cmd::VerticalInput, 19, Ctrl('T')),
        C(cmd::Options, 12, F(6)),
        C(cmd::KeyboardSettings),
        C(cmd::DefaultLanguage),
        C(cmd::RunScript),
        C(cmd::StopScript),
        C(cmd::CustomizeToolbar),
        C(cmd::About, 11, F(1)),
    };
    return commands;
}

void DescribeAll(CCommandRegistry& registry) {
    for (const CommandInfo& info : All())
        registry.Describe(info);
}

} // namespace builtin_commands
