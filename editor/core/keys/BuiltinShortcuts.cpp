#include "keys/BuiltinShortcuts.h"

#include "command/CommandIds.h"

namespace builtin_shortcuts {
namespace {

enum Category { File, Edit, Animation, View, Format, Tools, Help, Drawing };

ShortcutKey F(int n) {
    return Plain(static_cast<std::uint16_t>(vk::F1 + n - 1));
}

AcceleratorRecord R(int category, int command, int icon, ShortcutKey key = {0, 0}) {
    return AcceleratorRecord{category, command, icon, key};
}

} // namespace

const std::vector<AcceleratorRecord>& Table() {
    // Ctrl+P prints; the preview has Ctrl+Shift+P. A stored table keeps the
    // keys it holds (one that gives both Ctrl+P still prints).
    static const std::vector<AcceleratorRecord> table = {
        R(File, cmd::FileNew, 0, Ctrl('N')),
        R(File, cmd::FileOpen, 1, Ctrl('O')),
        R(File, cmd::FileSave, 2, Ctrl('S')),
        R(File, cmd::FileSaveAs, -1),
        R(File, cmd::ExportClipboard, 18, F(12)),
        R(File, cmd::FilePrint, 10, Ctrl('P')),
        R(File, cmd::FilePrintPreview, -1),
        R(File, cmd::DocProperties, -1, Ctrl('E')),
        R(File, cmd::AppExit, -1),
        R(Edit, cmd::EditUndo, 7, Ctrl('Z')),
        R(Edit, cmd::EditRedo, 8, Ctrl('Y')),
        R(Edit, cmd::EditRepeat, -1, F(5)),
        R(Edit, cmd::EditCut, 3, Ctrl('X')),
        R(Edit, cmd::EditCopy, 4, Ctrl('C')),
        R(Edit, cmd::EditPaste, 5, Ctrl('V')),
        R(Edit, cmd::EditDelete, 6, Plain(vk::Delete)),
        R(Edit, cmd::EditClearAll, -1, Ctrl('L')),
        R(Edit, cmd::EditSelectAll, -1, Ctrl('A')),
        R(Edit, cmd::EditReplace, -1, Ctrl('H')),
        R(Edit, cmd::CopyPlainText, -1, Ctrl(vk::Insert)),
        R(Edit, cmd::PasteIgnoreAll, -1, Shift(vk::Insert)),
        R(Animation, cmd::Preview, -1, CtrlShift('P')),
        R(Animation, cmd::FirstFrame, -1, Alt(vk::Home)),
        R(Animation, cmd::PreviousFrame, -1, Alt(vk::Up)),
        R(Animation, cmd::NextFrame, -1, Alt(vk::Down)),
        R(Animation, cmd::LastFrame, -1, Alt(vk::End)),
        R(Animation, cmd::HistoryBack, -1, Alt(vk::Left)),
        R(Animation, cmd::HistoryForward, -1, Alt(vk::Right)),
        R(View, cmd::ViewToolBar, -1),
        R(View, cmd::ViewStatusBar, -1),
        R(View, cmd::ViewColourBox, 14),
        R(View, cmd::ViewToolbox, 16),
        R(View, cmd::ViewCharBox, 15),
        R(View, cmd::ViewAnimationBar, -1, F(4)),
        R(View, cmd::ViewGrid, 17, Ctrl('G')),
        R(View, cmd::ViewSeamless, -1, F(11)),
        R(Format, cmd::VerticalInput, 19, Ctrl('T')),
        R(Tools, cmd::Options, -1, F(6)),
        R(Tools, cmd::KeyboardSettings, -1),
        R(Help, cmd::About, 11, F(1)),
        R(Drawing, cmd::ToolPen, -1),
        R(Drawing, cmd::ToolEraser, -1),
        R(Drawing, cmd::ToolFill, -1),
        R(Drawing, cmd::ToolEyedropper, -1),
        R(Drawing, cmd::ToolFormatBrush, -1),
        R(Drawing, cmd::ToolHighlight, -1),
        R(Drawing, cmd::ToolDarken, -1),
        R(Drawing, cmd::ToolFlipH, -1),
        R(Drawing, cmd::ToolFlipV, -1),
        R(Drawing, cmd::AttrReverse, -1, Ctrl('R')),
        R(Drawing, cmd::AttrUnderline, -1, Ctrl('U')),
        R(Drawing, cmd::AttrBlink, -1, Ctrl('B')),
    };
    return table;
}

} // namespace builtin_shortcuts
