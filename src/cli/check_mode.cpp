// --check: names each character that a FANUC control cannot show, and prints nothing else.
#include "each_character.h"
#include "modes.h"
#include "problem_messages.h"

#include "quillan/cp932_text.h"
#include "quillan/utf8_columns.h"

namespace quillan::cli {

namespace {

// Bytes of the UTF-8 character that starts with `lead`.
std::size_t Utf8Length(char lead) {
    const auto b = static_cast<unsigned char>(lead);
    return b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

class CheckMode : public InputMode {
public:
    explicit CheckMode(const ModeContext& context)
        : options_(context.options), messages_(context.messages), profile_(context.profile) {}

    bool Take(std::string_view text, std::string_view where) override {
        return options_.encoding == Encoding::Cp932 ? TakeCp932(text, where)
                                                    : TakeUtf8(text, where);
    }

private:
    // Columns count the characters of code page 932 text.
    bool TakeCp932(std::string_view text, std::string_view where) {
        bool fine = true;
        std::size_t column = 0;
        ForEachCharacter(text, [&](const CharInfo& info) {
            ++column;
            if (Holds(info)) return;
            Name(where, column, info);
            fine = false;
        });
        return fine;
    }

    // Characters outside code page 932 and those outside JIS X 0208 are named in the order they
    // stand in the line. Each problem of the conversion stands as one "?" in its bytes, so the
    // bytes and the text are walked side by side.
    bool TakeUtf8(std::string_view text, std::string_view where) {
        const Cp932Bytes converted = Utf8ToCp932(text);
        Utf8Columns columns(text);
        auto problem = converted.problems.begin();
        std::size_t offset = 0; // in the text, of the character at hand
        bool fine = true;
        ForEachCharacter(converted.bytes, [&](const CharInfo& info) {
            if (problem != converted.problems.end() && problem->offset == offset) {
                if (problem->kind == TextProblemKind::Malformed || !options_.replace) {
                    AppendTextProblem(messages_.Buffer(), where, columns.At(offset), *problem,
                                      text.substr(offset, problem->length), &profile_);
                    messages_.FlushIfLarge();
                    fine = false;
                }
                offset += problem->length;
                ++problem;
                return;
            }
            if (!Holds(info)) {
                Name(where, columns.At(offset), info);
                fine = false;
            }
            if (offset < text.size()) offset += Utf8Length(text[offset]);
        });
        return fine;
    }

    bool Holds(const CharInfo& info) const { return profile_.Holds(info); }

    void Name(std::string_view where, std::size_t column, const CharInfo& info) {
        if (profile_.IsDefault()) {
            AppendOutsideJis(messages_.Buffer(), where, column, info);
        } else {
            AppendOutsideProfile(messages_.Buffer(), where, column, info, profile_);
        }
        messages_.FlushIfLarge();
    }

    const Options& options_;
    MessageWriter& messages_;
    const Profile& profile_;
};

} // namespace

std::unique_ptr<InputMode> MakeCheckMode(const ModeContext& context) {
    return std::make_unique<CheckMode>(context);
}

} // namespace quillan::cli
