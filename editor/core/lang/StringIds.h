// Ids of the resource strings and the dialog controls that are not a
// command's own text. They key the string table and the language files, so
// they never change. Ids the editor's language files already use keep their
// numbers; texts new here take ids from 1200 up.
#pragma once

namespace str {
constexpr int PaneInsert = 803;
// The words of the cell pane: colours, attributes, a blank's name.
constexpr int CellForeground = 1710, CellBackground = 1711, CellBold = 1712, CellBlink = 1713;
constexpr int CellUnderline = 1714, CellReverse = 1715, CellBlank = 1716;
// The letters on the colour box's three font buttons.
constexpr int FontSongLetter = 1730, FontHeiLetter = 1731, FontKaiLetter = 1732;
constexpr int DocPropsLess = 1003;
// The colour box's status text, a line break, then its tooltip.
constexpr int ColourBoxPrompt = 1008;
constexpr int StampCharDefault = 1041; // the pen character box's first text
constexpr int CannotOpenPicture = 1019, PictureFilter = 1020;
constexpr int FlipTableOdd = 1021, PageExported = 1022;
constexpr int ReplacePadAsk = 1029, ReplaceCutAsk = 1030;
constexpr int OpenTitle = 1031, SaveTitle = 1032;
constexpr int BarMain = 1033, BarToolbox = 1034, BarColourBox = 1035, BarRecentChars = 1036;
constexpr int BarAnimation = 1037;
constexpr int FileFilter = 1048; // lines of description and pattern, alternating
constexpr int AskSaveChanges = 1049;
constexpr int StatusReady = 57345;
constexpr int Untitled = 1200, SaveFailed = 1201, CannotOpenFile = 1202;
constexpr int BarCharBox = 1203, BarCharBoxTitle = 1204;
constexpr int ButtonOk = 1205, ButtonCancel = 1206, CustomizeSeparator = 1207;
// Options dialog: page names, background picture placements (lines)
constexpr int PageGeneral = 1009, PageDisplay = 1010, PageOutput = 1011, PagePlugins = 1012;
constexpr int PageScripts = 1013, PageAnimation = 1050, BackPicModes = 1051;
// Keyboard dialog: column titles, category names ("|"-separated)
constexpr int KeyColumnCategory = 1014, KeyColumnCommand = 1015, KeyColumnShortcut = 1016;
constexpr int KeyColumnDescription = 1017, ShortcutCategories = 1043;
// Why a file could not be read or written; SaveFailed and CannotOpenFile take the path
// and one of these.
constexpr int ReasonNoPermission = 1241, ReasonNotFound = 1242, ReasonNoSpace = 1243;
constexpr int ReasonReadOnly = 1244, ReasonIsFolder = 1245, ReasonOther = 1246;
constexpr int CannotOpenFileBecause = 1247;
// More of the same: what the named file is when it is no regular file, a file
// over the size limit ("%s" MiB), and the name errors of the system.
constexpr int ReasonIsFifo = 1500, ReasonIsCharDevice = 1501, ReasonIsBlockDevice = 1502;
constexpr int ReasonIsSocket = 1503, ReasonNotRegular = 1504, ReasonTooLarge = 1505;
constexpr int ReasonNameTooLong = 1506, ReasonTooManyLinks = 1507, ReasonNotAFolder = 1508;
// Why read bytes are no document that opens; the "%s" as OpenProblem's values.
constexpr int ReasonHeaderCutShort = 1509, ReasonPageCountRange = 1510;
constexpr int ReasonPageWidthRange = 1511, ReasonPageHeightRange = 1512;
constexpr int ReasonTooManyCells = 1513, ReasonEndsInsideFrame = 1514;
constexpr int ReasonFileReadOnly = 1720; // the file itself, not its file system
constexpr int AnimationExported = 1018, DefaultFrameProlog = 1042;
// The animation as a file: the failure ("%s" path, "%s" reason), the limit
// ("%s" size), progress, the save dialog and its filters, success ("%s" path).
constexpr int AnimationFileFailed = 1300, AnimationFileTooLarge = 1301;
constexpr int AnimationFileProgress = 1302, AnimationFileTitle = 1303;
constexpr int AsciicastFilter = 1304, GifFilter = 1305, ApngFilter = 1306;
constexpr int AnimationFileExported = 1307;
// The integer a field must hold ("%s" lowest, "%s" highest).
constexpr int IntegerRange = 1260;
// Saving a file that was not a document, and what an open could not keep.
constexpr int AskSaveKind = 1280, SaveKeepAnsi = 1281, SaveAsDocument = 1282;
constexpr int AnsiTextFilter = 1283; // one description and pattern line pair
constexpr int OpenDroppedColumns = 1284, OpenDroppedRows = 1285, OpenReadAsUtf8 = 1286;
constexpr int OpenReplacedChars = 1287, OpenReportSeparator = 1288;
constexpr int OpenDroppedAfterZero = 1550; // the bytes from a text's first zero byte on
// Start-up: the heading of the list of what it replaced or could not read.
constexpr int StartupProblems = 1551, StartupSettingsUnreadable = 1552;
constexpr int StartupLanguageUnreadable = 1553, StartupCharSetsUnreadable = 1554;
// Character sets
constexpr int DefaultCharSet = 1002, NewCharSet = 1025, CharSetCaption = 1026;
constexpr int CharSetAskSave = 1027, CharGrid = 1089;
constexpr int NotImplemented = 1230;
// Plug-ins skipped at start-up and bad component list entries: the page's
// heading, one reason per kind ("%s" the file first), the status bar's line.
constexpr int PluginProblemsHeading = 1600, PluginUnreadable = 1601, PluginNotElf = 1602;
constexpr int PluginWrongClass = 1603, PluginNotLibrary = 1604, PluginHeadersOutside = 1605;
constexpr int PluginSegmentOutside = 1606, PluginLoadFailed = 1607, PluginNoRegister = 1608;
constexpr int PluginRegisterFailed = 1609, PluginRegisterCrashed = 1610;
constexpr int PluginRegisterTimedOut = 1611, PluginNotCreatable = 1612, PluginNoInit = 1613;
constexpr int PluginProgIdClash = 1614, PluginEntryIncomplete = 1615;
constexpr int PluginEntryMissingFile = 1616, PluginEntryBadFile = 1617;
constexpr int PluginProblemsStatus = 1618;
// Recovery copies: the start-up question and its buttons, the options.
constexpr int RecoveryTitle = 1630, RecoveryQuestion = 1631, RecoveryOpen = 1632;
constexpr int RecoveryKeep = 1633, RecoveryDiscard = 1634, RecoveryUntitled = 1635;
constexpr int RecoveryCannotRead = 1636, RecoveryWriteFailed = 1637, RecoveryNoMemory = 1638;
// A change of code page: "%1" characters the new code page lacks became "?".
constexpr int CodePageReplaced = 1800;
// Save As types of the scene's files (description and pattern line pairs), and
// the open dialog's code-page choice.
constexpr int BinFilter = 1820, XBinFilter = 1821, Utf8AnsiFilter = 1822;
constexpr int OpenCodePageLabel = 1823, OpenCodePageAuto = 1824;
// Replace: the find or replacement text holds characters the document's code page lacks.
constexpr int ReplaceCharsMissing = 1920;
// Why a scene picture (BIN, XBIN, SAUCE-marked text) does not open; "%s" as OpenProblem's values.
constexpr int ReasonPictureTooLarge = 1921, ReasonBinWidthRange = 1922, ReasonBinRows = 1923;
constexpr int ReasonXBinNoHeader = 1924, ReasonXBinSizeRange = 1925;
constexpr int ReasonXBinPaletteCutShort = 1926, ReasonXBinFontHeight = 1927;
constexpr int ReasonXBinFontCutShort = 1928, ReasonXBinRowsPastPicture = 1929;
constexpr int ReasonSceneTextTooLarge = 1930;
// A file given beside the first, opened by an editor process of its own.
constexpr int CannotStartEditorFor = 1350;
// Deleting frames that hold content: the question ("%1" the number of frames) and its check box.
constexpr int AskDeleteFrames = 1940, DontAskAgain = 1941;
} // namespace str

