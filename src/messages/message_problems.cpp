/*
 * Turns a problem kind into the English phrase that reports it. Each phrase is a predicate with no
 * subject: it follows the text stored in the problem, so "CR (0D)" and the control character
 * phrase together make a sentence. The phrases are literals, so the returned view stays valid for
 * the whole run and needs no owner.
 */
#include "quillan/pmc_message.h"

namespace quillan {

// The switch has no default case, so a compiler that warns about unhandled enumerators can point
// here when a kind is added without a phrase.
std::string_view DescribeMessageProblem(MessageProblemKind kind) {
    switch (kind) {
    case MessageProblemKind::NotInCodePage932:
        return "is not in code page 932";
    case MessageProblemKind::MalformedText:
        return "is not a whole character";
    case MessageProblemKind::NoJisCode:
        return "has no JIS X 0208 code (an extension or user-defined character)";
    case MessageProblemKind::AtSign:
        return "cannot be written: \"@\" opens a run of codes";
    case MessageProblemKind::SwitchCode:
        return "cannot be written: codes 01 and 02 switch between one- and two-byte codes";
    case MessageProblemKind::OutsideJisX0208:
        return "is outside JIS X 0208 (nec-row13): written, but a control may not show it";
    case MessageProblemKind::NotAscii:
        return "is not printable ASCII, and stands outside \"@...@\"";
    case MessageProblemKind::UnclosedRun:
        return "opens a run that no \"@\" closes";
    case MessageProblemKind::EmptyRun:
        return "is an empty run";
    case MessageProblemKind::BadHexDigit:
        return "is not a hex digit";
    case MessageProblemKind::OddDigits:
        return "is half a code: digits are left over";
    case MessageProblemKind::TwoByteNotClosed:
        return "ends among two-byte codes, without \"01\"";
    case MessageProblemKind::StraySwitchBack:
        return "switches back to one-byte codes without \"02\" before it";
    case MessageProblemKind::NotJisX0208Code:
        return "is not a code of JIS X 0208";
    case MessageProblemKind::LeadByteCode:
        return "is not a one-byte code: it opens a double-byte character";
    case MessageProblemKind::AtSignCode:
        return "is the code of \"@\", which would not read back";
    case MessageProblemKind::OverLimit:
        return "is longer than the limit";
    case MessageProblemKind::ControlCharacter:
        return "is a control character: a message holds none (its line is left as it is)";
    case MessageProblemKind::DoubledCr:
        return "is a second CR before the line end (CR CR LF: was the file converted twice?)";
    // The subject here is the name of an encoding: the table converter stores "UTF-8" or "code
    // page 932" as the problem's text, not a piece of the line.
    case MessageProblemKind::WrongEncoding:
        return "is the only encoding the line reads as, and not the file's: the line is left as "
               "it is";
    // This kind and the next two judge a whole line. The table converter gives them column 0 and
    // no text, so the phrase has to make sense without a subject from the line.
    case MessageProblemKind::FieldBlanks:
        return "looks like a message line, but has blanks around a field of "
               "ADDRESS,NUMBER,PATH,TEXT: the line is left as it is";
    case MessageProblemKind::FullWidthField:
        return "looks like a message line, but has full-width digits or commas in a field of "
               "ADDRESS,NUMBER,PATH,TEXT: the line is left as it is";
    case MessageProblemKind::MissingField:
        return "looks like a message line, but lacks a field of ADDRESS,NUMBER,PATH,TEXT: the "
               "line is left as it is";
    // The subject is the repeated number itself; the earlier line's number travels in the problem
    // beside it, not in this phrase.
    case MessageProblemKind::RepeatedNumber:
        return "is the message number (with the same path) of an earlier line";
    case MessageProblemKind::RepeatedAddress:
        return "is the address (with the same path) of an earlier line";
    case MessageProblemKind::OutsideProfile:
        return "is outside the profile: written, but the control may not show it";
    }
    // Reached only by a value that is none of the enumerators above; the caller then gets an empty
    // phrase.
    return "";
}

} // namespace quillan
