#pragma once
// Numbers of the messages this program adds of its own. They live in the
// block 60000-60999, which no message of the specified program uses; the
// texts are in the marked section of strings.inc. Append new messages at
// the next free number of the block, here and there.
#include <cstdint>

namespace own_string {
constexpr uint32_t kFirst = 60000;
constexpr uint32_t kLast = 60999;

constexpr uint32_t kSheetDrawFailed = 60000; // "シートを描画できませんでした。"
constexpr uint32_t kCardsDropped = 60001;    // cards beyond the paper's positions, "%1" their number
constexpr uint32_t kNotKadriFile = 60002;    // "カドリのファイルでないか、ファイルが壊れています。"
constexpr uint32_t kPersonFileSetAside = 60005; // damaged card-data file kept aside, "%1" its copy
constexpr uint32_t kPictureFoundAt = 60006;  // a missing picture found again, "%1" where
constexpr uint32_t kAskSaveChanges = 60010;  // before the document is closed or replaced, "%1" its title
// Files that cannot be read as they are (60020-60029).
constexpr uint32_t kOpenedFolder = 60020;       // "%1" is a folder, not a file
constexpr uint32_t kNotARegularFile = 60021;    // "%1" is no ordinary file (a FIFO, a device)
constexpr uint32_t kNoFileToPrint = 60022;      // printing from the command line names no file
constexpr uint32_t kPaletteSetAside = 60023;    // damaged palette file kept aside, "%1" its copy
constexpr uint32_t kPaletteLeftAsIs = 60024;    // unreadable palette "%1" that could not be kept aside
constexpr uint32_t kPersonFileReadOnly = 60025; // damaged card-data file "%1" not kept aside: no saving
constexpr uint32_t kOpenFailedBecause = 60026;  // "%s" not opened: "%s" the system's reason
constexpr uint32_t kFileTooLarge = 60027;       // "%1" is larger than any file of its kind the program writes
constexpr uint32_t kPersonFileUnreadable = 60028; // card-data file not read, "%1" why: no saving over it this run
// Saves that fail (60060-60069): after the failure, the file and why.
constexpr uint32_t kSaveFailedAt = 60060;         // "%s" the file, "%s" the cause
constexpr uint32_t kSaveTargetNotAFile = 60061;   // the cause: a FIFO, a device or a socket stands there
constexpr uint32_t kDocumentNotStored = 60062;    // the cause: the document could not be put in the file's form
constexpr uint32_t kSavedFileNotReadBack = 60063; // the cause: the written file does not read back
// The system's reasons for a failed file operation (60040-60059), by errno.
constexpr uint32_t kErrorNoSuchFile = 60040;       // ENOENT
constexpr uint32_t kErrorNoPermission = 60041;     // EACCES, EPERM
constexpr uint32_t kErrorLinkLoop = 60042;         // ELOOP
constexpr uint32_t kErrorNotAFolder = 60043;       // ENOTDIR
constexpr uint32_t kErrorIsAFolder = 60044;        // EISDIR
constexpr uint32_t kErrorNameTooLong = 60045;      // ENAMETOOLONG
constexpr uint32_t kErrorReadOnlyVolume = 60046;   // EROFS
constexpr uint32_t kErrorDiskFull = 60047;         // ENOSPC, EDQUOT
constexpr uint32_t kErrorFileTooLarge = 60048;     // EFBIG
constexpr uint32_t kErrorInputOutput = 60049;      // EIO
constexpr uint32_t kErrorTooManyOpenFiles = 60050; // EMFILE, ENFILE
constexpr uint32_t kErrorOutOfMemory = 60051;      // ENOMEM
constexpr uint32_t kErrorBusy = 60052;             // EBUSY, ETXTBSY
constexpr uint32_t kErrorOther = 60053;            // any other: "%s" the number, "%s" the C library's text
// Two instances of the program (60150-60199).
constexpr uint32_t kUserDataInUse = 60150;      // at start: another instance owns the user data
constexpr uint32_t kUserDataNotOurs = 60151;    // a change of the user data that this instance cannot save
constexpr uint32_t kAskOpenReadOnly = 60152;    // "%1" open in another instance: read-only?
constexpr uint32_t kSaveTargetInUse = 60153;    // "%1" open in another instance: not saved
constexpr uint32_t kAskOverwriteChanged = 60154; // "%1" changed since it was read: overwrite?
constexpr uint32_t kReadOnlyTitle = 60155;      // "（読み取り専用）" after a read-only document's name
constexpr uint32_t kAskChangePaperLosing = 60200; // paper change question naming "%1" designs lost
constexpr uint32_t kDesignCopyFailed = 60300; // "デザイン%sの%sに失敗しました。": the file name, the verb
constexpr uint32_t kBitmapPrintWarning = 60301; // unticking bitmap printing: block effects may print wrongly
// The editing view's context menu (60100-60149).
constexpr uint32_t kMenuBringToFront = 60100;   // "一番前へ"
constexpr uint32_t kMenuBringForward = 60101;   // "前へ"
constexpr uint32_t kMenuSendBackward = 60102;   // "後ろへ"
constexpr uint32_t kMenuSendToBack = 60103;     // "一番後ろへ"
constexpr uint32_t kMenuPositionAlign = 60104;  // "位置合わせ..."
constexpr uint32_t kMenuChangeField = 60105;    // "流し込み項目の変更"
constexpr uint32_t kMenuProperties = 60106;     // "プロパティ..."
constexpr uint32_t kMenuBlockAlign = 60107;     // "ブロック合わせ..."
constexpr uint32_t kMenuGroup = 60108;          // "グループ化"
constexpr uint32_t kPaletteNotLoaded = 60250; // a palette file could not be read, "%1" the file
constexpr uint32_t kPaletteNotSaved = 60251;  // a palette file could not be written, "%1" the file
constexpr uint32_t kProfileNotSaved = 60252;  // the settings file could not be written, "%1" the file
constexpr uint32_t kBackgroundWord = 60350;      // "背景", heads the request for the disc
constexpr uint32_t kBackgroundPictureIs = 60351; // a background picture found again, "%s" its file
constexpr uint32_t kQrPlaceholder = 60450;  // "QRコード", shown for a QR code that cannot be drawn
constexpr uint32_t kNoPersonFound = 60550;     // "データがありません。": nothing found by the person search
constexpr uint32_t kEnterFindText = 60551;     // the person search was asked without a text
constexpr uint32_t kNoSortKey = 60552;         // the sort dialog closed without any key
constexpr uint32_t kNoListColumn = 60553;      // the column dialog closed with no column
// User sheets: the editor's field checks, from "用紙名（型番）を入力してください。"
// (kUserSheetFieldFirst) on, an empty and an out-of-range text for each
// field in check order; then the missing name of the user-sheet file.
constexpr uint32_t kUserSheetFieldFirst = 60500;
constexpr uint32_t kUserSheetFieldLast = 60520;
constexpr uint32_t kUnknownUserSheetFile = 60521; // "Unknow user sheet file!!"
// The guide-line editor's checks, "%2d" the number of the line.
constexpr uint32_t kGuideLineBadSize = 60522;     // "サイズが不正な補助線があります。(%2d本目)"
constexpr uint32_t kGuideLineOffLabel = 60523;    // "ラベルからはみ出した補助線があります。(%2d本目)"
constexpr uint32_t kGuideLineOffSheet = 60524;    // "用紙からはみ出した補助線があります。(%2d本目)"
// The text pane (60600-60649).
constexpr uint32_t kTextSheetCaption = 60600;   // "テキスト"
constexpr uint32_t kTextPageTitle = 60601;      // "文字"
// The text panes (60800-60849).
constexpr uint32_t kTextPaneFieldCaption = 60800; // "（流し込み枠：%1）  ", %1 the field's caption
constexpr uint32_t kTextFramePageTitle = 60801;   // "文字枠"
// The text sheet's colour, shadow and outline pages (60410-60449).
constexpr uint32_t kTextDecoPageTitle = 60410;    // "文字色"
constexpr uint32_t kTextShadowPageTitle = 60411;  // "影"
constexpr uint32_t kTextOutlinePageTitle = 60412; // "フチ取り"
constexpr uint32_t kAskKeepSelectedRim = 60414;   // "選択されている縁以外を削除します。\nよろしいですか？"
constexpr uint32_t kAskDeleteLabel = 60700; // the sheet view's question before clearing a label
// Printing (60650-60699): the print pane and its sheet.
constexpr uint32_t kCopiesLabel = 60650;       // "部数(&C):" beside the copies edit
constexpr uint32_t kFrameLinesGroup = 60651;   // "用紙枠" around the frame-line radios
constexpr uint32_t kPrintSidesGroup = 60652;   // "印刷面" around the side radios
constexpr uint32_t kPrinting = 60653;          // the progress dialog's text
constexpr uint32_t kCancelPrinting = 60654;    // its cancel button
constexpr uint32_t kPdfDestination = 60655;    // the printer name of the PDF file destination
constexpr uint32_t kAskDuplex = 60656;         // both sides not alternating on a duplex printer
// The printer set-up dialog's labels of its printer and paper groups.
constexpr uint32_t kSetupPrinterGroup = 60657; // "プリンタ"
constexpr uint32_t kSetupPrinterName = 60658;  // "プリンタ名(&N):"
constexpr uint32_t kSetupStatus = 60659;       // "状態:"
constexpr uint32_t kSetupType = 60660;         // "種類:"
constexpr uint32_t kSetupPlace = 60661;        // "場所:"
constexpr uint32_t kSetupComment = 60662;      // "コメント:"
constexpr uint32_t kSetupReady = 60663;        // the status of a printer that answers
constexpr uint32_t kSetupNoAnswer = 60664;     // the status of one that does not
constexpr uint32_t kSetupPaperSize = 60665;    // "サイズ(&Z):"
constexpr uint32_t kSetupPaperSource = 60666;  // "給紙方法(&S):"
constexpr uint32_t kPdfWritten = 60667;        // the status bar after a PDF job, "%1" the file
constexpr uint32_t kPrintFileFailed = 60668;   // a PDF not written: "%s" the file, "%s" the cause
constexpr uint32_t kNoPersonToPrint = 60669;   // a merged print from the command line with nobody chosen: "%s" the document
// Person data in and out (60950-60999).
constexpr uint32_t kDefinitionNotSaved = 60950;   // the column-definition file could not be written
constexpr uint32_t kBlockedImportColumn = 60951;  // a column of the import that cannot be assigned
constexpr uint32_t kNothingToExport = 60952;      // "保存するデータが入力されていません"
constexpr uint32_t kExportFailed = 60953;         // "保存ができませんでした"
constexpr uint32_t kImportGaveNoPerson = 60954;   // the file gave no person; the current ones stay
constexpr uint32_t kWorkbookUnreadable = 60955;   // an .xls workbook could not be read
constexpr uint32_t kImportQuoteNotClosed = 60956; // a quote that never closes: "%1" its line, read line by line
// The address search (60750-60799).
constexpr uint32_t kAddressNotFound = 60750;   // "住所を確定できませんでした"
constexpr uint32_t kAddressSearchCaption = 60751; // "住所の検索"
constexpr uint32_t kNoPostalDictionary = 60752; // the postal dictionary could not be opened
// Gradient, block-effect and position pages (60850-60899).
constexpr uint32_t kAngleRange = 60850;      // "角度は 0～360°の範囲で指定してください。"
constexpr uint32_t kSizeNotPositive = 60851; // width or height not a number above 0
constexpr uint32_t kIntegerOnly = 60852;     // "整数を入力してください。"
// Label operations of the sheet view (60900-60949).
constexpr uint32_t kAskCopyLabel = 60900;        // "ﾗﾍﾞﾙをｺﾋﾟｰします。よろしいですか？"
constexpr uint32_t kAskMoveLabel = 60901;        // "ﾗﾍﾞﾙを移動します。よろしいですか？"
constexpr uint32_t kAskCopyOverLabel = 60902;    // the copy's target label holds a design
constexpr uint32_t kAskMoveOverLabel = 60903;    // the move's target label holds a design
constexpr uint32_t kLabelPickerCaption = 60904;  // "名刺の選択"
constexpr uint32_t kLabelPickerPrompt = 60905;   // "コピー先の名刺を指定してください"
constexpr uint32_t kLabelSwitchCaption = 60906;  // "名刺切り替え"
// Pictures (60460-60499).
constexpr uint32_t kPicturesNotFound = 60460;     // "%s" how many, "%s" the first few of them, one a line
constexpr uint32_t kMorePicturesNotFound = 60461; // the list's last line, "%s" how many more
// Address search without a dictionary, workbook helper, import bounds (60560-60599).
constexpr uint32_t kAddressLookupNoDictionary = 60560; // the address button when the dictionary is missing
constexpr uint32_t kReadingWorkbook = 60561;           // the wait dialog while the helper reads a workbook
constexpr uint32_t kWorkbookTimedOut = 60562;          // the helper did not finish: "%1" the seconds
constexpr uint32_t kWorkbookHelperMissing = 60563;     // the helper program is missing: "%1" its path
constexpr uint32_t kImportTooManyLines = 60564;        // more lines than one import may bring: "%1" the bound
constexpr uint32_t kImportFileTooLarge = 60565;        // a file larger than one import may read: "%1" MiB
// Recent and dropped files, help (60030-60039).
constexpr uint32_t kRecentFileMissing = 60030;   // a recent file that is gone: "%1" its path, removed from the list
constexpr uint32_t kDroppedFileRefused = 60031;  // a dropped file of no document format: "%1" its name
constexpr uint32_t kHelpCaption = 60032;         // the help window's title
constexpr uint32_t kHelpPageMissing = 60033;     // a help page that is not there: "%1" its path
// Seals and stock shapes (61400-61499).
constexpr uint32_t kPartsFileUnreadable = 61400; // the figure-parts file is missing or damaged
// Calendars and the holiday list (61500-61599).
constexpr uint32_t kCalendarYearMonthRange = 61500; // leaving the format page with a year or month out of range
constexpr uint32_t kHolidayMonthRange = 61501;      // the holiday dialog's month outside 1-12
constexpr uint32_t kHolidayDayRange = 61502;        // the holiday dialog's day outside 1-31
// Picture browsers and favourites (61050-61149).
constexpr uint32_t kFavoritesFull = 61050;        // a 65th favourite is refused
constexpr uint32_t kFavoriteListed = 61051;       // the path is a favourite already
constexpr uint32_t kFavoriteNotAdded = 61052;     // the entry could not be copied
constexpr uint32_t kAskDeleteFavorite = 61053;    // "削除": Yes/No
constexpr uint32_t kAskDeleteAllFavorites = 61054; // "全て削除": Yes/No
constexpr uint32_t kFavoritePreviewFailed = 61055; // the chosen favourite's file does not open
constexpr uint32_t kPictureFileMissing = 61056;   // "指定されたファイルは存在しません。"
constexpr uint32_t kDeviceNotReady = 61057;       // a removable volume without its medium: "%s" its root
constexpr uint32_t kFavoritesSetAside = 61058;    // a damaged favourites file kept aside: "%s" its copy
// Scanner (61600-61699).
constexpr uint32_t kScannerNotFound = 61600;    // no scanner library or no device: nothing to choose or scan with
constexpr uint32_t kScannerOpenError = 61601;   // the chosen scanner would not open
constexpr uint32_t kScannerReadError = 61602;   // the scanner gave no picture
constexpr uint32_t kScannerReading = 61603;     // the progress dialog while a page is read
constexpr uint32_t kEmbeddingMissing = 61604;   // the insert-object command: no embedding on this system
// Design registration: deleting and renaming registered designs (42181-42184).
constexpr uint32_t kAskDeleteDesign = 42181;     // asks before deleting a design: "%s" its name
constexpr uint32_t kDesignDeleteFailed = 42182;  // the design file could not be deleted
constexpr uint32_t kDesignRenameFailed = 42183;  // the design file could not be renamed
constexpr uint32_t kDesignNameTaken = 42184;     // the new name of a rename is registered already
// Picture pane (61800-61849).
constexpr uint32_t kIllustDiscPrompt = 61800;   // a product illustration missing here: asks for the disc
constexpr uint32_t kPictureTooLarge = 61801;    // a picture with more pixels than the picture budget
constexpr uint32_t kPictureUnreadable = 61802;  // a picture file that is damaged or not what its name says
// Background pane (61900-61949).
constexpr uint32_t kSoftEdgeWithoutSides = 61900; // a soft edge on no side is no soft edge
// Decorative frames and the design sheet (62000-62099).
constexpr uint32_t kFrameLockedDelete = 62000; // the managed frame is locked: it stays
constexpr uint32_t kFrameLockedUpdate = 62001; // the managed frame is locked: no other frame replaces it
// Decorative-frame fill page (62100-62199).
constexpr uint32_t kFramePatternMissing = 62100; // leaving the picture choice without a picture
} // namespace own_string
