/*
 * Runs the built tool as a child process and returns what it produced, and lays out three labelled
 * code rows as text.
 */
#include "tool_runner.h"

namespace quillan {

test_support::ChildResult RunTool(std::vector<std::string> args, std::string input,
                                  bool withInput) {
    // The program path must come first, ahead of the caller's arguments.
    args.insert(args.begin(), kTool);
    test_support::ChildIo io;
    if (withInput) io.input = test_support::InputFrom(std::move(input));
    return test_support::RunChild(args, std::move(io));
}

std::string Rows(std::string_view sjis, std::string_view jis, std::string_view fanuc) {
    // The labels are padded to six characters so that the codes line up.
    return "SJIS  " + std::string(sjis) + "\nJIS   " + std::string(jis) + "\nFANUC " +
           std::string(fanuc) + "\n";
}

} // namespace quillan
