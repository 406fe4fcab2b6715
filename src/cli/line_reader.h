// Reads a file descriptor line by line through one growing buffer: memory stays near the size
// of the longest line, however many lines come in.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace quillan::cli {

class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}

    // The next line without its ending (LF, or CR LF); false at the end of the input. A last
    // line without LF still counts, and a CR that ends the input ends it as CR LF would.
    // Throws std::system_error when reading fails.
    bool Next(std::string_view& line);

private:
    bool Fill(); // reads more; false at the end of the input
    void Grow(std::size_t atLeast);

    struct Free {
        void operator()(char* p) const { std::free(p); }
    };

    int fd_;
    // malloc'd, so that growing it is a realloc: the system can move a large block by remapping
    // its pages, with no copy and no zero-filling of the new part.
    std::unique_ptr<char, Free> buffer_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;   // start of the unread data
    std::size_t end_ = 0;     // end of the data read so far
    std::size_t scanned_ = 0; // data before this holds no LF
    bool atEnd_ = false;
};

} // namespace quillan::cli
