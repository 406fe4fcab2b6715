#include "codes_tool.h"

#include <unistd.h>

int main(int argc, char** argv) {
    return quillan::cli::RunCodesTool(argc, argv, STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
}
