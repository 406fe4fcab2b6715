/*
 * Turns a character profile into choice-list entries, a label and a storable form, and turns a
 * chosen entry, a list file or the stored form back into a profile. OfferProfiles and
 * BuiltInProfileOfItem agree on the built-in entries through shared positions. A profile made from
 * a character list is stored as its name plus its characters in UTF-8, a built-in one as its name
 * alone.
 */
#include "quillan/ui/profile_choice.h"

#include "quillan/error.h"
#include "quillan/ui/texts.h"
#include "quillan/utf8.h"

namespace quillan::ui {

namespace {

// These positions must match the order in which OfferProfiles fills its items.
constexpr std::size_t kJis0208Item = 0;
constexpr std::size_t kIso840Item = 1;

// Takes either separator: "/a/b.txt" and "C:\a\b.txt" both give "b.txt", and a path that ends in a
// separator gives an empty name.
std::string_view LastPathPart(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

ProfileOffer OfferProfiles(const Profile& current) {
    ProfileOffer offer;
    offer.items = {std::string(text::kProfileJis0208Item), std::string(text::kProfileIso840Item)};
    switch (current.kind()) {
    case Profile::Kind::Jis0208:
        offer.current = kJis0208Item;
        break;
    case Profile::Kind::Iso840:
        offer.current = kIso840Item;
        break;
    case Profile::Kind::CharacterList:
        // The index is taken before the push, so the list in use becomes item 2 and the open-list
        // entry moves from 2 to 3.
        offer.listInUse = offer.current = offer.items.size();
        offer.items.push_back(std::string(text::kProfileListItem) + ProfileLabel(current));
        break;
    }
    offer.openList = offer.items.size();
    offer.items.push_back(std::string(text::kProfileOpenList));
    return offer;
}

// Gives nothing for the list in use and for the open-list entry.
std::optional<Profile> BuiltInProfileOfItem(std::size_t item) {
    if (item == kJis0208Item) return Profile();
    if (item == kIso840Item) return Profile::Iso840();
    return std::nullopt;
}

std::string ProfileLabel(const Profile& profile) {
    switch (profile.kind()) {
    case Profile::Kind::Jis0208:
        return std::string(text::kProfileJis0208);
    case Profile::Kind::Iso840:
        return std::string(text::kProfileIso840);
    case Profile::Kind::CharacterList:
        break;
    }
    return profile.Name() + " (" + std::to_string(profile.Characters().size()) +
           std::string(text::kProfileListCount);
}

Profile ProfileFromListFile(std::string_view path, std::string_view bytes) {
    const std::string name(LastPathPart(path));
    try {
        return Profile::FromCharacterList(bytes, name);
    } catch (const Error&) {
        throw Error(name + std::string(text::kProfileListUnreadable));
    }
}

KeptProfile KeepProfile(const Profile& profile) {
    // The empty characters are what lets ProfileFromKept look the name up as a built-in profile.
    if (profile.kind() != Profile::Kind::CharacterList) return {profile.Name(), {}};
    std::string characters;
    for (const char32_t c : profile.Characters())
        AppendUtf8(characters, c);
    return {profile.Name(), std::move(characters)};
}

Profile ProfileFromKept(const KeptProfile& kept) {
    // A list keeps its characters, so that one whose file is named "iso840" stays a list.
    if (kept.characters.empty())
        if (std::optional<Profile> builtIn = BuiltInProfile(kept.name)) return *builtIn;
    try {
        return Profile::FromCharacterList(kept.characters, kept.name);
    } catch (const Error&) {
        throw Error(std::string(text::kProfileKeptUnreadable) + kept.name);
    }
}

} // namespace quillan::ui
