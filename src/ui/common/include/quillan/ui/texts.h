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
// Convert's copy failed: the user must not paste what the clipboard still holds.
inline constexpr std::string_view kConvertNotCopied =
    "クリップボードに書き込めません (ほかのプログラムが使用中です)。\n"
    "クリップボードには前の内容が残っています。もう一度「変換」を押してください。";

// The menus.
inline constexpr std::string_view kMenuHelp = "ヘルプ";
inline constexpr std::string_view kMenuHomePage = "ホームページ";
inline constexpr std::string_view kMenuMail = "メール";
inline constexpr std::string_view kMenuVersion = "バージョン";
inline constexpr std::string_view kMenuOther = "その他";
inline constexpr std::string_view kMenuDesktopShortcut = "ﾃﾞｨｽｸﾄｯﾌﾟにｼｮｰﾄｶｯﾄ作成";
inline constexpr std::string_view kMenuCharTable = "文字ごとのコード";
inline constexpr std::string_view kMenuDecode = "コードから文字に戻す";

// The shell actions' failures; each is followed by the address, folder or file it concerns.
inline constexpr std::string_view kHomePageFailed = "ホームページを開けません: ";
inline constexpr std::string_view kMailFailed = "メールを開けません: ";
inline constexpr std::string_view kDesktopFolderMissing = "デスクトップのフォルダーがありません: ";
inline constexpr std::string_view kShortcutFailed = "ショートカットを作れません: ";
inline constexpr std::string_view kProgramPathUnknown = "プログラムの場所が分かりません";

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

} // namespace quillan::ui::text
