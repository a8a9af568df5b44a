/*
 * Converts between JSON text and a push notice. Parse checks the text as a whole, then each known
 * member, and raises a DataError naming the file and the member at the first wrong type; unknown
 * members are ignored. A missing or null member keeps its default, so an empty object is a valid
 * notice.
 */
#include "engine/platform/PushNotice.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/DataError.h"

namespace lh {

namespace {

// Returns `fallback` for a missing or null member; a value of another type throws instead of being
// converted, so the number 5 is not read as "5".
std::string StringMember(const nlohmann::json& object, const char* key, const std::string& file,
                         std::string fallback) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return fallback;
  if (!it->is_string()) throw DataError(file, 0, key, "is not a text");
  return it->get<std::string>();
}

}  // namespace

PushNotice PushNotice::Parse(std::string_view text, const std::string& file) {
  // With exceptions turned off the parser returns a discarded value, which becomes the DataError
  // that callers catch.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) throw DataError(file, 0, "", "is not JSON");
  if (!json.is_object()) throw DataError(file, 0, "", "is not a JSON object");
  PushNotice notice;
  notice.body = StringMember(json, "body", file, "");
  // Passes the struct's own default as the fallback.
  notice.displayType = StringMember(json, "displayType", file, notice.displayType);
  notice.actionId = StringMember(json, "actionId", file, "");
  if (auto it = json.find("opened"); it != json.end() && !it->is_null()) {
    if (!it->is_boolean()) throw DataError(file, 0, "opened", "is neither true nor false");
    notice.opened = it->get<bool>();
  }
  if (auto it = json.find("deliverAt"); it != json.end() && !it->is_null()) {
    if (!it->is_number()) throw DataError(file, 0, "deliverAt", "is not a number");
    notice.deliverAt = it->get<double>();
    if (!std::isfinite(notice.deliverAt)) throw DataError(file, 0, "deliverAt", "is not a finite number");
  }
  if (auto it = json.find("additionalData"); it != json.end() && !it->is_null()) {
    if (!it->is_object()) throw DataError(file, 0, "additionalData", "is not a JSON object");
    // An empty object still sets the member: present but empty differs from absent.
    std::map<std::string, std::string> data;
    for (const auto& [key, value] : it->items()) {
      if (!value.is_string()) throw DataError(file, 0, "additionalData." + key, "is not a text");
      data[key] = value.get<std::string>();
    }
    notice.additionalData = std::move(data);
  }
  return notice;
}

// An absent map gives "null", an empty one "{}". Keys come out in sorted order.
std::string PushNotice::AdditionalDataJson() const {
  if (!additionalData) return "null";
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : *additionalData) json[key] = value;
  return json.dump();
}

}  // namespace lh
