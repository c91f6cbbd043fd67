#pragma once
// The links that bring players into the game: their two formats and the reading of a received
// link's query. Any thread (pure).

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace accounts {

inline constexpr std::string_view kInvitedByParam = "invitedBy";
inline constexpr std::string_view kInviteCampaignParam = "inviteCampaign";
inline constexpr std::string_view kRoomCodeParam = "roomCode";
inline constexpr std::string_view kOfferInvitation = "offer";
inline constexpr std::string_view kOrdinaryInvitation = "ordinary";

// base + "?invitedBy=" + id + "&inviteCampaign=" + ("offer" | "ordinary").
std::string InviteLink(std::string_view base, std::string_view player_id, bool offer);
// base + "?roomCode=" + code.
std::string RoomLink(std::string_view base, std::string_view room_code);

// The keys and values of the query: the text after the first "?" (up to a second "?"), split
// at "&" with empty pieces dropped; each piece's key runs to its first "=", its value to a
// second "=" if any; no percent-decoding. Nothing for a text without "?", a piece without "="
// or a key given twice.
std::optional<std::map<std::string, std::string>> ReadLinkQuery(std::string_view link);

}  // namespace accounts
