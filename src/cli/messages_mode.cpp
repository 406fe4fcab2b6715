/*
 * Converts message tables, either all into one output or each into a file of its own, and returns
 * whether everything went well. MessagesRun reads a table twice: Survey first finds its encoding
 * and line ends, then Convert reads it again and sends the converted bytes to a Destination, while
 * a TableReport takes each line the converter hands over. Joined surveys every input before it
 * writes a byte; EachApart surveys and converts one table after another. Messages go through a
 * MessageWriter tied to the same output sink, which keeps the two in order.
 */
#include "messages_mode.h"

#include "codes_tool.h"
#include "console_io.h"
#include "message_writer.h"
#include "output_sink.h"
#include "problem_messages.h"
#include "table_input.h"
#include "table_report.h"

#include "quillan/cp932_text.h"
#include "quillan/message_table.h"
#include "quillan/platform.h"
#include "quillan/profile_problems.h"
#include "quillan/variants.h"

#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

namespace quillan::cli {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// Converted lines go out in pieces of about this size.
constexpr std::size_t kOutputPiece = 1 << 18;

// The result holds a pointer to `policy`, not a copy, so the policy must outlive every use of
// these options.
TableOptions TableOptionsOf(const Options& options, const MessageTextPolicy& policy) {
    TableOptions table;
    // JIS X 0208 without variants is what the form holds already: nothing to add to each line.
    if (options.variants || options.profileGiven) table.policy = &policy;
    table.toText = options.mode == Mode::Decode;
    table.layout = options.layout.value_or(TableLayout::Auto);
    // Set only when the user named an encoding; otherwise the default of TableOptions stays, and
    // later steps go by the encoding in the surveyed facts.
    if (options.encodingGiven) {
        table.encoding =
            options.encoding == Encoding::Cp932 ? TableEncoding::Cp932 : TableEncoding::Utf8;
    }
    table.maxBytes = options.maxBytes;
    table.limitOn = options.limitOn;
    table.keepText = false; // problems are named as they come; nothing is kept
    return table;
}

// Where the converted bytes go.
class Destination {
public:
    virtual ~Destination() = default;
    virtual void Write(std::string_view bytes) = 0;
};

class StandardOutput : public Destination {
public:
    StandardOutput(OutputSink& sink, bool asUtf8) : sink_(sink), asUtf8_(asUtf8) {}
    // The string made by Cp932ToUtf8 lives to the end of the statement, so the view of it is good
    // for this one Write call and no longer.
    void Write(std::string_view bytes) override {
        // A terminal shows text: a code page 932 table is shown as text, not as its bytes.
        sink_.Write(asUtf8_ ? std::string_view(Cp932ToUtf8(bytes).text) : bytes);
        sink_.FlushIfLarge();
    }

private:
    OutputSink& sink_;
    bool asUtf8_;
};

// Borrows the file: whoever made it must keep it alive and commit it.
class FileDestination : public Destination {
public:
    explicit FileDestination(platform::FileReplacement& file) : file_(file) {}
    void Write(std::string_view bytes) override { file_.Write(bytes); }

private:
    platform::FileReplacement& file_;
};

// Converts a surveyed table into `to`; `backup`, when given, gets the table's own bytes.
void Convert(TableInput& input, const TableFacts& facts, const TableOptions& options,
             Destination& to, TableReport& report, bool dropBom,
             platform::FileReplacement* backup = nullptr) {
    TableConverter converter(facts, options, [&report](TableLine&& line) { report.Line(line); });
    std::string out;
    bool first = true;
    // Runs after each piece read. Bytes gather in `out` until there are at least 262144 (1 << 18);
    // the last call sends whatever is left, and nothing when `out` is empty.
    const auto send = [&](bool last) {
        // A BOM counts only at the very start. `first` stays true while the converter has produced
        // nothing, so the check waits for the first bytes instead of being used up by an empty
        // call.
        if (first && dropBom && out.starts_with(kBom)) out.erase(0, kBom.size());
        first = first && out.empty();
        if (out.size() >= kOutputPiece || (last && !out.empty())) {
            to.Write(out);
            out.clear();
        }
    };
    input.ReadAgain([&](std::string_view piece) {
        if (backup) backup->Write(piece);
        converter.Take(piece, out);
        send(false);
    });
    // Finish can still add to `out`, so the closing send has to follow it, or those bytes would
    // never reach `to`.
    converter.Finish(out);
    send(true);
}

// "a/b.txt" gives "b.txt", and on Windows "C:b.txt" does too, since the colon also ends a prefix
// there. A path that ends in a separator gives an empty name.
std::string BaseName(std::string_view path) {
    const std::size_t slash = path.find_last_of(platform::kWindows ? "/\\:" : "/");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

class MessagesRun {
public:
    MessagesRun(const Options& options, const Profile& profile, int inFd, int outFd, int errFd)
        : options_(options), profile_(profile), policy_(profile, &SuggestFor, options.variants),
          tableOptions_(TableOptionsOf(options, policy_)), inFd_(inFd), outFd_(outFd),
          output_(outFd), messages_(output_, errFd) {}

    bool Run() {
        if (options_.inPlace || !options_.outputDir.empty()) return EachApart();
        return Joined();
    }

private:
    // With no arguments the only table is "-", so callers can count on at least one name, and
    // Joined can use the first input without a check.
    std::vector<std::string_view> Names() const {
        if (options_.texts.empty()) return {"-"};
        return options_.texts;
    }

    // Buffer sends the pending output first and Flush sends the message at once, so a message said
    // here stands after all output written before it.
    void Say(std::string_view text) {
        messages_.Buffer().append(kProgram).append(": ").append(text).push_back('\n');
        messages_.Flush();
    }

    // The name that starts a table's messages: none for standard input alone.
    std::string PrefixOf(const TableInput& input) const {
        // When "-" is among several arguments, standard input keeps its name, so its messages can
        // be told from those of the other tables.
        return input.IsStandardInput() && options_.texts.empty() ? std::string() : input.Name();
    }

    // Opens and surveys a table; nothing, with the reason said, when it cannot be read.
    std::unique_ptr<TableInput> Read(std::string_view name, TableFacts& facts) {
        try {
            auto input = std::make_unique<TableInput>(name, inFd_);
            facts = input->Survey(tableOptions_);
            return input;
        } catch (const platform::FileError& error) {
            Say(error.what());
        } catch (const std::system_error& error) {
            // This error text does not carry the table's name, so the name is put in front.
            Say(std::string(name) + ": " + error.what());
        }
        return nullptr;
    }

    // Several tables into one output: each must be readable, and of one encoding and line end,
    // before a byte is written.
    bool Joined() {
        std::vector<std::unique_ptr<TableInput>> inputs;
        std::vector<TableFacts> facts;
        bool allRead = true;
        // The loop goes on after a failure so that every unreadable input is named in one run. A
        // failed one leaves a null pointer in `inputs`, which is why nothing may use them before
        // the allRead check.
        for (const std::string_view name : Names()) {
            facts.emplace_back();
            inputs.push_back(Read(name, facts.back()));
            allRead = allRead && inputs.back();
        }
        const bool toFile = !options_.outputPath.empty() && options_.outputPath != "-";
        if (!allRead) {
            Say(toFile ? "nothing written: an input could not be read"
                       : "nothing converted: an input could not be read");
            return false;
        }
        for (std::size_t i = 1; i < inputs.size(); ++i) {
            if (facts[0].JoinsWith(facts[i])) continue;
            Say(inputs[i]->Name() + " is " + Kind(facts[i]) + ", " + inputs[0]->Name() + " " +
                Kind(facts[0]) + ": they cannot be joined into one output (convert each with " +
                "--output-dir or --in-place); nothing written");
            return false;
        }
        // A table whose encoding is undecided makes the result false but does not stop the run: it
        // is still converted in the encoding chosen for it.
        bool fine = true;
        for (std::size_t i = 0; i < inputs.size(); ++i)
            fine &= Describe(*inputs[i], facts[i]);
        // Declared before `to`, because FileDestination refers to the file: locals go in reverse
        // order, so the destination is gone before the file is.
        std::optional<platform::FileReplacement> file;
        std::unique_ptr<Destination> to;
        if (toFile) {
            try {
                file.emplace(std::string(options_.outputPath));
            } catch (const platform::FileError& error) {
                Say(std::string(error.what()) + "; nothing written");
                return false;
            }
            to = std::make_unique<FileDestination>(*file);
        } else {
            // The first table's encoding stands for all of them, since the JoinsWith check has
            // already turned away tables that differ.
            to = std::make_unique<StandardOutput>(
                output_, IsTerminal(outFd_) && facts[0].encoding == TableEncoding::Cp932);
        }
        // Once a table with a BOM has gone out, later tables lose theirs, so that none ends up in
        // the middle of the joined text.
        bool bomWritten = false;
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            TableReport report(messages_, PrefixOf(*inputs[i]), options_.limitOn, profile_);
            Convert(*inputs[i], facts[i], tableOptions_, *to, report, bomWritten);
            bomWritten = bomWritten || facts[i].bom;
            fine &= report.Finish();
        }
        // Reached only after every table has been converted. Problems in single lines make the
        // result false, yet the file is committed all the same.
        if (file) {
            file->Commit();
        } else {
            output_.Flush();
        }
        return fine;
    }

    // Each table to its own output: one that cannot be read or written is named, and the others
    // are still converted.
    bool EachApart() {
        // A first pass over the names alone, before any file is opened: with --output-dir out,
        // "a/x.txt" and "b/x.txt" both lead to "out/x.txt", and the second would overwrite the
        // first.
        std::set<std::string> targets;
        for (const std::string_view name : Names()) {
            const std::string target = TargetOf(name);
            if (!targets.insert(target).second) {
                Say(target + " would be written for two inputs; nothing written");
                return false;
            }
        }
        bool fine = true;
        for (const std::string_view name : Names()) {
            TableFacts facts;
            const std::unique_ptr<TableInput> input = Read(name, facts);
            if (!input) {
                fine = false;
                continue;
            }
            fine &= Describe(*input, facts);
            try {
                // Made afresh for each table, inside the try, so that a FileError ends this table
                // only and the loop goes on to the next.
                platform::FileReplacement file(TargetOf(name));
                std::optional<platform::FileReplacement> backup;
                if (options_.backup) backup.emplace(std::string(name) + "~");
                FileDestination to(file);
                TableReport report(messages_, input->Name(), options_.limitOn, profile_);
                Convert(*input, facts, tableOptions_, to, report, false,
                        backup ? &*backup : nullptr);
                fine &= report.Finish();
                // The backup is committed before the table's own file: if this throws, the commit
                // below is skipped.
                if (backup) backup->Commit();
                file.Commit();
            } catch (const platform::FileError& error) {
                Say(std::string(error.what()) + "; " + input->Name() + " not converted");
                fine = false;
            }
        }
        return fine;
    }

    // For --output-dir only the last part of the name is kept: "out" and "a/x.txt" give
    // "out/x.txt", and "out/" gives the same, as a separator is added only when missing.
    std::string TargetOf(std::string_view name) const {
        if (options_.inPlace) return std::string(name);
        std::string target(options_.outputDir);
        if (!target.ends_with('/') && !(platform::kWindows && target.ends_with('\\')))
            target += '/';
        return target + BaseName(name);
    }

    static std::string Kind(const TableFacts& facts) {
        std::string kind(EncodingName(facts.encoding));
        if (facts.lineEnds != LineEnds::None)
            kind.append(" with ").append(LineEndsName(facts.lineEnds)).append(" line ends");
        return kind;
    }

    // Says what was found (with --verbose), and what must be said always; false when the
    // table cannot be trusted to have been read right.
    bool Describe(const TableInput& input, const TableFacts& facts) {
        const std::string& name = input.Name();
        if (options_.verbose) Say(name + ": " + DescribeFacts(facts));
        if (facts.lineEnds == LineEnds::Cr)
            Say(name + ": its lines end in CR alone, and are taken so");
        // Only an undecided encoding makes the result false; the CR note above is information and
        // changes nothing.
        if (facts.basis != EncodingBasis::Undecided) return true;
        std::string note = name + ": its encoding cannot be told";
        // Undecided is a tie. With no line that reads only as UTF-8, the tie is 0 to 0 and no line
        // gives a clue; otherwise the clues cancel out, such as 3 lines against 3.
        if (facts.utf8Lines == 0) {
            note += " (every line that is not ASCII reads as UTF-8 and as code page 932)";
        } else {
            note += " (as many lines read only as UTF-8 as only as code page 932)";
        }
        note.append(": read as ").append(EncodingName(facts.encoding));
        note += "; say which with -e utf-8 or -e cp932";
        Say(note);
        return false;
    }

    const Options& options_;
    const Profile& profile_;
    // The order of these members matters, as they are initialized in this order: tableOptions_ may
    // point to policy_, and messages_ refers to output_. A copy of the object would still point to
    // the policy of the first one.
    const ProfilePolicy policy_;
    const TableOptions tableOptions_;
    int inFd_;
    int outFd_;
    OutputSink output_; // nothing goes to it with --output
    MessageWriter messages_;
};

} // namespace

bool RunMessages(const Options& options, const Profile& profile, int inFd, int outFd, int errFd) {
    return MessagesRun(options, profile, inFd, outFd, errFd).Run();
}

} // namespace quillan::cli
