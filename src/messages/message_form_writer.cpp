// Writing the message form of a text.
#include "code_classes.h"

#include "quillan/code_texts.h"
#include "quillan/cp932_text.h"
#include "quillan/pmc_message.h"
#include "quillan/utf8_columns.h"

#include <algorithm>

namespace quillan {

namespace {

using messages::ClassOfPair;
using messages::PairClass;
using messages::SingleByteAssigned;

constexpr char kHex[] = "0123456789ABCDEF";

constexpr bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Where a character of the code page 932 text stands in the text the caller gave: its column and
// the character as UTF-8, worked out only for a problem.
class Places {
public:
    virtual ~Places() = default;
    virtual std::size_t Column(std::size_t offset) = 0;
    virtual std::string Piece(std::size_t offset, std::size_t length) = 0;
};

class FormWriter {
public:
    FormWriter(std::string_view cp932, Places& places, MessageForm& out)
        : text_(cp932), places_(places), out_(out) {}

    void Write() {
        out_.form.reserve(text_.size() * 2);
        std::size_t i = 0;
        while (i < text_.size()) {
            const auto b = static_cast<std::uint8_t>(text_[i]);
            if (IsLeadByte(b)) {
                if (i + 1 == text_.size()) {
                    Problem(i, 1, MessageProblemKind::MalformedText);
                    break;
                }
                Pair(i, b, static_cast<std::uint8_t>(text_[i + 1]));
                i += 2;
            } else if (b == '@') {
                i = EmbeddedRun(i);
            } else {
                Single(i, b);
                ++i;
            }
        }
        CloseRun();
        out_.counts.formLength = out_.form.size();
    }

private:
    void Single(std::size_t at, std::uint8_t b) {
        if (b == 0x01 || b == 0x02) return Problem(at, 1, MessageProblemKind::SwitchCode);
        if (!SingleByteAssigned(b)) return Problem(at, 1, MessageProblemKind::NotInCodePage932);
        Count(1);
        if (b >= 0x20 && b <= 0x7E) {
            CloseRun();
            out_.form.push_back(static_cast<char>(b));
            return;
        }
        OpenRun(false);
        AppendHex(b);
    }

    void Pair(std::size_t at, std::uint8_t lead, std::uint8_t trail) {
        switch (ClassOfPair(lead, trail)) {
        case PairClass::NotAssigned:
            return Problem(at, 2, MessageProblemKind::NotInCodePage932);
        case PairClass::NoJisCode:
            return Problem(at, 2, MessageProblemKind::NoJisCode);
        case PairClass::NecRow13:
            Problem(at, 2, MessageProblemKind::OutsideJisX0208, false);
            break;
        case PairClass::JisX0208:
            break;
        }
        Count(2);
        OpenRun(true);
        const JisPair jis = SjisToJis(lead, trail);
        AppendHex(jis.j1);
        AppendHex(jis.j2);
    }

    // A "@" stands for the codes of the well-formed run it opens, as the text read back from a
    // form with its control characters left as runs; any other "@" has no way into the form.
    std::size_t EmbeddedRun(std::size_t at) {
        std::size_t close = at + 1;
        while (close < text_.size() && IsHexDigit(text_[close]))
            ++close;
        if (close < text_.size() && text_[close] == '@' && close > at + 1) {
            const std::string_view run = text_.substr(at, close + 1 - at);
            const MessageText codes = MessageFormToCp932(run);
            if (codes.ok()) {
                for (MessageProblem problem : codes.problems) {
                    problem.column += places_.Column(at) - 1;
                    out_.problems.push_back(std::move(problem));
                }
                out_.counts.characters += codes.counts.characters;
                out_.counts.bytes += codes.counts.bytes;
                // Written as one-byte codes, in upper case, sharing a run with its neighbours.
                OpenRun(false);
                for (std::size_t k = at + 1; k < close; ++k) {
                    const char c = text_[k];
                    out_.form.push_back(c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c);
                }
                twoByte_ = false;
                return close + 1;
            }
        }
        Problem(at, 1, MessageProblemKind::AtSign);
        return at + 1;
    }

    void OpenRun(bool twoByte) {
        if (!inRun_) {
            out_.form.push_back('@');
            inRun_ = true;
        }
        if (twoByte != twoByte_) out_.form.append(twoByte ? "02" : "01");
        twoByte_ = twoByte;
    }

    void CloseRun() {
        if (!inRun_) return;
        if (twoByte_) out_.form.append("01");
        out_.form.push_back('@');
        inRun_ = twoByte_ = false;
    }

    void AppendHex(std::uint8_t b) {
        out_.form.push_back(kHex[b >> 4]);
        out_.form.push_back(kHex[b & 0xF]);
    }