// Dialogs by resource id, and the controls whose texts they show.
namespace dlg {
constexpr int About = 1000, InsertFrames = 1010, FrameProperties = 1012;
constexpr int DocProperties = 1016, CustomizeToolbar = 30002, Replace = 1007;
constexpr int Options = 1005, Keyboard = 1008;
constexpr int GeneralPage = 1018, DisplayPage = 1020, AnimationPage = 1024, OutputPage = 1023;
constexpr int PluginPage = 1021, ScriptPage = 1022;
// Controls shared by dialogs
constexpr int IdOk = 1, IdCancel = 2, IdHelp = 9;
// Options dialog
constexpr int OptionsPageList = 1072, OptionsPageFrame = 1077;
// General page: edits, and the labels in front of them
constexpr int PageWidthEdit = 1011, PageHeightEdit = 1013, MruCountEdit = 1024;
constexpr int DefaultHighlightCheck = 1093, AutoSizeCheck = 1096;
constexpr int PageWidthLabel = 2011, PageHeightLabel = 2013, MruCountLabel = 2024;
constexpr int CanvasGroup = 2001;
// Display page
constexpr int FixGridSizeEdit = 1086, FixColCountEdit = 1020, FontCombo = 1075, BackPicCombo = 1074;
// The fit-window mode's smallest cell width.
constexpr int FitMinCellEdit = 1700, FitMinCellLabel = 1701;
constexpr int FixGridSizeLabel = 2086, FixColCountLabel = 2020, FontLabel = 2075,
              BackPicLabel = 2074;
// Animation page
constexpr int TimingBaseEdit = 1049, TimingBaseLabel = 2049, FromCurrentCheck = 1097;
constexpr int ConfirmFrameDeleteCheck = 1942;
// Output page
constexpr int EscSingleRadio = 1079, EscDoubleRadio = 1037, EscAutoRadio = 1040;
constexpr int EscGroup = 2079, ConvertReverseCheck = 1080, LightEscCheck = 1094,
              CrossLineCheck = 1095;
constexpr int SaveWithoutSauceCheck = 1820;
// Plug-ins page
constexpr int PluginList = 1088, PluginConfig = 1082, PluginAbout = 1083;
constexpr int PluginFileName = 1084, PluginDescription = 1085;
// The plug-in page's list of skipped files and bad entries.
constexpr int PluginProblems = 1600;
// General page: recovery copies on or off and their interval in seconds.
constexpr int RecoveryCheck = 1601, RecoveryIntervalLabel = 1602, RecoveryIntervalEdit = 1603;
// Scripts page
constexpr int StartupScriptCheck = 1007, PromptScriptCheck = 1005;
// The script page's memory bound: its label and its field.
constexpr int ScriptMemoryLabel = 1400, ScriptMemoryEdit = 1401;
// Keyboard dialog
constexpr int KeyList = 1029, KeyHotKey = 1032, KeyReset = 1034;
// The export wizard and its three pages.
constexpr int ExportWizard = 1013, ExportTypePage = 1002, ExportDelayPage = 1014;
constexpr int ExportFlipPage = 1015;
// Export wizard buttons
constexpr int WizardBack = 1, WizardNext = 2, WizardCancel = 3, WizardFinish = 4;
// Export type page
constexpr int ExportTypePrompt = 1, ExportTypeFlip = 2, ExportTypeDelay = 3;
constexpr int ExportTypeUtf8 = 1821;
constexpr int ExportTypeAsciicast = 1300, ExportTypeGif = 1301, ExportTypeApng = 1302;
// The page of the file types, whose texts the wizard's section holds
constexpr int ExportFileTimingBase = 1303, ExportFileTimingUnit = 1304;
constexpr int ExportFileCellWidth = 1305, ExportFileCellUnit = 1306;
constexpr int ExportFileBlinkPhases = 1307;
// Delay animation page
constexpr int ExportTimingBase = 1, ExportTimingUnit = 2, ExportMaxLineLen = 3;
// Flip-page animation page
constexpr int ExportAutoInsert = 1, ExportProlog = 2, ExportPrologText = 3;
constexpr int ExportLineCount = 4;
constexpr int CharSets = 1011;
// About
constexpr int AboutText = 1;
// Insert frames
constexpr int InsertBefore = 1, InsertAfter = 2, InsertCopy = 3, InsertCount = 4;
// Frame properties
constexpr int FrameTiming = 1;
// Document properties
constexpr int DocSize = 1, DocWidth = 2, DocHeight = 3, DocAuthor = 4, DocKeywords = 5;
constexpr int DocComment = 6, DocMore = 7;
constexpr int DocCodePage = 1800, DocSauceTitle = 1801, DocSauceGroup = 1802, DocSauceDate = 1803;
// Toolbar customisation
constexpr int CustomizeAdd = 1, CustomizeRemove = 2, CustomizeUp = 3, CustomizeDown = 4;
constexpr int CustomizeReset = 5, CustomizeAvailable = 6, CustomizeCurrent = 7;
// Replace (the control ids the language files use)
constexpr int ReplaceText = 1010, ReplaceFore = 1068, ReplaceBack = 1071, ReplaceOptions = 1;
constexpr int ReplaceScopeSelection = 1039, ReplaceScopePage = 1037, ReplaceScopeAll = 1036;
constexpr int ReplaceRun = 1091, ReplaceCancel = 2;
} // namespace dlg
