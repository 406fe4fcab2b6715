/*
 * Carries out the user's actions on one message table: handlers that change the model then call
 * Refresh, which hands the view the new rows, summary and button states. Start brings in the kept
 * limit and profile before the first showing. Opening by dialog, pasting and saving take two
 * steps: a request goes to the view, and the answer comes in through another method. Every live
 * presenter is also in a shared list, through which a change of the kept profile reaches the
 * loaded tables.
 */
#include "quillan/ui/message_table_presenter.h"

#include "quillan/error.h"
#include "quillan/ui/profile_choice.h"
#include "quillan/ui/texts.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace quillan::ui {

namespace {

// Where a path's file name starts: after its last folder separator.
std::size_t NameStart(std::string_view path) {
#ifdef _WIN32
    const std::size_t slash = path.find_last_of("/\\:");
#else
    const std::size_t slash = path.rfind('/');
#endif
    return slash == std::string_view::npos ? 0 : slash + 1;
}

} // namespace

namespace {

// The message tables open now, told when the main window keeps another profile.
std::vector<MessageTablePresenter*>& OpenTables() {
    // The pointers are not owned: the constructor adds a presenter and the destructor takes it
    // out, so none may be created or destroyed while KeptProfileChanged walks the list.
    static std::vector<MessageTablePresenter*> open;
    return open;
}

} // namespace

MessageTablePresenter::MessageTablePresenter(MessageTableView& view, MessageLimitStore& store)
    : view_(view), store_(store) {
    OpenTables().push_back(this);
}

MessageTablePresenter::~MessageTablePresenter() {
    std::erase(OpenTables(), this);
}

void KeptProfileChanged() {
    for (MessageTablePresenter* table : OpenTables()) {
        if (!table->table_.Loaded()) continue; // the next table reads it as it loads
        // The profile is compared before and after because FollowKeptProfile changes nothing when
        // the kept one is the same, and the view then needs no refresh.
        const std::optional<KeptProfile> before = table->keptProfile_;
        table->FollowKeptProfile();
        if (table->keptProfile_ != before) table->Refresh();
    }
}

void MessageTablePresenter::Start() {
    MessageLimit kept;
    try {
        kept = store_.Read();
    } catch (const Error&) {
        // An unreadable settings file was said at start: the table holds no limit.
    }
    table_.SetLimit(kept);
    FollowKeptProfile();
    ShowLimit();
    view_.SetLimitBasis(kept.basis);
    Refresh();
}

// An unreadable settings file, or a kept list that is no list, was said at start: the table
// holds its messages against jis0208 then, as the main window does.
void MessageTablePresenter::FollowKeptProfile() {
    KeptProfile kept;
    Profile profile;
    try {
        kept = store_.ReadProfile();
        // If this throws, `profile` still has its default and `kept` is emptied to match. The
        // early return below spares converting a table again under the same profile.
        profile = ProfileFromKept(kept);
    } catch (const Error&) {
        kept = {};
    }
    if (keptProfile_ == kept) return;
    keptProfile_ = kept;
    table_.SetProfile(profile, table_.Variants());
}

void MessageTablePresenter::Open() {
    view_.AskFileToOpen();
}

void MessageTablePresenter::OpenFile(const std::string& path) {
    // Comes before the load so that the new table is converted under the profile kept now.
    FollowKeptProfile();
    const std::string failure = table_.Open(path);
    if (!failure.empty()) {
        view_.ShowFailure(failure);
        return; // the table stays as it was
    }
    Refresh();
}

void MessageTablePresenter::OpenBytes(std::string name, std::string bytes) {
    // The same bound that the model's Open sets for a file read by path. It is tested first, so an
    // oversized table leaves the current one alone.
    if (bytes.size() > MessageTableModel::kLargestTable) {
        FileUnreadable(name);
        return;
    }
    FollowKeptProfile();
    table_.Load(std::move(bytes));
    // Set after Load, which clears the path; SaveAs later takes its suggested name from it.
    table_.SetSourcePath(std::move(name));
    Refresh();
}

void MessageTablePresenter::FileUnreadable(const std::string& name) {
    view_.ShowFailure(MessageTableModel::CannotReadMessage(name));
}

void MessageTablePresenter::Paste() {
    view_.ReadClipboard();
}

void MessageTablePresenter::Pasted(std::string text) {
    FollowKeptProfile();
    table_.LoadPasted(std::move(text));
    Refresh();
}

void MessageTablePresenter::PasteFailed() {
    view_.ShowFailure(text::kClipboardReadFailed);
}

void MessageTablePresenter::CopyAll() {
    if (!table_.Loaded()) return;
    copy_.Put(view_, table_.ConvertedText());
}

void MessageTablePresenter::SaveAs() {
    if (!table_.Loaded()) return;
    const std::string_view source = table_.SourcePath();
    if (source.empty()) {
        view_.AskFileToSave({}, text::kPastedTableName);
        return;
    }
    // "/tables/list.txt" gives the folder "/tables/" and the name "list.txt"; a bare name gives an
    // empty folder.
    const std::size_t name = NameStart(source);
    view_.AskFileToSave(source.substr(0, name), source.substr(name));
}

void MessageTablePresenter::SaveTo(const std::string& path) {
    const std::string failure = table_.SaveAs(path, pastedForm_);
    if (!failure.empty()) view_.ShowFailure(failure);
}

