/*
 * Words a file problem as a Japanese remark in brackets, with a leading space so that it can
 * follow a path directly.
 */
#include "file_problem_text.h"

namespace quillan {

std::string FileProblemSuffix(platform::FileProblem problem) {
    using platform::FileProblem;
    switch (problem) {
    case FileProblem::Folder:
        return " (同じ名前のフォルダーがあります)";
    case FileProblem::Link:
        return " (リンクです。リンク先は読み書きしません)";
    case FileProblem::NotRegular:
        return " (通常のファイルではありません)";
    case FileProblem::TooLarge:
        return " (ファイルが大きすぎます)";
    case FileProblem::NoAccess:
        return " (アクセス権がありません)";
    case FileProblem::InUse:
        return " (ほかのプログラムが使用中です)";
    case FileProblem::ReadOnly:
        return " (読み取り専用です)";
    case FileProblem::Other:
        // No reason is worded here; the empty result lets the message end at the path.
        break;
    }
    return {};
}

} // namespace quillan
