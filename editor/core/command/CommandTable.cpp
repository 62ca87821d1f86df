#include "command/CommandTable.h"

#include "command/CommandIds.h"

namespace command_table {
namespace {

// A row is written as C(id).Icon(0).Key(Ctrl('N')).Stored(key_category::File).
struct C {
    CommandRow row;
    bool recordKeepsIcon = true;

    explicit C(int id) {
        row.id = id;
        row.stringId = id;
    }
    C& Icon(int icon) {
        row.icon = icon;
        return *this;
    }
    C& Key(ShortcutKey key) {
        row.shortcut = key;
        return *this;
    }
    // A stored shortcut record; it keeps the toolbar image as its menu icon
    // unless `keepIcon` is false.
    C& Stored(int category, bool keepIcon = true) {
        row.keyCategory = category;
        recordKeepsIcon = keepIcon;
        return *this;
    }
    C& Image(ToolImage image) {
        row.image = image;
        return *this;
    }
    C& Picture(const char* rows) {
        row.image = ToolImage::Picture;
        row.picture = rows;
        return *this;
    }
    C& Cursor(ToolCursor cursor) {
        row.cursor = cursor;
        return *this;
    }
    // A tool mode: a radio button of the toolbox that makes it the session's tool.
    C& Tool() {
        row.radio = RadioGroup::Tool;
        row.inToolbox = true;
        return *this;
    }
    C& Pixels(PixelMode mode) {
        row.pixelMode = mode;
        return *this;
    }
    C& InToolbox() {
        row.inToolbox = true;
        return *this;
    }
    operator CommandRow() const {
        CommandRow r = row;
        r.recordIcon = recordKeepsIcon ? row.icon : -1;
        return r;
    }
};

ShortcutKey F(int n) {
    return Plain(static_cast<std::uint16_t>(vk::F1 + n - 1));
}

std::vector<CommandRow> Build() {
    using namespace cmd;
    namespace k = key_category;
    // Ctrl+P prints; the preview has Ctrl+Shift+P (Qt would call a key on
    // two actions ambiguous). Rows without a record take their key only
    // while no record has it.
    return {
        // File
        C(FileNew).Icon(0).Key(Ctrl('N')).Stored(k::File),
        C(FileOpen).Icon(1).Key(Ctrl('O')).Stored(k::File),
        C(FileSave).Icon(2).Key(Ctrl('S')).Stored(k::File),
        C(FileSaveAs).Stored(k::File),
        C(ExportClipboard).Icon(18).Key(F(12)).Stored(k::File),
        C(ExportAnimation),
        C(FilePrint).Icon(10).Key(Ctrl('P')).Stored(k::File),
        C(FilePrintPreview).Stored(k::File),
        C(FilePrintSetup),
        C(DocProperties).Key(Ctrl('E')).Stored(k::File),
        C(AppExit).Stored(k::File),
        // Edit
        C(EditUndo).Icon(7).Key(Ctrl('Z')).Stored(k::Edit),
        C(EditRedo).Icon(8).Key(Ctrl('Y')).Stored(k::Edit),
        C(EditRepeat).Key(F(5)).Stored(k::Edit),
        C(EditCut).Icon(3).Key(Ctrl('X')).Stored(k::Edit),
        C(EditCopy).Icon(4).Key(Ctrl('C')).Stored(k::Edit),
        C(EditPaste).Icon(5).Key(Ctrl('V')).Stored(k::Edit),
        C(EditDelete).Icon(6).Key(Plain(vk::Delete)).Stored(k::Edit),
        C(EditClearAll).Key(Ctrl('L')).Stored(k::Edit),
        C(EditSelectAll).Key(Ctrl('A')).Stored(k::Edit),
        C(EditReplace).Key(Ctrl('H')).Stored(k::Edit),
        C(CopyPlainText).Key(Ctrl(vk::Insert)).Stored(k::Edit),
        C(CopyHtml),
        C(PasteIgnoreFore),
        C(PasteIgnoreBack),
        C(PasteIgnoreAll).Key(Shift(vk::Insert)).Stored(k::Edit),
        // Animation
        C(InsertFrames),
        C(DeleteFrames),
        C(DuplicateFrame),
        C(CopyFromPrevious),
        C(CopyFromNext),
        C(FrameProperties),
        C(Preview).Key(CtrlShift('P')).Stored(k::Animation),
        C(FirstFrame).Key(Alt(vk::Home)).Stored(k::Animation),
        C(PreviousFrame).Key(Alt(vk::Up)).Stored(k::Animation),
        C(NextFrame).Key(Alt(vk::Down)).Stored(k::Animation),
        C(LastFrame).Key(Alt(vk::End)).Stored(k::Animation),
        C(HistoryBack).Key(Alt(vk::Left)).Stored(k::Animation),
        C(HistoryForward).Key(Alt(vk::Right)).Stored(k::Animation),
        // View
        C(ViewToolBar).Stored(k::View),
        C(ViewStatusBar).Stored(k::View),
        C(ViewColourBox).Icon(14).Stored(k::View),
        C(ViewToolbox).Icon(16).Stored(k::View),
        C(ViewCharBox).Icon(15).Stored(k::View).Image(ToolImage::CharBox),
        C(ViewAnimationBar).Key(F(4)).Stored(k::View),
        C(ViewGrid).Icon(17).Key(Ctrl('G')).Stored(k::View),
        C(ViewSeamless).Key(F(11)).Stored(k::View),
        C(ViewRecentChars),
        C(LayerText),
        C(LayerBackground),
        C(LayerPicture),
        C(CanvasFitWindow),
        C(CanvasFitWidth),
        C(CanvasFixedColumns),
        C(CanvasFixedCell),
        C(ViewOnionSkin).Key(CtrlShift('O')),
        C(ViewOnionNext),
        C(ZoomIn),
        C(ZoomOut),
        C(ZoomReset),
        C(DisplayModeButton).Icon(9),
        C(FontSong).Image(ToolImage::FontSong),
        C(FontHei).Image(ToolImage::FontHei),
        C(FontKai).Image(ToolImage::FontKai),
        C(FontButton).Image(ToolImage::FontButton),
        // Format, Tools, Help
        C(VerticalInput).Icon(19).Key(Ctrl('T')).Stored(k::Format),
        C(Options).Icon(12).Key(F(6)).Stored(k::Tools, false),
        C(KeyboardSettings).Stored(k::Tools),
        C(DefaultLanguage),
        C(RunScript),
        C(StopScript),
        C(CustomizeToolbar),
        C(About).Icon(11).Key(F(1)).Stored(k::Help),
        // The toolbox, in its order: the tool modes, then the selection's
        // commands, then the later tools and the mirror axes.
        // The pointer and the tools that draw characters leave pixel mode; the
        // half-block tool turns it on; the rest keep it (a fill or a shape in pixels).
        C(ToolPointer).Tool().Image(ToolImage::Arrow).Pixels(PixelMode::Off),
        C(ToolPen)
            .Stored(k::Drawing)
            .Tool()
            .Image(ToolImage::Pen)
            .Cursor(ToolCursor::Pen)
            .Pixels(PixelMode::Off),
        C(ToolEraser)
            .Stored(k::Drawing)
            .Tool()
            .Image(ToolImage::Eraser)
            .Cursor(ToolCursor::Eraser)
            .Pixels(PixelMode::Off),
        C(ToolFill).Stored(k::Drawing).Tool().Image(ToolImage::Fill).Cursor(ToolCursor::Fill),
        C(ToolEyedropper)
            .Stored(k::Drawing)
            .Tool()
            .Image(ToolImage::Eyedropper)
            .Cursor(ToolCursor::Eyedropper),
        C(ToolFormatBrush)
            .Stored(k::Drawing)
            .Tool()
            .Image(ToolImage::FormatBrush)
            .Cursor(ToolCursor::FormatBrush)
            .Pixels(PixelMode::Off),
        C(ToolHighlight).Stored(k::Drawing).InToolbox().Image(ToolImage::Highlight),
        C(ToolDarken).Stored(k::Drawing).InToolbox().Image(ToolImage::Darken),
        C(ToolFlipH).Stored(k::Drawing).InToolbox().Image(ToolImage::FlipH),
        C(ToolFlipV).Stored(k::Drawing).InToolbox().Image(ToolImage::FlipV),
        // A half-block pixel is smaller than a cell: the cross shows where.
        C(ToolHalfBlock)
            .Tool()
            .Image(ToolImage::HalfBlock)
            .Cursor(ToolCursor::Cross)
            .Pixels(PixelMode::On),
        C(ToolLine).Tool().Image(ToolImage::Line).Cursor(ToolCursor::Cross),
        C(ToolRectangle).Tool().Image(ToolImage::Box).Cursor(ToolCursor::Cross),
        C(ToolFilledRectangle).Tool().Image(ToolImage::FilledBox).Cursor(ToolCursor::Cross),
        C(ToolMirrorHorizontal).InToolbox().Image(ToolImage::MirrorH),
        C(ToolMirrorVertical).InToolbox().Image(ToolImage::MirrorV),
        // The attribute toolbar
        C(AttrReverse).Key(Ctrl('R')).Stored(k::Drawing).Image(ToolImage::Reverse),
        C(AttrUnderline).Key(Ctrl('U')).Stored(k::Drawing).Image(ToolImage::Underline),
        C(AttrBlink).Key(Ctrl('B')).Stored(k::Drawing).Image(ToolImage::Blink),
    };
}

template <typename Keep> std::vector<int> IdsWhere(Keep keep) {
    std::vector<int> ids;
    for (const CommandRow& row : Rows())
        if (keep(row)) ids.push_back(row.id);
    return ids;
}

} // namespace

const std::vector<CommandRow>& Rows() {
    static const std::vector<CommandRow> rows = Build();
    return rows;
}

const CommandRow* Find(int id) {
    for (const CommandRow& row : Rows())
        if (row.id == id) return &row;
    return nullptr;
}

std::vector<int> ToolboxButtons() {
    return IdsWhere([](const CommandRow& r) { return r.inToolbox; });
}

std::vector<int> ToolModes() {
    return IdsWhere([](const CommandRow& r) { return r.radio == RadioGroup::Tool; });
}

std::vector<int> DrawnImages() {
    return IdsWhere([](const CommandRow& r) { return r.image != ToolImage::None; });
}

ToolCursor OwnCursor(int toolId) {
    const CommandRow* row = Find(toolId);
    return row ? row->cursor : ToolCursor::Arrow;
}

} // namespace command_table
