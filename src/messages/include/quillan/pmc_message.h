// The message form of PMC message data: printable ASCII but "@" as itself; "@" opens a run of hex
// codes that the next "@" closes. In a run, "02" switches to two-byte codes (four digits, the
// JIS X 0208 code) and "01" back to one-byte codes (two digits). A run starts with one-byte codes
// and ends with them. "ｱ漢A" is "@B102344101@A".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillan {

enum class MessageProblemKind {
    // Writing the form.
    NotInCodePage932, // a character or byte that code page 932 does not hold
    MalformedText,    // bytes that are not valid UTF-8, or a lead byte at the very end
    NoJisCode,        // NEC-selected IBM and IBM extensions, user-defined: no JIS X 0208 code
    AtSign,           // "@" that opens no well-formed run: the form has no way to write it
    SwitchCode,       // control characters 01 and 02: in a run they switch the code width
    OutsideJisX0208,  // NEC row 13: written, but a control may not show it
    // Reading it back.
    NotAscii,         // outside a run, a byte that is not printable ASCII
    UnclosedRun,      // "@" left open
    EmptyRun,         // "@@"
    BadHexDigit,      // in a run, a character that is no hex digit
    OddDigits,        // digits left over: half a code
    TwoByteNotClosed, // the run ends among two-byte codes, without "01"
    StraySwitchBack,  // "01" among one-byte codes
    NotJisX0208Code,  // a two-byte code that JIS X 0208 (and NEC row 13) does not hold
    LeadByteCode,     // a one-byte code that would open a double-byte character
    AtSignCode,       // the one-byte code 40: "@" would not read back
    // Either way.
    OverLimit, // the message form is longer than the limit
    // Lines of a message table.
    ControlCharacter, // a control byte in a message (a CR alone, NUL, ESC ...): not written
    DoubledCr,        // CR CR LF: a CR before the line end, as a text sent twice ends
    WrongEncoding,    // the line reads only as the encoding `piece` names, the file as the other
    FieldBlanks,      // a message line but for blanks around its fields
    FullWidthField,   // a message line but for full-width digits or commas in its fields
    MissingField,     // a message line but for a field: ADDRESS,NUMBER,PATH,TEXT
    RepeatedNumber,   // the message number (and path) of an earlier line: `other`
    RepeatedAddress,  // the address (and path) of an earlier line: `other`
    // Held against a profile other than JIS X 0208.
    OutsideProfile, // written, but the profile's control does not show it
};

struct MessageProblem {
    // Characters from 1: into the text when writing the form, into the form when reading it.
    // 0 for OverLimit, which is the whole message's.
    std::size_t column;
    std::string piece; // the character (UTF-8) or the part of the form that is wrong
    MessageProblemKind kind;
    bool fatal; // nothing is written for the message; otherwise it is written and flagged
    // OverLimit: the limit; RepeatedNumber, RepeatedAddress: the earlier line.
    std::size_t other = 0;
};

// What a message's length is held against: the form the control stores, the text's code page
// 932 bytes (a kanji two), or its characters. Controls count differently; none is guessed.
enum class LimitBasis { Form, Bytes, Chars };

struct MessageCounts {
    std::size_t characters = 0; // of the text
    std::size_t bytes = 0;      // the text's code page 932 bytes
    std::size_t formLength = 0; // bytes of the message form, which is what the control holds
};

struct MessageForm {
    std::string form;
    MessageCounts counts;
    std::vector<MessageProblem> problems;

    bool ok() const; // no fatal problem
};

// The message form of a code page 932 text. A well-formed run standing in the text (as "-d"
// writes control characters) stands for its codes.
MessageForm Cp932ToMessageForm(std::string_view cp932);
// The same for UTF-8 text; problems name columns and characters of the UTF-8 text.
MessageForm Utf8ToMessageForm(std::string_view utf8);

// How control characters (00-1F, 7F) come out of a form: as bytes, or left as runs ("@0A@") so
// that a line of text stays one line.
enum class ControlCodes { Raw, AsRuns };

struct MessageText {
    std::string cp932; // every byte is code page 932 text (with ControlCodes::AsRuns, the runs)
    MessageCounts counts;
    std::vector<MessageProblem> problems;

    bool ok() const; // no fatal problem
};

// Reads a message form back, digits in either case. Every malformed part is named.
MessageText MessageFormToCp932(std::string_view form, ControlCodes controls = ControlCodes::Raw);

// Adds an OverLimit problem when the form (or what `basis` names) is longer than `maxBytes`;
// not fatal.
void HoldAgainstLimit(const MessageCounts& counts, std::optional<std::size_t> maxBytes,
                      std::vector<MessageProblem>& problems, LimitBasis basis = LimitBasis::Form);
// The length that `basis` holds against a limit.
std::size_t LengthFor(const MessageCounts& counts, LimitBasis basis);

// By column, the whole message's problems (column 0) last; problems of one column keep their
// order.
void SortProblemsByColumn(std::vector<MessageProblem>& problems);

// Why, in English words for the command line: "is not in code page 932".
std::string_view DescribeMessageProblem(MessageProblemKind kind);

} // namespace quillan