    void Count(std::size_t bytes) {
        out_.counts.characters += 1;
        out_.counts.bytes += bytes;
    }

    void Problem(std::size_t at, std::size_t length, MessageProblemKind kind, bool fatal = true) {
        out_.problems.push_back({places_.Column(at), places_.Piece(at, length), kind, fatal});
    }

    std::string_view text_;
    Places& places_;
    MessageForm& out_;
    bool inRun_ = false;
    bool twoByte_ = false;
};

// The text was code page 932 already: a column counts its characters.
class Cp932Places : public Places {
public:
    explicit Cp932Places(std::string_view cp932) : text_(cp932) {}

    std::size_t Column(std::size_t offset) override {
        for (; countedTo_ < offset; ++counted_)
            countedTo_ += IsLeadByte(static_cast<std::uint8_t>(text_[countedTo_])) ? 2 : 1;
        return counted_ + 1;
    }
    std::string Piece(std::size_t offset, std::size_t length) override {
        const UnicodeText<char> utf8 = Cp932ToUtf8(text_.substr(offset, length));
        return utf8.ok() ? utf8.text : std::string(text_.substr(offset, length));
    }

private:
    std::string_view text_;
    std::size_t countedTo_ = 0;
    std::size_t counted_ = 0;
};

std::size_t Utf8Length(char lead) {
    const auto b = static_cast<unsigned char>(lead);
    return b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

// The text was UTF-8: each problem of its conversion stands as one "?" in the bytes, every other
// character as one code page 932 character, so both are walked side by side.
class Utf8Places : public Places {
public:
    Utf8Places(std::string_view utf8, const Cp932Bytes& converted)
        : utf8_(utf8), cp932_(converted.bytes), problems_(converted.problems), columns_(utf8) {}

    std::size_t Column(std::size_t offset) override {
        Seek(offset);
        return columns_.At(utf8At_);
    }
    // Every problem of the writer is one character.
    std::string Piece(std::size_t offset, std::size_t) override {
        Seek(offset);
        return std::string(utf8_.substr(utf8At_, StepAt(utf8At_)));
    }

private:
    std::size_t StepAt(std::size_t utf8At) {
        while (problem_ < problems_.size() && problems_[problem_].offset < utf8At)
            ++problem_;
        if (problem_ < problems_.size() && problems_[problem_].offset == utf8At)
            return problems_[problem_].length;
        return std::min(Utf8Length(utf8_[utf8At]), utf8_.size() - utf8At);
    }

    // Moves both places on to the character at `offset` in the code page 932 bytes.
    void Seek(std::size_t offset) {
        while (cp932At_ < offset && utf8At_ < utf8_.size()) {
            cp932At_ += IsLeadByte(static_cast<std::uint8_t>(cp932_[cp932At_])) ? 2 : 1;
            utf8At_ += StepAt(utf8At_);
        }
    }

    std::string_view utf8_;
    std::string_view cp932_;
    const std::vector<TextProblem>& problems_;
    std::size_t problem_ = 0;
    std::size_t cp932At_ = 0;
    std::size_t utf8At_ = 0;
    Utf8Columns columns_;
};

} // namespace

bool MessageForm::ok() const {
    for (const MessageProblem& problem : problems)
        if (problem.fatal) return false;
    return true;
}

MessageForm Cp932ToMessageForm(std::string_view cp932) {
    MessageForm form;
    Cp932Places places(cp932);
    FormWriter(cp932, places, form).Write();
    return form;
}

MessageForm Utf8ToMessageForm(std::string_view utf8) {
    const Cp932Bytes converted = Utf8ToCp932(utf8);
    MessageForm form;
    Utf8Places places(utf8, converted);
    FormWriter(converted.bytes, places, form).Write();
    // Each "?" that stands for a problem of the conversion is no character of the text: the
    // problem is named instead, in its place among the others.
    if (converted.ok()) return form;
    Utf8Columns columns(utf8);
    for (const TextProblem& problem : converted.problems) {
        const bool unmappable = problem.kind == TextProblemKind::Unmappable;
        form.problems.push_back(
            {columns.At(problem.offset), std::string(utf8.substr(problem.offset, problem.length)),
             unmappable ? MessageProblemKind::NotInCodePage932 : MessageProblemKind::MalformedText,
             true});
    }
    SortProblemsByColumn(form.problems);
    return form;
}

// One sort for every list of problems: each copy of a sort is code the browser page carries.
void SortProblemsByColumn(std::vector<MessageProblem>& problems) {
    std::stable_sort(problems.begin(), problems.end(),
                     [](const MessageProblem& a, const MessageProblem& b) {
                         const auto key = [](const MessageProblem& p) {
                             return p.column == 0 ? SIZE_MAX : p.column;
                         };
                         return key(a) < key(b);
                     });
}

} // namespace quillan
