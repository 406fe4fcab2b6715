#include "codes_tool.h"

#include "console_io.h"
#include "help_text.h"
#include "line_name.h"
#include "line_reader.h"
#include "message_writer.h"
#include "messages_mode.h"
#include "modes.h"
#include "options.h"
#include "output_sink.h"

#include "quillan/cp932_text.h"
#include "quillan/engine_path.h"
#include "quillan/error.h"
#include "quillan/metadata.h"
#include "quillan/profile.h"
#include "quillan/variant_text.h"
#include "quillan/variants.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>

namespace quillan::cli {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Joins texts into one message.
std::string Concat(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (const std::string_view part : parts)
        joined.append(part);
    return joined;
}

// A text that names a file was most likely meant as one: one line says how to read it, and the
// text is converted as it was given.
void HintIfFile(std::string_view text, MessageWriter& messages) {
    if (text.empty() || text.size() > 4096 || text.find('\n') != std::string_view::npos) return;
    std::error_code error;
    if (!std::filesystem::is_regular_file(
            std::filesystem::path(
                std::u8string_view(reinterpret_cast<const char8_t*>(text.data()), text.size())),
            error))
        return;
    messages.Buffer().append(Concat(
        {kProgram, ": note: '", text, "' is a file; to convert its lines, use -f '", text, "'\n"}));
    messages.Flush();
}

// --variants: the characters outside the profile that have one variant take it before the mode
// sees the text, and the messages say so; those with several are named, and the text fails.
class VariantsFirst : public InputMode {
public:
    VariantsFirst(std::unique_ptr<InputMode> mode, const ModeContext& context)
        : mode_(std::move(mode)), context_(context) {}

    void Begin() override { mode_->Begin(); }

    bool Take(std::string_view text, std::string_view where) override {
        const bool cp932 = context_.options.encoding == Encoding::Cp932;
        UnicodeText<char> read;
        if (cp932) {
            read = Cp932ToUtf8(text);
            // Bytes that stand for no character go on as they are, for the mode to name.
            if (!read.ok()) return mode_->Take(text, where);
        }
        const std::string& utf8 = read.text;
        const std::string_view original = cp932 ? std::string_view(utf8) : text;
        const VariantText changed = ReplaceVariants(original, context_.profile, &SuggestFor);
        std::string& messages = context_.messages.Buffer();
        if (!changed.replaced.empty()) {
            messages.append(Concat({kProgram, ": ", where, ": replaced "}));
            for (std::size_t i = 0; i < changed.replaced.size(); ++i) {
                if (i > 0) messages.append(", ");
                messages.append(
                    DescribeSuggestions(changed.replaced[i].from, changed.replaced[i].to));
            }
            messages.push_back('\n');
        }
        for (const VariantChoice& choice : changed.ambiguous) {
            messages.append(Concat({kProgram, ": ", where, ", column ",
                                    std::to_string(Utf8CharCount(original, choice.offset) + 1),
                                    ": not replaced, more than one variant: ",
                                    DescribeSuggestions(choice.from, choice.to), "\n"}));
        }
        const bool chosen = changed.ambiguous.empty();
        if (changed.replaced.empty()) return mode_->Take(text, where) && chosen;
        if (!cp932) return mode_->Take(changed.text, where) && chosen;
        return mode_->Take(Utf8ToCp932(changed.text).bytes, where) && chosen;
    }

private:
    std::unique_ptr<InputMode> mode_;
    const ModeContext& context_;
};

// A built-in profile, or a character list file read whole (its name in UTF-8 on any system).
Profile ProfileNamed(std::string_view name) {
    if (std::optional<Profile> builtIn = BuiltInProfile(name)) return *builtIn;
    const std::string path(name);
    const int fd = OpenToRead(path);
    if (fd < 0)
        throw Error(path + ": cannot read the character list (use jis0208, iso840 or a file)");
    std::string bytes;
    try {
        char buffer[1 << 16];
        while (const std::size_t got = ReadSome(fd, buffer, sizeof buffer)) {
            bytes.append(buffer, got);
            // A list of every character code page 932 holds is 30 KB; this is no list.
            if (bytes.size() > (64u << 20)) throw Error(path + ": too large for a character list");
        }
    } catch (const std::system_error&) {
        CloseFile(fd);
        throw Error(path + ": cannot read the character list");
    } catch (...) {
        CloseFile(fd);
        throw;
    }
    CloseFile(fd);
    return Profile::FromCharacterList(bytes, path);
}

std::unique_ptr<InputMode> MakeMode(const ModeContext& context) {
    switch (context.options.mode) {
    case Mode::Decode:
        return context.options.pmc ? MakePmcDecodeMode(context) : MakeDecodeMode(context);
    case Mode::Check:
        return MakeCheckMode(context);
    case Mode::Table:
        return MakeTableMode(context);
    case Mode::Codes:
        break;
    }
    return context.options.pmc ? MakePmcMode(context) : MakeCodesMode(context);
}

// Runs the mode over the arguments or the lines of standard input; true if none failed.
bool RunMode(const Options& options, const Profile& profile, int inFd, int outFd, int errFd) {
    // Where the code page 932 bytes go, a Windows console is to pass them unchanged.
    if (options.encoding == Encoding::Cp932)
        CarryCodePage932(options.mode == Mode::Decode ? outFd : inFd);
    OutputSink output(outFd);
    MessageWriter messages(output, errFd);
    const ModeContext context{options, output, messages, profile};
    std::unique_ptr<InputMode> mode = MakeMode(context);
    if (options.variants) mode = std::make_unique<VariantsFirst>(std::move(mode), context);
    // Someone typing lines wants each answer at once; a pipe is served in large writes.
    const bool eachLine = IsTerminal(outFd);
    bool fine = true;
    const auto take = [&](std::string_view text, std::string_view where) {
        fine &= mode->Take(text, where);
        messages.Flush();
        if (eachLine) {
            output.Flush();
        } else {
            output.FlushIfLarge();
        }
    };
    const bool utf8Input = options.encoding != Encoding::Cp932 || options.mode == Mode::Decode;
    const auto takeLines = [&](int fd, std::string_view file) {
        LineReader reader(fd);
        LineName where;
        std::string_view line;
        // Notepad, Excel's "CSV UTF-8" and PowerShell 5.1 start UTF-8 with a byte-order mark;
        // code page 932 input is handed on as it is.
        for (bool first = true; reader.Next(line); first = false) {
            if (first && utf8Input && line.starts_with(kUtf8ByteOrderMark))
                line.remove_prefix(kUtf8ByteOrderMark.size());
            take(line,
                 file.empty() ? std::string(where.Next()) : Concat({file, ", ", where.Next()}));
        }
    };
    mode->Begin();
    if (!options.files.empty()) {
        for (const std::string_view file : options.files) {
            if (file == "-") {
                takeLines(inFd, "standard input");
                continue;
            }
            const int fd = OpenToRead(std::string(file));
            if (fd < 0) {
                messages.Buffer().append(Concat({kProgram, ": ", file, ": cannot open\n"}));
                messages.Flush();
                fine = false;
                continue;
            }
            try {
                takeLines(fd, file);
            } catch (...) {
                CloseFile(fd);
                throw;
            }
            CloseFile(fd);
        }
    } else if (!options.texts.empty()) {
        for (std::size_t i = 0; i < options.texts.size(); ++i) {
            HintIfFile(options.texts[i], messages);
            take(options.texts[i], "argument " + std::to_string(i + 1));
        }
    } else {
        takeLines(inFd, {});
    }
    output.Flush();
    return fine;
}

} // namespace

