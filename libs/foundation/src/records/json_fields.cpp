/*
 * Reports a JSON field of the wrong type by throwing nlohmann's type_error, naming the field,
 * wanted type and found type.
 */
#include "core/records/json_fields.h"

namespace core::json_fields::detail {

void ThrowType(std::string_view name, std::string_view wanted, const nlohmann::json& value) {
  std::string message = "field \"";
  message += name;
  message += "\" wants ";
  message += wanted;
  message += ", got ";
  message += value.type_name();
  throw nlohmann::json::type_error::create(302, message, &value);
}

}  // namespace core::json_fields::detail
