// glibc's converters, an oracle outside the project's tables, for the tests that hold the code
// page 932 text and the message forms against it (Linux only).
#pragma once

#include <gtest/gtest.h>

#include <iconv.h>
#include <optional>
#include <string>

namespace quillan::test_support {

// `bytes` converted by glibc from `from` to `to`, or nothing if it refuses them. For short
// pieces: the result fits 64 bytes.
inline std::optional<std::string> Iconv(const char* to, const char* from, std::string bytes) {
    const iconv_t cd = iconv_open(to, from);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << from << " to " << to;
    std::string out(64, '\0');
    char* in = bytes.data();
    std::size_t inLeft = bytes.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    const bool flushed =
        iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0 || !flushed) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace quillan::test_support
