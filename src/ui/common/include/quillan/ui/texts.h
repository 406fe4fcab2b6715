// Every text the windows show, in UTF-8: captions, menus, tool windows and messages. A front end
// converts these to its toolkit's strings and never writes a text of its own.
#pragma once

#include <string_view>

namespace quillan::ui::text {

// The main window.
inline constexpr std::string_view kInitialCaption = "Quillan ";
inline constexpr std::string_view kCaptionPrefix = "Quillan Ver"; // followed by the version
inline constexpr std::string_view kLabel1 = "ｼﾌﾄJIS  ";
inline constexpr std::string_view kLabel2 = "JIS  ";
inline constexpr std::string_view kLabel3 = "ﾌｧﾅｯｸｺｰﾄﾞ ";
inline constexpr std::string_view kRadioButton4 = "変換後ｸﾘｯﾌﾟﾎﾞｰﾄﾞに移動無し　　";
inline constexpr std::string_view kButton1 = "変換";
inline constexpr std::string_view kButton2 = "クリアー";
inline constexpr std::string_view kButton3 = "終了";
// Names for screen readers of the controls that show no caption of their own.
inline constexpr std::string_view kInputName = "変換する文字";
inline constexpr std::string_view kChoiceNames[] = {
    "シフトJISをクリップボードへ", "JISをクリップボードへ", "ファナックコードをクリップボードへ"};
inline constexpr std::string_view kMenuBarName = "メニュー";
// A box's button that closes it; a tool window's close button.
inline constexpr std::string_view kOk = "OK";
inline constexpr std::string_view kClose = "閉じる";
// A choice's button that leaves things as they were.
inline constexpr std::string_view kCancel = "キャンセル";

// Convert's copy failed: the user must not paste what the clipboard still holds.
inline constexpr std::string_view kConvertNotCopied =
    "クリップボードに書き込めません (ほかのプログラムが使用中です)。\n"
    "クリップボードには前の内容が残っています。もう一度「変換」を押してください。";

// A page's copy that came too late for the browser, which lets a page write the clipboard only
// just after a click or a key; the window offers a button (kCopyNow) that copies on its click.
inline constexpr std::string_view kCopyNeedsClick =
    "処理に時間がかかったため、ブラウザーがクリップボードへの書き込みを許可しませんでした。\n"
    "クリップボードには前の内容が残っています。「クリップボードにコピー」を押してください。";
inline constexpr std::string_view kCopyNow = "クリップボードにコピー";

// What the input box says when characters became "?" as they came in: the list follows.
inline constexpr std::string_view kReplacedNote = "コードページ932にない文字を「?」にしました:";
inline constexpr std::string_view kListSeparator = "、";

// The About box on an X11 desktop, where the clipboard's text belongs to the window that copied
// it: after Quillan closes, it stays only where a clipboard manager took it over.
inline constexpr std::string_view kClipboardAfterExit =
    "コピーした行は、Quillan の終了後はクリップボードマネージャーがある場合にだけ残ります。";

// The browser page when it cannot start at all: written into the page when it is made, as the
// program's texts come only once it runs. One literal each, so the page's maker can read them.
inline constexpr std::string_view kPageCannotStart =
    "このブラウザーではこのページを開始できません。新しいブラウザーで開いてください。";
inline constexpr std::string_view kPageNeedsJavaScript = "このページには JavaScript が必要です。";

// The menus.
inline constexpr std::string_view kMenuHelp = "ヘルプ";
inline constexpr std::string_view kMenuHomePage = "ホームページ";
inline constexpr std::string_view kMenuMail = "メール";
inline constexpr std::string_view kMenuVersion = "バージョン";
inline constexpr std::string_view kMenuOther = "その他";
inline constexpr std::string_view kMenuDesktopShortcut = "ﾃﾞｨｽｸﾄｯﾌﾟにｼｮｰﾄｶｯﾄ作成";
inline constexpr std::string_view kMenuCharTable = "文字ごとのコード";
inline constexpr std::string_view kMenuDecode = "コードから文字に戻す";

// The profile: what the FANUC row's mark and the per-character table hold text against.
inline constexpr std::string_view kMenuProfile = "プロファイル…";
inline constexpr std::string_view kProfileTitle = "プロファイル";
inline constexpr std::string_view kProfilePrompt =
    "ファナックの行の赤と文字ごとのコードが、文字を調べる相手:";
inline constexpr std::string_view kProfileJis0208 = "JIS X 0208";
inline constexpr std::string_view kProfileJis0208Item =
    "JIS X 0208 (既定: ファナックで表示できる全角文字)";
inline constexpr std::string_view kProfileIso840 = "ISO 840";
inline constexpr std::string_view kProfileIso840Item =
    "ISO 840 (プログラムのコメント: 英大文字、数字、空白と % ( ) + , - . / : # * =)";
inline constexpr std::string_view kProfileListItem = "文字リスト: "; // then its label
inline constexpr std::string_view kProfileListCount = " 文字)";      // "list.txt (600 文字)"
inline constexpr std::string_view kProfileOpenList = "文字リストのファイルを開く…";
// After a file's name.
inline constexpr std::string_view kProfileListUnreadable =
    " は文字リストとして読めません (UTF-8 かコードページ932 のテキストで、1 文字以上)";
inline constexpr std::string_view kProfileKeptUnreadable =
    "保存されたプロファイルの文字リストを読めません。JIS X 0208 で調べます: ";
// The FANUC row's mark under another profile: "プロファイル「ISO 840」にない文字:".
inline constexpr std::string_view kProfileUnheldBefore = "プロファイル「";
inline constexpr std::string_view kProfileUnheldAfter = "」にない文字:";
inline constexpr std::string_view kProfileUnheldCount = "、うちプロファイルにない文字 ";
// After the set's name in the per-character table.
inline constexpr std::string_view kOutsideProfileMark = " (プロファイル外)";

// The shell actions' failures; each is followed by the address, folder or file it concerns.
inline constexpr std::string_view kHomePageFailed = "ホームページを開けません: ";
inline constexpr std::string_view kMailFailed = "メールを開けません: ";
inline constexpr std::string_view kDesktopFolderMissing = "デスクトップのフォルダーがありません: ";
inline constexpr std::string_view kShortcutFailed = "ショートカットを作れません: ";
inline constexpr std::string_view kProgramPathUnknown = "プログラムの場所が分かりません";

// The FANUC row's mark: a heading, then one line per character, "…" when there were more.
inline constexpr std::string_view kFanucUnshownHeading =
    "ファナックで表示できない文字 (JIS X 0208 の外の全角文字):";
inline constexpr std::string_view kMore = "…";

// The character sets, as the windows name them (quillan-codes keeps English names for scripts).
inline constexpr std::string_view kSetAscii = "ASCII";
inline constexpr std::string_view kSetHalfWidthKatakana = "半角カナ";
inline constexpr std::string_view kSetOtherSingleByte = "1バイトの未定義コード";
inline constexpr std::string_view kSetJisNonKanji = "JIS非漢字";
inline constexpr std::string_view kSetJisLevel1 = "JIS第1水準";
inline constexpr std::string_view kSetJisLevel2 = "JIS第2水準";
inline constexpr std::string_view kSetNecRow13 = "NEC特殊文字";
inline constexpr std::string_view kSetNecIbm = "NEC選定IBM拡張文字";
inline constexpr std::string_view kSetIbm = "IBM拡張文字";
inline constexpr std::string_view kSetUserDefined = "ユーザー定義文字";
inline constexpr std::string_view kSetUnassigned = "未定義";

// The per-character table.
inline constexpr std::string_view kCharTableTitle = kMenuCharTable;
inline constexpr std::string_view kCopy = "コピー";
inline constexpr std::string_view kCharTableHeaders[] = {"文字", "Unicode", "SJIS", "JIS",
                                                         "区点", "FANUC",   "種別"};
inline constexpr std::string_view kCharCount = " 文字"; // after the count
inline constexpr std::string_view kFanucUnshownCount =
    "、うちファナックで表示できない文字 (JIS X 0208 の外の全角文字) "; // before the count
inline constexpr std::string_view kClipboardFailed = "クリップボードに書き込めません";

// The window that turns code rows back into text.
inline constexpr std::string_view kDecodeTitle = kMenuDecode;
inline constexpr std::string_view kDecodeRowLabel = "コード";
inline constexpr std::string_view kDecodeKindLabel = "種類";
inline constexpr std::string_view kDecodeTextLabel = "文字";
inline constexpr std::string_view kDecodeProblemsLabel = "問題";
inline constexpr std::string_view kDecodeRowPlaceholder = "82A0 41 など、コードの列を貼り付け";
inline constexpr std::string_view kDecodeKinds[] = {"SJIS", "JIS", "FANUC"};
// "<column> 文字目 「<group>」: <reason>"
inline constexpr std::string_view kProblemColumn = " 文字目 「";
inline constexpr std::string_view kProblemReason = "」: ";
inline constexpr std::string_view kNotHex = "16進数ではありません";
inline constexpr std::string_view kWrongLength =
    "桁数が合いません (2 桁か 4 桁、ファナックは 5 桁も)";
inline constexpr std::string_view kLeadByteAlone = "2バイト文字の1バイト目だけです";
inline constexpr std::string_view kNotACode = "このコードの文字はありません";
inline constexpr std::string_view kNotInCodePage932 = "コードページ932にない文字です";
// After the kind's name: the row reads cleanly as that kind.
inline constexpr std::string_view kCleanAs = " として読むと問題はありません";
inline constexpr std::string_view kReadAs = " として読む";

// The message table window and the PMC message form of the input.
inline constexpr std::string_view kMessageTableTitle = "メッセージ表";
inline constexpr std::string_view kMenuMessageTable = "メッセージ表";
inline constexpr std::string_view kMenuCopyMessageForm = "PMCメッセージをコピー";
inline constexpr std::string_view kMessageTableHeaders[] = {
    "行", "番号", "文字", "PMCメッセージ", "バイト", "問題"};
inline constexpr std::string_view kOpenFile = "開く...";
inline constexpr std::string_view kPasteLines = "貼り付け";
inline constexpr std::string_view kCopyAll = "すべてコピー";
inline constexpr std::string_view kSaveAs = "名前を付けて保存...";
inline constexpr std::string_view kLimitLabel = "上限 (バイト):";
// What the limit counts, in the order of LimitBasis: the form, the text's bytes, its characters.
inline constexpr std::string_view kLimitOnLabel = "数え方:";
inline constexpr std::string_view kLimitBases[] = {"PMCメッセージ", "文字のバイト数", "文字数"};
// A limit typed that is not a number: the box goes back to the limit kept.
inline constexpr std::string_view kLimitNotNumber =
    "上限には数字を入れてください (0 か空で上限なし)";
inline constexpr std::string_view kProblemsOnly = "問題のある行だけ";
// Each message's characters outside the profile put in by their one variant it holds (压 → 壓).
inline constexpr std::string_view kReplaceVariants = "異体字に置き換え";
inline constexpr std::string_view kVariantsReplaced = "置き換えました: "; // then "压 → 壓、…"
inline constexpr std::string_view kReplaceRow = "この行を置き換え";
inline constexpr std::string_view kChooseRowToReplace = "置き換える行を選んでください。";
inline constexpr std::string_view kNothingToReplaceInRow =
    "この行には、置き換えられる文字 (異体字がひとつだけの文字) がありません。";
// The input box's note: its button, and what it says when the box changed since.
inline constexpr std::string_view kReplaceInInput = "置き換え";
inline constexpr std::string_view kInputChangedSinceNote =
    "入力が変わったか、どの「?」を置き換えるか決められないため、置き換えませんでした。"
    "もう一度貼り付けてください。";
inline constexpr std::string_view kNextProblem = "次の問題 (F8)";
inline constexpr std::string_view kNoProblemRow = "問題のある行はありません";
// How a pasted table is saved, in the order of PastedSaveForm.
inline constexpr std::string_view kSaveFormLabel = "貼り付けた表の保存:";
inline constexpr std::string_view kSaveForms[] = {"コードページ932、CR LF", "UTF-8、LF"};
// "3 行目の「😀」はコードページ932にない…"
inline constexpr std::string_view kCannotSaveCp932Line = " 行目の「";
inline constexpr std::string_view kCannotSaveCp932 =
    "」はコードページ932にないため、コードページ932では保存できません (UTF-8 なら保存できます)";
// 貼り付け when the system would not give the clipboard's text.
inline constexpr std::string_view kClipboardReadFailed = "クリップボードを読み込めません";
// The kinds of file that 開く... and 名前を付けて保存... offer, and their patterns.
inline constexpr std::string_view kTableFiles = "テキスト (*.txt;*.csv;*.tsv)";
inline constexpr std::string_view kTableFilePatterns = "*.txt;*.csv;*.tsv";
inline constexpr std::string_view kAllFiles = "すべてのファイル (*.*)";
inline constexpr std::string_view kAllFilePatterns = "*.*";
// The name a browser saves a pasted table under; an opened file keeps its own name.
inline constexpr std::string_view kPastedTableName = "messages.txt";
inline constexpr std::string_view kMessageTableEmpty =
    "メッセージ表のファイルを開くか、ここへドロップするか、行を貼り付けてください";
inline constexpr std::string_view kMessageCount = " 件のメッセージ"; // after the count
inline constexpr std::string_view kFailedCount = "、変換できない行 ";
inline constexpr std::string_view kFlaggedCount = "、問題のある行 ";
// What was taken for the table, after the counts: " (コードページ932、CR
// LF、アドレス,番号,パス,文字)".
inline constexpr std::string_view kFactsOpen = " (";
inline constexpr std::string_view kFactsSeparator = "、";
inline constexpr std::string_view kFactsClose = ")";
inline constexpr std::string_view kEncodingUtf8 = "UTF-8";
inline constexpr std::string_view kEncodingCp932 = "コードページ932";
inline constexpr std::string_view kEncodingUndecided = " と判定できず";
inline constexpr std::string_view kLineEndsMixed = "LF と CR LF";
inline constexpr std::string_view kLayoutTool = "アドレス,番号,パス,文字";
inline constexpr std::string_view kLayoutTabs = "タブ区切りの最後の列";
inline constexpr std::string_view kLayoutPlain = "1行1メッセージ";
inline constexpr std::string_view kMnemonicSections = "%@4 のみ";
inline constexpr std::string_view kCannotRead = "を読み込めません"; // after the file's name
inline constexpr std::string_view kCannotWrite = "に書き込めません";
// Why a file cannot be read or written, after kCannotRead or kCannotWrite.
inline constexpr std::string_view kFileIsFolder = " (同じ名前のフォルダーがあります)";
inline constexpr std::string_view kFileIsLink = " (リンクです。リンク先は読み書きしません)";
inline constexpr std::string_view kFileNotRegular = " (通常のファイルではありません)";
inline constexpr std::string_view kFileTooLarge = " (ファイルが大きすぎます)";
inline constexpr std::string_view kFileNoAccess = " (アクセス権がありません)";
inline constexpr std::string_view kFileInUse = " (ほかのプログラムが使用中です)";
inline constexpr std::string_view kFileReadOnly = " (読み取り専用です)";
// The page: the browser's local storage refused the settings (full, or turned off).
inline constexpr std::string_view kCannotKeepSettings = "設定をブラウザーに保存できません";
inline constexpr std::string_view kMessageFormFailed = "PMCメッセージにできません:";
// "<column> 文字目 「<piece>」: <reason>"; the limit has no column.
inline constexpr std::string_view kProblemNotInCodePage932 = "コードページ932にない文字です";
inline constexpr std::string_view kProblemMalformed = "文字として読めません";
inline constexpr std::string_view kProblemNoJisCode =
    "JIS の2バイトコードがありません (NEC/IBM拡張文字、ユーザー定義文字)";
inline constexpr std::string_view kProblemAtSign = "「@」は書けません (コードの列を始めます)";
inline constexpr std::string_view kProblemSwitchCode =
    "制御文字 01 と 02 は書けません (1バイトと2バイトの切り替えです)";
inline constexpr std::string_view kProblemOutsideJisX0208 =
    "JIS X 0208 の外の文字です (NEC特殊文字): 書きますが、表示できない装置があります";
inline constexpr std::string_view kProblemNotAscii = "「@…@」の外の、ASCII でない文字です";
inline constexpr std::string_view kProblemUnclosedRun = "「@」が閉じていません";
inline constexpr std::string_view kProblemEmptyRun = "「@@」の中が空です";
inline constexpr std::string_view kProblemBadHexDigit = "16進数ではありません";
inline constexpr std::string_view kProblemOddDigits = "桁が余っています (コードの半分です)";
inline constexpr std::string_view kProblemTwoByteNotClosed =
    "2バイトのコードが「01」なしで終わっています";
inline constexpr std::string_view kProblemStraySwitchBack = "「02」のない「01」です";
inline constexpr std::string_view kProblemNotJisX0208Code = "JIS X 0208 のコードではありません";
inline constexpr std::string_view kProblemLeadByteCode = "2バイト文字の1バイト目です";
inline constexpr std::string_view kProblemAtSignCode = "「@」のコード 40 は書き戻せません";
inline constexpr std::string_view kProblemOverLimit = "上限のバイト数を超えています";
// After it: " (14 バイト、上限 10)".
inline constexpr std::string_view kOverLimitBytes = " バイト、上限 ";
// The same when the limit holds against the text's characters: "(12 文字、上限 10)".
inline constexpr std::string_view kProblemOverCharLimit = "上限の文字数を超えています";
inline constexpr std::string_view kOverLimitChars = " 文字、上限 ";
inline constexpr std::string_view kProblemControlCharacter =
    "制御文字です (メッセージには書けません。行はそのままです)";
inline constexpr std::string_view kProblemDoubledCr =
    "行末の前の余分な CR です (CR CR LF: 二重に変換されたファイルでは?)";
// The line-wide problems: "「<piece>」: <reason>", or the reason alone.
inline constexpr std::string_view kProblemWrongEncoding =
    "この行だけがこの文字コードでしか読めず、ファイルの文字コードと違います";
inline constexpr std::string_view kProblemFieldBlanks =
    "メッセージの行に見えますが、項目の前後に空白があります (アドレス,番号,パス,文字)";
inline constexpr std::string_view kProblemFullWidthField =
    "メッセージの行に見えますが、項目に全角の数字かカンマがあります (アドレス,番号,パス,文字)";
inline constexpr std::string_view kProblemMissingField =
    "メッセージの行に見えますが、項目が足りません (アドレス,番号,パス,文字)";
// After the reason: " (行 5)", the earlier line.
inline constexpr std::string_view kProblemRepeatedNumber = "前の行と同じメッセージ番号です";
inline constexpr std::string_view kProblemRepeatedAddress = "前の行と同じアドレスです";
inline constexpr std::string_view kProblemOutsideProfile =
    "プロファイルにない文字です (書き込みますが、表示されないことがあります)";
inline constexpr std::string_view kProblemEarlierLine = " (行 ";

// When a window cannot be made (the system is out of resources): the error box says which part.
inline constexpr std::string_view kCannotCreateControl = "コントロールを作成できません";
inline constexpr std::string_view kCannotCreateWindow = "ウィンドウを作成できません";
inline constexpr std::string_view kCannotCreateMenu = "メニューを作成できません";
inline constexpr std::string_view kCannotCreateToolTips = "ツールチップを作成できません";
inline constexpr std::string_view kCannotRegisterWindowClass = "ウィンドウクラスを登録できません";
inline constexpr std::string_view kCannotRegisterEditClass = "編集ボックスのクラスを登録できません";

// An edit box's context menu, items and keys as a Japanese Windows shows them.
inline constexpr std::string_view kEditMenuUndo = "元に戻す(&U)";
inline constexpr std::string_view kEditMenuCut = "切り取り(&T)";
inline constexpr std::string_view kEditMenuCopy = "コピー(&C)";
inline constexpr std::string_view kEditMenuPaste = "貼り付け(&P)";
inline constexpr std::string_view kEditMenuDelete = "削除(&D)";
inline constexpr std::string_view kEditMenuSelectAll = "すべて選択(&A)";

} // namespace quillan::ui::text
