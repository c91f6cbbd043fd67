#pragma once
// What the web service's log shows of a request body: JSON members that carry secrets (device
// ids, receipts, signatures, tokens, e-mail addresses) masked, and the query values of links
// masked. Any thread.

#include <string>

namespace stand_in::web {

std::string MaskBody(const std::string& body);
// "https://x/?invitedBy=123&c=ordinary" -> "https://x/?invitedBy=12***&c=or***".
std::string MaskLink(const std::string& link);

}  // namespace stand_in::web
