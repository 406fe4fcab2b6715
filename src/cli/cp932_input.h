// An input text as code page 932 bytes: raw input passes as it is, UTF-8 is converted and each
// character or byte that cannot be converted is named.
#pragma once

#include "message_writer.h"
#include "options.h"

#include "quillan/cp932_text.h"
#include "quillan/profile.h"

#include <string_view>

namespace quillan::cli {

class Cp932Input {
public:
    // A character that code page 932 lacks is named with its variants that `profile` holds.
    Cp932Input(const Options& options, MessageWriter& messages, const Profile& profile)
        : options_(options), messages_(messages), profile_(profile) {}

    // False when a problem leaves the text unusable; with --replace, characters outside code
    // page 932 become "?" (3F) instead. `where` names the text in messages.
    bool Read(std::string_view text, std::string_view where) {
        if (options_.encoding != Encoding::Cp932) return ReadUtf8(text, where);
        bytes_ = text; // raw input passes as it is
        return true;
    }
    // The bytes of the text last read, valid until the next Read.
    std::string_view bytes() const { return bytes_; }

private:
    bool ReadUtf8(std::string_view text, std::string_view where);

    const Options& options_;
    MessageWriter& messages_;
    const Profile& profile_;
    bool hintedCp932_ = false; // the hint to use -e cp932 is given once a run
    Cp932Bytes converted_;
    std::string_view bytes_;
};

} // namespace quillan::cli
