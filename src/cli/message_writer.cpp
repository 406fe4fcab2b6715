/*
 * Gathers messages and writes them out in pieces.
 */
#include "message_writer.h"

#include "console_io.h"

namespace quillan::cli {

namespace {
constexpr std::size_t kPieceSize = 1 << 16;
}

std::string& MessageWriter::Buffer() {
    output_.Flush();
    return buffer_;
}

void MessageWriter::FlushIfLarge() {
    if (buffer_.size() >= kPieceSize) Flush();
}

void MessageWriter::WriteOut() {
    WriteAll(errFd_, buffer_);
    // Cleared even after a failed write, so the buffer cannot pile up.
    buffer_.clear();
}

} // namespace quillan::cli
