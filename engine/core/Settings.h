#pragma once
// Build settings: store links, service identifiers, backend address and the like, read from
// Settings/Build.xml:  <Settings><Setting name="linkGooglePlay" value="..."/></Settings>
// Secrets never live here; they come from the environment.

#include <map>
#include <string>
#include <string_view>

namespace lh {

class Resources;

class Settings {
 public:
  /// Reads Settings/Build.xml; a malformed file raises DataError, a missing one leaves no settings.
  void Load(const Resources& resources);
  /// Reads the text of such a file, named `file` in messages.
  void Read(const std::string& file, const std::string& text);
  std::string Get(std::string_view name, std::string_view fallback = "") const;
  int GetInt(std::string_view name, int fallback) const;
  bool Has(std::string_view name) const { return values_.find(std::string(name)) != values_.end(); }
  void Set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace lh
