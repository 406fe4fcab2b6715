// LineReader where reads end in the middle of a line ending: each packet of a SOCK_SEQPACKET
// socket comes out of exactly one read, so the test chooses where every read stops.
#include "line_reader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace quillan::cli {
namespace {

std::vector<std::string> LinesOf(const std::vector<std::string>& reads) {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds) != 0) throw std::runtime_error("socketpair");
    for (const std::string& piece : reads) {
        if (send(fds[1], piece.data(), piece.size(), 0) != static_cast<ssize_t>(piece.size()))
            throw std::runtime_error("send");
    }
    close(fds[1]);
    std::vector<std::string> lines;
    LineReader reader(fds[0]);
    std::string_view line;
    while (reader.Next(line))
        lines.emplace_back(line);
    close(fds[0]);
    return lines;
}

TEST(LineReader, ACrAtTheEndOfAReadWaitsForWhatFollows) {
    struct Case {
        std::vector<std::string> reads;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {{"A\r", "B\n"}, {"A\rB"}},
        {{"A\r", "\n", "B"}, {"A", "B"}},
        {{"A\r", "\r\n"}, {"A\r"}},
        {{"A\r", "B\r"}, {"A\rB"}},
        {{"A", "\r"}, {"A"}},
        {{"A\n", "\r"}, {"A", ""}},
        {{"A\r\nB\r", "C\r", "\n\r"}, {"A", "B\rC", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinesOf(c.reads), c.lines) << testing::PrintToString(c.reads);
    }
}

} // namespace
} // namespace quillan::cli
