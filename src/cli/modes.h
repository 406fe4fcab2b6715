// The ways quillan-codes handles its input, one per mode.
#pragma once

#include "message_writer.h"
#include "options.h"
#include "output_sink.h"

#include "quillan/profile.h"

#include <memory>
#include <string>
#include <string_view>

namespace quillan::cli {

class InputMode {
public:
    virtual ~InputMode() = default;

    // Before the first text: a table's header.
    virtual void Begin() {}
    // One input text; `where` names it in messages ("line 3", "argument 2"). False when the text
    // failed: it is named in messages, and its output is empty lines that keep the output in
    // step with the input.
    virtual bool Take(std::string_view text, std::string_view where) = 0;
};

struct ModeContext {
    const Options& options;
    OutputSink& output;
    MessageWriter& messages;
    const Profile& profile; // what --check holds the text against
};

std::unique_ptr<InputMode> MakeCodesMode(const ModeContext& context);
std::unique_ptr<InputMode> MakeDecodeMode(const ModeContext& context);
std::unique_ptr<InputMode> MakeCheckMode(const ModeContext& context);
std::unique_ptr<InputMode> MakeTableMode(const ModeContext& context);
// -r pmc, and -d -r pmc.
std::unique_ptr<InputMode> MakePmcMode(const ModeContext& context);
std::unique_ptr<InputMode> MakePmcDecodeMode(const ModeContext& context);

} // namespace quillan::cli