std::optional<std::string> MessageTablePresenter::BytesToSave() {
    std::string failure;
    std::optional<std::string> bytes = table_.SavedBytes(pastedForm_, failure);
    // An empty result means that the failure has already been shown.
    if (!bytes) view_.ShowFailure(failure);
    return bytes;
}

void MessageTablePresenter::PastedSaveFormChosen(PastedSaveForm form) {
    pastedForm_ = form;
}

// The outer optional is empty for text that is no number, the inner one for no limit: "12a" gives
// the first, while "", blanks and "0" give the second. Blanks may stand before and after the
// digits, and half-width and full-width digits may be mixed.
std::optional<std::optional<std::size_t>> MessageTablePresenter::ParseLimit(std::string_view text) {
    // 64 bits while adding up: size_t is 32 bits in a browser, and a digit more would wrap.
    constexpr std::uint64_t kLargest = std::numeric_limits<std::int32_t>::max();
    constexpr std::string_view kFullWidthZero = "\xEF\xBC\x90"; // ０ to ９: EF BC 90 to 99
    constexpr std::string_view kFullWidthBlank = "\xE3\x80\x80";
    std::uint64_t value = 0;
    bool digits = false, ended = false;
    for (std::size_t i = 0; i < text.size();) {
        int digit = -1;
        std::size_t width = 1;
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (text.substr(i, 2) == kFullWidthZero.substr(0, 2) && i + 2 < text.size() &&
                   static_cast<unsigned char>(text[i + 2]) >= 0x90 &&
                   static_cast<unsigned char>(text[i + 2]) <= 0x99) {
            // The third byte carries the digit: ５ is EF BC 95, and 0x95 - 0x90 is 5.
            digit = static_cast<unsigned char>(text[i + 2]) - 0x90;
            width = 3;
        } else if (c == ' ' || c == '\t') {
        } else if (text.substr(i, 3) == kFullWidthBlank) {
            width = 3;
        } else {
            return std::nullopt;
        }
        if (digit >= 0) {
            if (ended) return std::nullopt; // "1 2" is not a number
            digits = true;
            // Capped at each digit: 2147483647 * 10 + 9 still fits in 64 bits, and a longer number
            // stays at the cap, the largest value the settings can hold.
            value = std::min(value * 10 + static_cast<std::uint64_t>(digit), kLargest);
        } else if (digits) {
            ended = true;
        }
        i += width;
    }
    if (value == 0) return std::optional<std::size_t>();
    return std::optional<std::size_t>(static_cast<std::size_t>(value));
}

void MessageTablePresenter::LimitTyped(std::string_view text) {
    const auto typed = ParseLimit(text);
    if (!typed) {
        // The field goes back to the limit in force, since the rejected text was never applied.
        ShowLimit();
        view_.ShowFailure(text::kLimitNotNumber);
        return;
    }
    MessageLimit limit = table_.Limit();
    limit.maxLength = *typed;
    ChangeLimit(limit);
}

void MessageTablePresenter::LimitEntered(std::string_view text) {
    LimitTyped(text);
    // A valid text is shown again in its plain form: " 0120" becomes "120", and "0" becomes an
    // empty field.
    ShowLimit();
}

void MessageTablePresenter::LimitBasisChosen(LimitBasis basis) {
    MessageLimit limit = table_.Limit();
    limit.basis = basis;
    ChangeLimit(limit);
}

void MessageTablePresenter::ChangeLimit(const MessageLimit& limit) {
    // An unchanged limit causes no write to the settings. The table takes a new one first, so it
    // stays in force even when the write fails and only the failure is shown.
    if (limit == table_.Limit()) return;
    table_.SetLimit(limit);
    Refresh();
    try {
        store_.Write(limit);
    } catch (const Error& error) {
        view_.ShowFailure(error.what());
    }
}

void MessageTablePresenter::ShowLimit() {
    const std::optional<std::size_t> length = table_.Limit().maxLength;
    view_.SetLimitText(length ? std::to_string(*length) : std::string());
}

void MessageTablePresenter::ReplaceVariants(bool on) {
    if (on == table_.Variants()) return;
    table_.SetProfile(table_.CurrentProfile(), on);
    Refresh();
}

void MessageTablePresenter::ReplaceRowVariants(std::optional<std::size_t> row) {
    if (!table_.Loaded()) return;
    if (!row || *row >= table_.RowCount()) {
        view_.ShowFailure(text::kChooseRowToReplace);
        return;
    }
    if (!table_.ReplaceVariantsInRow(*row)) {
        view_.ShowFailure(text::kNothingToReplaceInRow);
        return;
    }
    Refresh();
    // Shown only with a problem, the row may have gone: the one now in its place.
    if (table_.RowCount() > 0) view_.SelectRow(std::min(*row, table_.RowCount() - 1));
}

void MessageTablePresenter::ShowProblemsOnly(bool only) {
    if (only == table_.ProblemsOnly()) return;
    table_.SetProblemsOnly(only);
    Refresh();
}

void MessageTablePresenter::NextProblem(std::optional<std::size_t> current) {
    if (!table_.Loaded()) return;
    const std::optional<std::size_t> next = table_.NextProblemRow(current);
    if (next)
        view_.SelectRow(*next);
    else
        view_.ShowFailure(text::kNoProblemRow);
}

void MessageTablePresenter::Refresh() {
    view_.RowsChanged(table_);
    view_.SetSummary(table_.Summary());
    view_.EnableTableActions(table_.Loaded());
    view_.SetPastedSaveForm(pastedForm_, table_.Pasted());
}

} // namespace quillan::ui
