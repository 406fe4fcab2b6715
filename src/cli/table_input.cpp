/*
 * Reads a table twice through one buffer of fixed size. The first pass feeds each piece to the
 * survey and, when the input cannot be rewound, also copies it to a scratch file. The second pass
 * rewinds whichever descriptor holds the whole text, so Survey has to finish before ReadAgain is
 * called.
 */
#include "table_input.h"

#include "console_io.h"

#include "quillan/platform.h"

#include <cerrno>
#include <system_error>

namespace quillan::cli {

namespace {
// Large enough for few system calls, small enough to stay in the processor's cache.
constexpr std::size_t kPieceSize = 1 << 18;
} // namespace

TableInput::TableInput(std::string_view name, int stdinFd)
    : name_(name == "-" ? "standard input" : std::string(name)), standardInput_(name == "-"),
      fd_(standardInput_ ? stdinFd : platform::OpenUserFileToRead(std::string(name))),
      buffer_(new char[kPieceSize]) {}

TableInput::~TableInput() {
    // Standard input belongs to the caller; only a file opened here is closed.
    if (!standardInput_) CloseFile(fd_);
    if (scratchFd_ >= 0) CloseFile(scratchFd_);
}

TableFacts TableInput::Survey(const TableOptions& options) {
    // Rewinding already here makes the survey start at the first byte even if standard input is a
    // file that was partly read before.
    const bool again = platform::IsRegularFile(fd_) && platform::Rewind(fd_);
    if (!again) scratchFd_ = platform::OpenScratchFile();
    TableSurvey survey(options);
    while (const std::size_t got = ReadSome(fd_, buffer_.get(), kPieceSize)) {
        const std::string_view piece(buffer_.get(), got);
        survey.Take(piece);
        if (scratchFd_ >= 0 && !WriteAll(scratchFd_, piece))
            throw std::system_error(errno, std::generic_category(),
                                    "cannot keep " + name_ + " in a scratch file");
    }
    return survey.Finish();
}

void TableInput::ReadAgain(const std::function<void(std::string_view)>& take) {
    const int fd = scratchFd_ >= 0 ? scratchFd_ : fd_;
    if (!platform::Rewind(fd))
        throw std::system_error(errno, std::generic_category(), "cannot read " + name_ + " again");
    // The next read overwrites the buffer, so `take` has to use or copy its view before it
    // returns. A piece can end inside a line or a two-byte character.
    while (const std::size_t got = ReadSome(fd, buffer_.get(), kPieceSize))
        take(std::string_view(buffer_.get(), got));
}

} // namespace quillan::cli
