/*
 * Keeps one actor's id, user id and custom properties, and passes property changes on to the room
 * context. The context is held weakly, so sending needs it alive while logging works without it.
 * Tables given to the constructor and changes made through SetCustomProperties both reach
 * InternalCacheProperties, which picks out the user id, merges string keys and drops null entries.
 */
#include "ostrin/ostrin_player.h"

#include "ostrin/property_extensions.h"

namespace ostrin {
namespace {

const Value kUidKey("uid");

}  // namespace

// An expired context falls back to the library-wide log, so the line is not lost with its owner.
void LogThrough(const std::weak_ptr<IRoomContext>& context, LogLevel level, std::string_view line) {
  if (auto owner = context.lock()) {
    owner->Log(level, line);
  } else {
    ostrin::Log(level, line);
  }
}

OstrinPlayer::OstrinPlayer(bool is_local, int actor_id, std::weak_ptr<IRoomContext> context)
    : actor_id_(actor_id), is_local_(is_local), context_(std::move(context)) {}

OstrinPlayer::OstrinPlayer(bool is_local, int actor_id, const OstrinHashtable& properties,
                           std::weak_ptr<IRoomContext> context)
    : OstrinPlayer(is_local, actor_id, std::move(context)) {
  InternalCacheProperties(&properties);
}

void OstrinPlayer::Log(LogLevel level, std::string_view line) const {
  LogThrough(context_, level, line);
}

// For a player that is not local the call logs an error and leaves the id as it was.
void OstrinPlayer::InternalChangeLocalId(int new_id) {
  if (!is_local_) {
    Log(LogLevel::Error, "ERROR You should never change OstrinPlayer IDs!");
    return;
  }
  actor_id_ = new_id;
}

void OstrinPlayer::SetCustomProperties(const OstrinHashtable* properties_to_set,
                                       const OstrinHashtable* expected_values) {
  if (!properties_to_set) return;
  OstrinHashtable properties = StripToStringKeys(properties_to_set);
  const OstrinHashtable expected = StripToStringKeys(expected_values);
  auto context = context_.lock();
  if (!expected.Empty()) {
    if (actor_id_ > 0) {
      if (context) context->SendActorProperties(actor_id_, properties);
    } else {
      InternalCacheProperties(&properties);
    }
    return;
  }
  // Merging before stripping is what lets a null value delete a key: {a: 1} merged with {a: null}
  // holds {a: null}, and the strip then removes a.
  Merge(custom_properties_, &properties);
  StripKeysWithNullValues(custom_properties_);
  // Nil values travel: they tell the server to delete those keys.
  if (actor_id_ > 0 && context) context->SendActorProperties(actor_id_, properties);
  // The values are already merged; this pass also picks up a changed uid for user_id_.
  InternalCacheProperties(&properties);
}

void OstrinPlayer::InternalCacheProperties(const OstrinHashtable* properties) {
  if (!properties || properties->Empty() || properties == &custom_properties_) return;
  if (const Value* uid = properties->Find(kUidKey)) {
    if (const ostrin::Text* text = uid->AsString()) user_id_ = *text;
  }
  MergeStringKeys(custom_properties_, properties);
  StripKeysWithNullValues(custom_properties_);
}

// Orders by actor id, so 2 against 5 gives -1; a null argument compares as equal.
int OstrinPlayer::CompareTo(const OstrinPlayer* other) const {
  if (!other) return 0;
  return actor_id_ < other->actor_id_ ? -1 : (actor_id_ > other->actor_id_ ? 1 : 0);
}

std::string OstrinPlayer::ToString() const {
  // Appended piece by piece: GCC 12 misreports "literal" + std::string&& at -O3 (-Wrestrict).
  std::string text = "#";
  text += std::to_string(actor_id_);
  text += " '";
  text += user_id_;
  text += "'";
  return text;
}

}  // namespace ostrin
