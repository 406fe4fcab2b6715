// Reading the message form back into code page 932 text.
#include "code_classes.h"

#include "quillan/code_texts.h"
#include "quillan/cp932_text.h"
#include "quillan/pmc_message.h"
#include "quillan/utf8_columns.h"

#include <algorithm>

namespace quillan {

namespace {

using messages::ClassOfPair;
using messages::IsJisByte;
using messages::JisToSjis;
using messages::PairClass;
using messages::SingleByteAssigned;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr bool IsPrintableAscii(unsigned char c) {
    return c >= 0x20 && c <= 0x7E;
}

constexpr bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Walks the form once from left to right: printable ASCII outside runs is copied, runs are decoded
// from hex. Reading goes on after a problem, so one pass can collect several; whether the text may
// be used is left to ok().
class FormReader {
public:
    FormReader(std::string_view form, ControlCodes controls, MessageText& out)
        : form_(form), controls_(controls), out_(out), columns_(form) {}

    void Read() {
        std::size_t i = 0;
        while (i < form_.size()) {
            const auto c = static_cast<unsigned char>(form_[i]);
            if (c == '@') {
                i = Run(i);
            } else if (IsPrintableAscii(c)) {
                Emit(static_cast<char>(c));
                ++i;
            } else {
                std::size_t end = i + 1; // one problem for a stretch of such bytes
                while (end < form_.size() &&
                       !IsPrintableAscii(static_cast<unsigned char>(form_[end])))
                    ++end;
                Problem(i, end - i, MessageProblemKind::NotAscii);
                i = end;
            }
        }
        out_.counts.formLength = form_.size();
    }

private:
    // The run that opens at `at`; returns where reading goes on.
    std::size_t Run(std::size_t at) {
        // Taken now because the loop below asks for later columns, so offsets passed to columns_
        // never go back even though TwoByteNotClosed is reported last.
        const std::size_t runColumn = columns_.At(at);
        const std::size_t close = form_.find('@', at + 1);
        if (close == std::string_view::npos) {
            Problem(at, form_.size() - at, MessageProblemKind::UnclosedRun);
            return form_.size();
        }
        const std::size_t end = close + 1;
        if (close == at + 1) {
            Problem(at, 2, MessageProblemKind::EmptyRun);
            return end;
        }
        // Every run starts with one-byte codes. "@0224220141@" reads 02 (switch), then 2422 as one
        // JIS code, then 01 (switch back), then 41 as "A".
        bool twoByte = false;
        std::size_t i = at + 1;
        while (i < close) {
            // Among two-byte codes, "01" is the switch back: no JIS code starts with 01.
            if (twoByte && close - i >= 2 && form_[i] == '0' && form_[i + 1] == '1') {
                twoByte = false;
                i += 2;
                continue;
            }
            const std::size_t width = twoByte ? 4 : 2;
            // Cut at the closing "@", so a short last code is seen as such instead of reading past
            // the run. A bad digit in it is reported before its odd length.
            const std::size_t digits = std::min(width, close - i);
            int value = 0;
            for (std::size_t k = 0; k < digits; ++k) {
                const int digit = HexValue(form_[i + k]);
                if (digit < 0) {
                    // The codes after it can no longer be told apart: the rest of the run goes.
                    Problem(i + k, 1, MessageProblemKind::BadHexDigit);
                    return end;
                }
                value = value << 4 | digit;
            }
            if (digits < width) {
                Problem(i, digits, MessageProblemKind::OddDigits);
                return end;
            }
            if (twoByte) {
                TwoByte(i, value);
            } else if (value == 0x02) {
                twoByte = true;
            } else {
                OneByte(i, value);
            }
            i += digits;
        }
        // The characters of such a run are already in the text; "@022422@" keeps its character but
        // gets a fatal problem that quotes the whole run.
        if (twoByte) {
            out_.problems.push_back({runColumn, std::string(form_.substr(at, end - at)),
                                     MessageProblemKind::TwoByteNotClosed, true});
        }
        FlushControls();
        return end;
    }

