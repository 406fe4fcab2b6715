// The profiles the windows offer (その他 > プロファイル…), what each is called, and how one is
// kept in the settings and made again from what was kept.
#pragma once

#include "quillan/profile.h"
#include "quillan/ui/settings_store.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillan::ui {

// What the choice lists, in order: the built-in profiles, the character list in use (if one is),
// and the item that opens a list file. `current` is the item of the profile in use.
struct ProfileOffer {
    std::vector<std::string> items;
    std::size_t current = 0;
    std::size_t listInUse = SIZE_MAX; // the item of the list in use; SIZE_MAX: none is
    std::size_t openList = 0;         // the item that opens a list file
};
ProfileOffer OfferProfiles(const Profile& current);

// The built-in profile of an item (jis0208, iso840); nullopt for the other items.
std::optional<Profile> BuiltInProfileOfItem(std::size_t item);

// "JIS X 0208", "ISO 840", "list.txt (600 文字)".
std::string ProfileLabel(const Profile& profile);

// A list file's bytes as a profile named by the file's name (its last path part). Throws
// quillan::Error in the window's words when they are no list.
Profile ProfileFromListFile(std::string_view path, std::string_view bytes);

// What is kept of a profile, and the profile made again from it: a kept list that is no longer
// one (edited by hand) throws quillan::Error in the window's words.
KeptProfile KeepProfile(const Profile& profile);
Profile ProfileFromKept(const KeptProfile& kept);

} // namespace quillan::ui