int RunCodesTool(int argc, const char* const* argv, int inFd, int outFd, int errFd) {
    // The engine would take a misspelt path as auto; a run meant for one path must not pass
    // quietly on the other.
    const char* engine = std::getenv(kEngineVariable);
    if (!ParseEngineSetting(engine)) {
        WriteAll(errFd, Concat({kProgram, ": invalid ", kEngineVariable, " '", engine,
                                "' (use plain, vector or auto)\n"}));
        return kUsageError;
    }
    const ParsedOptions parsed = ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        WriteAll(errFd, Concat({kProgram, ": ", parsed.error, "\nTry '", kProgram,
                                " --help' for more information.\n"}));
        return kUsageError;
    }
    const Options& options = parsed.options;
    try {
        if (options.help || options.version) {
            // Written as the codes are, so that a failed write is reported the same way.
            OutputSink sink(outFd);
            if (options.help) {
                sink.Write(kHelp);
            } else {
                sink.Write(Concat({kProgram, " ", metadata::kVersion, "\n"}));
            }
            sink.Flush();
            return kSuccess;
        }
        std::optional<Profile> profile;
        try {
            profile = ProfileNamed(options.profile);
        } catch (const Error& error) {
            WriteAll(errFd, Concat({kProgram, ": ", error.what(), "\n"}));
            return kUsageError;
        }
        if (options.messages)
            return RunMessages(options, *profile, inFd, outFd, errFd) ? kSuccess : kInputError;
        return RunMode(options, *profile, inFd, outFd, errFd) ? kSuccess : kInputError;
    } catch (const std::exception& error) { // read or write errors
        WriteAll(errFd, Concat({kProgram, ": ", error.what(), "\n"}));
        return kInputError;
    }
}

} // namespace quillan::cli