    // 02 does not get here, since Run takes it as the switch. The order of the tests decides which
    // problem a byte gets: a lead byte is named as one before the general test for unassigned
    // bytes.
    void OneByte(std::size_t at, int value) {
        const auto b = static_cast<std::uint8_t>(value);
        if (value == 0x01) return Problem(at, 2, MessageProblemKind::StraySwitchBack);
        // In the text read back, "@" marks runs of control characters, so a plain one would be
        // ambiguous there.
        if (value == '@') return Problem(at, 2, MessageProblemKind::AtSignCode);
        if (IsLeadByte(b)) return Problem(at, 2, MessageProblemKind::LeadByteCode);
        if (!SingleByteAssigned(b)) return Problem(at, 2, MessageProblemKind::NotInCodePage932);
        if (IsControl(b) && controls_ == ControlCodes::AsRuns) {
            // The two digits are kept as written, in their own case, and no byte is decoded.
            // "@0D0A@" comes back as "@0D0A@" but counts 2 characters and 2 bytes, not 6.
            pendingControls_.push_back(form_[at]);
            pendingControls_.push_back(form_[at + 1]);
            Count(1);
            return;
        }
        Emit(static_cast<char>(b));
    }

    void TwoByte(std::size_t at, int value) {
        const unsigned j1 = static_cast<unsigned>(value) >> 8, j2 = value & 0xFF;
        // Stays so when either half is not a JIS byte, so that such a code ends in the same
        // problem as an unassigned pair and JisToSjis is not called for it.
        PairClass pairClass = PairClass::NotAssigned;
        messages::SjisPair sjis{};
        if (IsJisByte(j1) && IsJisByte(j2)) {
            sjis = JisToSjis(static_cast<std::uint8_t>(j1), static_cast<std::uint8_t>(j2));
            pairClass = ClassOfPair(sjis.lead, sjis.trail);
        }
        // NEC-selected IBM extensions fall on rows 89-92 too; their JIS codes mean nothing here.
        if (pairClass != PairClass::JisX0208 && pairClass != PairClass::NecRow13)
            return Problem(at, 4, MessageProblemKind::NotJisX0208Code);
        // Not fatal: the character is still written and counted.
        if (pairClass == PairClass::NecRow13)
            Problem(at, 4, MessageProblemKind::OutsideJisX0208, false);
        FlushControls();
        out_.cp932.push_back(static_cast<char>(sjis.lead));
        out_.cp932.push_back(static_cast<char>(sjis.trail));
        out_.counts.characters += 1;
        out_.counts.bytes += 2;
    }

    void Emit(char c) {
        // Pending controls go first, or they would land after a character that follows them:
        // "@0D41@" gives "@0D@A".
        FlushControls();
        out_.cp932.push_back(c);
        Count(1);
    }

    void Count(std::size_t bytes) {
        out_.counts.characters += 1;
        out_.counts.bytes += bytes;
    }

    // Control characters kept as a run of their own.
    void FlushControls() {
        if (pendingControls_.empty()) return;
        out_.cp932.push_back('@');
        out_.cp932 += pendingControls_;
        out_.cp932.push_back('@');
        pendingControls_.clear();
    }

    void Problem(std::size_t at, std::size_t length, MessageProblemKind kind, bool fatal = true) {
        out_.problems.push_back(
            {columns_.At(at), std::string(form_.substr(at, length)), kind, fatal});
    }

    std::string_view form_;
    ControlCodes controls_;
    MessageText& out_;
    // Hex digits of controls not yet written, two for each, without the "@" marks; neighbours
    // gather here to share one run.
    std::string pendingControls_;
    Utf8Columns columns_;
};

} // namespace

bool MessageText::ok() const {
    // Warnings such as OutsideJisX0208 or OverLimit leave a text usable.
    for (const MessageProblem& problem : problems)
        if (problem.fatal) return false;
    return true;
}

// The text comes back even when problems were found, without the codes that failed. The form
// writer also calls this on a single run to check it and take over its counts.
MessageText MessageFormToCp932(std::string_view form, ControlCodes controls) {
    MessageText text;
    FormReader(form, controls, text).Read();
    return text;
}

std::size_t LengthFor(const MessageCounts& counts, LimitBasis basis) {
    switch (basis) {
    case LimitBasis::Bytes:
        return counts.bytes;
    case LimitBasis::Chars:
        return counts.characters;
    case LimitBasis::Form:
        break;
    }
    return counts.formLength;
}

void HoldAgainstLimit(const MessageCounts& counts, std::optional<std::size_t> maxBytes,
                      std::vector<MessageProblem>& problems, LimitBasis basis) {
    // A length equal to the limit passes, and no limit means no check. The problem concerns the
    // whole message, so its column is 0, which SortProblemsByColumn puts last.
    if (maxBytes && LengthFor(counts, basis) > *maxBytes)
        problems.push_back({0, {}, MessageProblemKind::OverLimit, false, *maxBytes});
}

} // namespace quillan
