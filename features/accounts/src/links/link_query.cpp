/*
 * Builds invitation and room links by appending query parameters to a base, and splits a link's
 * query back into a map of keys to values.
 */
#include "accounts/links/link_query.h"

namespace accounts {

std::string InviteLink(std::string_view base, std::string_view player_id, bool offer) {
  std::string link(base);
  link.append("?").append(kInvitedByParam).append("=").append(player_id);
  link.append("&").append(kInviteCampaignParam).append("=");
  link.append(offer ? kOfferInvitation : kOrdinaryInvitation);
  return link;
}

std::string RoomLink(std::string_view base, std::string_view room_code) {
  std::string link(base);
  link.append("?").append(kRoomCodeParam).append("=").append(room_code);
  return link;
}

// Reads what lies between the first '?' and a second one, if present. "x?a=1=2&&b=3" gives a=1 and
// b=3: empty pieces are skipped and a value ends at its next '='. No '?', a piece without '=' or a
// repeated key yields nullopt, while a link ending in its only '?' yields an empty map.
std::optional<std::map<std::string, std::string>> ReadLinkQuery(std::string_view link) {
  const auto question = link.find('?');
  if (question == std::string_view::npos) return std::nullopt;
  std::string_view query = link.substr(question + 1);
  query = query.substr(0, query.find('?'));
  std::map<std::string, std::string> values;
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view piece = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (piece.empty()) continue;
    const auto equals = piece.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    std::string_view value = piece.substr(equals + 1);
    value = value.substr(0, value.find('='));
    if (!values.emplace(std::string(piece.substr(0, equals)), std::string(value)).second) {
      return std::nullopt;
    }
  }
  return values;
}

}  // namespace accounts
