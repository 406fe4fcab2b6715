/*
 * Passes the arguments and standard streams to RunCodesTool and returns its status.
 */
#include "codes_tool.h"
#include "console_io.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace quillan::cli;
    const std::vector<std::string> args = StartConsole(argc, argv);
    // These pointers borrow from `args`, which must stay unchanged.
    std::vector<const char*> pointers;
    for (const std::string& arg : args)
        pointers.push_back(arg.c_str());
    pointers.push_back(nullptr);
    return RunCodesTool(static_cast<int>(args.size()), pointers.data(), kStdin, kStdout, kStderr);
}
