// -r pmc: the PMC message form of each text; with -d, each message form read back.
#include "modes.h"
#include "problem_messages.h"

#include "quillan/cp932_text.h"
#include "quillan/pmc_message.h"
#include "quillan/profile_problems.h"

namespace quillan::cli {

namespace {

// Names every problem; true when there was none.
bool Report(MessageWriter& messages, std::string_view where, const Options& options,
            const MessageCounts& counts, const std::vector<MessageProblem>& problems,
            const Profile* profile = nullptr) {
    for (const MessageProblem& problem : problems) {
        AppendMessageProblem(messages.Buffer(), where, problem, counts, options.limitOn, profile);
        messages.FlushIfLarge();
    }
    return problems.empty();
}

class PmcMode : public InputMode {
public:
    explicit PmcMode(const ModeContext& context)
        : options_(context.options), output_(context.output), messages_(context.messages),
          profile_(context.profile) {}

    bool Take(std::string_view text, std::string_view where) override {
        const bool cp932 = options_.encoding == Encoding::Cp932;
        MessageForm form = cp932 ? Cp932ToMessageForm(text) : Utf8ToMessageForm(text);
        if (!profile_.IsDefault())
            HoldAgainstProfile(cp932 ? std::string_view(Cp932ToUtf8(text).text) : text, profile_,
                               form.problems);
        HoldAgainstLimit(form.counts, options_.maxBytes, form.problems, options_.limitOn);
        // A flagged form is still written: it is what the control would be given.
        if (form.ok()) output_.Write(form.form);
        output_.Write("\n");
        return Report(messages_, where, options_, form.counts, form.problems, &profile_);
    }

private:
    const Options& options_;
    OutputSink& output_;
    MessageWriter& messages_;
    const Profile& profile_;
};

class PmcDecodeMode : public InputMode {
public:
    explicit PmcDecodeMode(const ModeContext& context)
        : options_(context.options), output_(context.output), messages_(context.messages) {}

    bool Take(std::string_view text, std::string_view where) override {
        // Control characters stay runs, so that each text is still one line of output.
        MessageText back = MessageFormToCp932(text, ControlCodes::AsRuns);
        HoldAgainstLimit(back.counts, options_.maxBytes, back.problems, options_.limitOn);
        if (back.ok()) {
            // Every byte read back is code page 932 text.
            output_.Write(options_.encoding == Encoding::Cp932 ? back.cp932
                                                               : Cp932ToUtf8(back.cp932).text);
        }
        output_.Write("\n");
        return Report(messages_, where, options_, back.counts, back.problems);
    }

private:
    const Options& options_;
    OutputSink& output_;
    MessageWriter& messages_;
};

} // namespace

std::unique_ptr<InputMode> MakePmcMode(const ModeContext& context) {
    return std::make_unique<PmcMode>(context);
}

std::unique_ptr<InputMode> MakePmcDecodeMode(const ModeContext& context) {
    return std::make_unique<PmcDecodeMode>(context);
}

} // namespace quillan::cli
