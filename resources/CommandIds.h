#pragma once
// The command ids of the main window that the code names.
#include <cstdint>

namespace cmd {
// Tool panes.
constexpr int32_t kDesign = 32770, kBackground = 32952, kText = 32771, kArtText = 32778, kImage = 32775,
                  kFigure = 32774, kStamp = 32953, kFrame = 32954, kQrCode = 32990, kCalendar = 32996,
                  kBarcode = 33000, kPartsList = 33001, kSelectPerson = 32985, kPrint = 32777, kSheetView = 32940,
                  kGuideMenu = 32776;
// File.
constexpr int32_t kFileNew = 57600, kFileOpen = 57601, kFileSave = 57603, kFileSaveAs = 57604,
                  kRegisterDesign = 32961, kChangePaper = 32977, kPrintSetup = 57606, kBackupPersons = 32978,
                  kBackupUserSheets = 32980, kBackupDesigns = 32983, kRestorePersons = 32979,
                  kRestoreUserSheets = 32981, kRestoreDesigns = 32984, kRecentFiles = 57616, kAppExit = 57665;
// Edit.
constexpr int32_t kUndo = 57643, kRedo = 57644, kSelectAll = 32795, kSelectNone = 32796, kDelete = 32785,
                  kCut = 57635, kCopy = 57634, kPaste = 57637, kCardData = 32972, kCopyWhole = 32772,
                  kInsertObject = 57856;
// View.
constexpr int32_t kZoom25 = 32925, kZoom400 = 32932, kFitWhole = 32911, kRefresh = 32933, kCentrePaper = 32938,
                  kGridShow = 32963, kGridSnap = 32964, kGridSettings = 32965, kGuideAdd = 32967,
                  kGuideClear = 32968, kGuideSnap = 32969, kBlockFramesAll = 32991, kBlockFramesMerge = 32992,
                  kBlockFramesNone = 32993, kCardSide = 32976, kLabelSwitch = 33003, kZoomIn = 32907,
                  kZoomOut = 32941, kZoomDialog = 33136, kShowObjects = 32987, kShowBackground = 32988,
                  kShowDecoFrames = 32989;
// Layout.
constexpr int32_t kBringToFront = 32842, kBringForward = 32841, kSendBackward = 32839, kSendToBack = 32840,
                  kRotateRight = 32846, kRotateLeft = 32845, kRotateTool = 32843, kResetRotation = 32844,
                  kCentreH = 32835, kCentreV = 32849, kDistributeH = 32837, kDistributeV = 32851,
                  kPositionAlign = 32832, kBlockAlign = 32831, kLock = 32838, kUnlock = 32848, kGroup = 32834,
                  kUngroup = 32847, kFlipH = 32836, kFlipV = 32850, kStandardRatio = 32833, kProperties = 32871;
// Settings.
constexpr int32_t kOptions = 32862, kTwainSource = 32864, kPalette = 32863, kUserSheets = 32865;
// Help and the frame's keys.
constexpr int32_t kHelpIndex = 57667, kMakerPage = 32970, kSellerPage = 32971, kAbout = 57664, kContextHelp = 57670,
                  kHelpMode = 57669, kDefaultHelp = 57671, kCancelTool = 32768, kNextPane = 57680,
                  kPrevPane = 57681;
} // namespace cmd
