#include "quillan/message_table.h"

#include "table_layout.h"

#include "quillan/cp932_text.h"

namespace quillan {

namespace {

using messages::FindMessage;
using messages::MessageField;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF; // of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0) low = 0xA0;  // no overlong forms
            if (b == 0xED) high = 0x9F; // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F; // up to U+10FFFF
        } else {
            return false;
        }
        if (static_cast<std::size_t>(end - p) < length || p[1] < low || p[1] > high) return false;
        for (std::size_t k = 2; k < length; ++k)
            if ((p[k] & 0xC0) != 0x80) return false;
        p += length;
    }
    return true;
}

bool IsPrintableAscii(std::string_view text) {
    for (const char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

class TableConverter {
public:
    TableConverter(const TableOptions& options, bool utf8, ConvertedTable& out)
        : options_(options), utf8_(utf8), out_(out) {}

    // One line without its ending; the ending follows it unchanged.
    void Line(std::size_t number, std::string_view line) {
        const std::optional<MessageField> field = FindMessage(line, out_.layout);
        if (!field) {
            out_.bytes += line;
            return;
        }
        TableLine result;
        result.number = number;
        result.messageNumber = std::string(field->number);
        const std::string_view text = line.substr(field->start);
        const std::string converted = options_.toText ? ToText(text, result) : ToForm(text, result);
        HoldAgainstLimit(result.counts, options_.maxBytes, result.problems);
        if (result.outcome == LineOutcome::Converted) {
            out_.bytes.append(line.substr(0, field->start)).append(converted);
        } else {
            out_.bytes += line;
        }
        if (result.outcome == LineOutcome::Failed) ++out_.failed;
        if (result.flagged()) ++out_.flagged;
        out_.lines.push_back(std::move(result));
    }

private:
    std::string Utf8Of(std::string_view text) const {
        return utf8_ ? std::string(text) : Cp932ToUtf8(text).text;
    }

    std::string ToForm(std::string_view text, TableLine& result) const {
        if (IsPrintableAscii(text)) {
            // A form already, unless it is a malformed one: nothing else is printable ASCII
            // with "@" in it.
            MessageText back = MessageFormToCp932(text, ControlCodes::AsRuns);
            result.outcome = back.ok() ? LineOutcome::AlreadyDone : LineOutcome::Failed;
            result.text = Cp932ToUtf8(back.cp932).text;
            result.form = std::string(text);
            result.counts = back.counts;
            result.problems = std::move(back.problems);
            return {};
        }
        MessageForm form = utf8_ ? Utf8ToMessageForm(text) : Cp932ToMessageForm(text);
        result.outcome = form.ok() ? LineOutcome::Converted : LineOutcome::Failed;
        result.text = Utf8Of(text);
        result.counts = form.counts;
        result.problems = std::move(form.problems);
        if (form.ok()) result.form = form.form;
        return form.form;
    }

    std::string ToText(std::string_view text, TableLine& result) const {
        result.text = Utf8Of(text);
        if (!IsPrintableAscii(text)) {
            // Text already: no form holds anything else.
            result.outcome = LineOutcome::AlreadyDone;
            const MessageForm form = utf8_ ? Utf8ToMessageForm(text) : Cp932ToMessageForm(text);
            if (form.ok()) result.form = form.form;
            result.counts = form.counts;
            return {};
        }
        MessageText back = MessageFormToCp932(text, ControlCodes::AsRuns);
        result.outcome = back.ok() ? LineOutcome::Converted : LineOutcome::Failed;
        result.form = std::string(text);
        result.counts = back.counts;
        result.problems = std::move(back.problems);
        if (!back.ok()) return {};
        // Every byte read back is code page 932 text.
        result.text = Cp932ToUtf8(back.cp932).text;
        return utf8_ ? result.text : back.cp932;
    }

    const TableOptions& options_;
    bool utf8_;
    ConvertedTable& out_;
};

} // namespace

ConvertedTable ConvertMessageTable(std::string_view file, const TableOptions& options) {
    ConvertedTable out;
    out.encoding = options.encoding;
    if (out.encoding == TableEncoding::Auto)
        out.encoding = IsValidUtf8(file) ? TableEncoding::Utf8 : TableEncoding::Cp932;
    const bool utf8 = out.encoding == TableEncoding::Utf8;
    if (utf8 && file.starts_with(kBom)) {
        out.bytes += kBom;
        file.remove_prefix(kBom.size());
    }
    out.layout =
        options.layout == TableLayout::Auto ? messages::DetectLayout(file) : options.layout;
    out.bytes.reserve(file.size() + file.size() / 2);
    TableConverter converter(options, utf8, out);
    std::size_t number = 0;
    for (std::size_t start = 0; start < file.size();) {
        std::size_t end = file.find('\n', start);
        const bool lf = end != std::string_view::npos;
        if (!lf) end = file.size();
        std::string_view line = file.substr(start, end - start);
        const bool cr = !line.empty() && line.back() == '\r';
        if (cr) line.remove_suffix(1);
        converter.Line(++number, line);
        if (cr) out.bytes += '\r';
        if (lf) out.bytes += '\n';
        start = end + 1;
    }
    return out;
}

void HoldTableAgainstLimit(ConvertedTable& table, std::optional<std::size_t> maxBytes) {
    table.flagged = 0;
    for (TableLine& line : table.lines) {
        std::erase_if(line.problems, [](const MessageProblem& problem) {
            return problem.kind == MessageProblemKind::OverLimit;
        });
        HoldAgainstLimit(line.counts, maxBytes, line.problems);
        if (line.flagged()) ++table.flagged;
    }
}

} // namespace quillan
