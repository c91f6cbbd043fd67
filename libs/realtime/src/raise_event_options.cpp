/*
 * Turns the options of an event into a table with byte keys for its code, data and receivers.
 */
#include "ostrin/raise_event_options.h"

namespace ostrin {

OstrinHashtable RaiseEventOptions::ToHashtable() const {
  OstrinHashtable table(3);
  table.Add(Value::Byte(kEventCodeKey), Value::Byte(event_code));
  table.Add(Value::Byte(kEventDataKey), event_data ? Value(*event_data) : Value());
  Value receivers;
  // A missing list gives a null value, while an empty list gives an empty array.
  if (event_receivers) {
    ObjectArray actors;
    actors.reserve(event_receivers->size());
    for (std::int16_t actor : *event_receivers) actors.push_back(Value::Short(actor));
    receivers = Value::Array(std::move(actors));
  }
  table.Add(Value::Byte(kEventReceiversKey), std::move(receivers));
  return table;
}

}  // namespace ostrin
