// Command and bar identifiers. They are the keys of the command table, of the
// language sections and of the stored layouts, so they never change.
#pragma once

namespace cmd {
// File
constexpr int FileNew = 57600, FileOpen = 57601, FileSave = 57603, FileSaveAs = 57604;
constexpr int FilePrint = 57607, FilePrintPreview = 57609, FilePrintSetup = 57606;
constexpr int FileMru1 = 57616, FileMruLast = 57631, AppExit = 57665;
constexpr int ExportClipboard = 31045, ExportAnimation = 30019, DocProperties = 30000;
// Edit
constexpr int EditUndo = 57643, EditRedo = 57644, EditRepeat = 30026;
constexpr int EditCut = 57635, EditCopy = 57634, EditPaste = 57637, EditDelete = 31040;
constexpr int EditSelectAll = 57642, EditClearAll = 57633, EditReplace = 57641;
constexpr int CopyPlainText = 30027, CopyHtml = 30028;
constexpr int PasteIgnoreFore = 30029, PasteIgnoreBack = 30030, PasteIgnoreAll = 30031;
// The flips act on the selection (the toolbox shows them beside the tools).
constexpr int ToolFlipH = 32008, ToolFlipV = 32009;
// Animation
constexpr int InsertFrames = 31038, DeleteFrames = 31039, DuplicateFrame = 31048;
constexpr int CopyFromPrevious = 31046, CopyFromNext = 31047, FrameProperties = 30014;
constexpr int FirstFrame = 30021, PreviousFrame = 30015, NextFrame = 30016, LastFrame = 30022;
constexpr int HistoryBack = 30017, HistoryForward = 30018, Preview = 30020;
// View
constexpr int ViewToolBar = 59392, ViewStatusBar = 59393;
constexpr int ViewAnimationBar = 31013, ViewRecentChars = 31012, ViewColourBox = 31009;
constexpr int ViewToolbox = 31010, ViewCharBox = 31011;
constexpr int LayerText = 31023, LayerBackground = 31024, LayerPicture = 31025;
constexpr int CanvasFitWindow = 31002, CanvasFitWidth = 31003, CanvasFixedColumns = 31004,
              CanvasFixedCell = 31005;
constexpr int ViewGrid = 31008, ViewSeamless = 30032;
// Onion skin: the frame before (and, as an option, the one after) shown faintly
constexpr int ViewOnionSkin = 33000, ViewOnionNext = 33001;
// Zoom by whole pixels of cell width; the mode's own size again
constexpr int ZoomIn = 33120, ZoomOut = 33121, ZoomReset = 33122;
constexpr int DisplayModeButton = 31020;
constexpr int FontSong = 31031, FontHei = 31032, FontKai = 31033, FontButton = 31034;
// Tools: the modes 32000-32005 are radio items; 32006-32009 act on the selection
constexpr int ToolPointer = 32000, ToolPen = 32001, ToolEraser = 32002, ToolFill = 32003;
constexpr int ToolEyedropper = 32004, ToolFormatBrush = 32005;
// The half-block pixel tool, line and rectangles are radio items with the
// modes above; the two mirror axes are toggles.
constexpr int ToolHalfBlock = 33160, ToolLine = 33161, ToolRectangle = 33162;
constexpr int ToolFilledRectangle = 33163;
constexpr int ToolMirrorHorizontal = 33164, ToolMirrorVertical = 33165;
constexpr int ToolHighlight = 32006, ToolDarken = 32007; // the flips are above
constexpr int AttrReverse = 31027, AttrUnderline = 31028, AttrBlink = 31029;
// Format, Tools, Help
constexpr int VerticalInput = 30001;
constexpr int Options = 31000, KeyboardSettings = 31026, DefaultLanguage = 30025;
constexpr int RunScript = 30011, StopScript = 30013;
constexpr int CustomizeToolbar = 30002;
constexpr int About = 57664;
// Character sets: the set menu (toolbox button) and its last item
constexpr int ChooseCharSet = 31019, ConfigureCharSets = 30012;
// The set menu's entry of the document's code-page table (CP437's 256 glyphs)
constexpr int CodePageCharTable = 33280;
// File: a new document in CP437 or in Big5 (File New makes one in GBK)
constexpr int NewCp437Document = 33281, NewBig5Document = 33282;
// The character-set dialog's own menu
constexpr int CharSetNew = 30003, CharSetDelete = 30004, CharSetRename = 30005;
constexpr int CharSetHelp = 30006, CharSetSave = 30007, CharSetUp = 30008, CharSetDown = 30009;
constexpr int CharSetClose = 30024;
// Ranges assigned at run time
constexpr int RecentCharFirst = 28000, RecentCharLast = 28019;
} // namespace cmd

namespace bar {
constexpr int MainToolBar = 59392, StatusBar = 59393;
constexpr int Toolbox = 31010, ColourBox = 31009, CharBox = 31011;
constexpr int RecentChars = 31012, AnimationBar = 31013;
} // namespace bar

namespace pane {
constexpr int Position = 801, DragSize = 802, Insert = 803;
constexpr int CodePage = 804; // the document's code page
// The character, codes, colours and attributes of the cell under the mouse or the caret.
constexpr int Cell = 1702;
} // namespace pane
