// A message held against a profile: what its control does not show, and what each character
// that cannot be written or shown could become.
#pragma once

#include "quillan/message_table.h"
#include "quillan/pmc_message.h"
#include "quillan/profile.h"
#include "quillan/variant_text.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace quillan {

// For a profile other than JIS X 0208 (which writing the form holds already), an OutsideProfile
// problem for each character of the UTF-8 text that code page 932 holds and the profile does
// not. Problems keep the order of their columns.
void HoldAgainstProfile(std::string_view utf8, const Profile& profile,
                        std::vector<MessageProblem>& problems);

// Holds each message of a table against `profile` (HoldAgainstProfile), and with `replace` puts
// in each character's one variant first, as `find` gives them; without it, only in the lines
// `lines` names (sorted line numbers), where given.
class ProfilePolicy : public MessageTextPolicy {
public:
    ProfilePolicy(const Profile& profile, VariantFinder find, bool replace,
                  const std::vector<std::size_t>* lines = nullptr)
        : profile_(profile), find_(find), replace_(replace), lines_(lines) {}
    std::string Replace(std::size_t line, std::string_view utf8,
                        std::vector<std::string>& replaced) const override;
    void Check(std::string_view utf8, std::vector<MessageProblem>& problems) const override;

private:
    const Profile& profile_;
    VariantFinder find_;
    bool replace_;
    const std::vector<std::size_t>* lines_;
};

} // namespace quillan
