/*
 * Turns a JSON file of accounts into a map and hands that map to the account store in one call.
 * ReadAccountFile checks the whole text and throws at the first fault, so the store is not touched
 * until the last entry has passed.
 */
#include "services/backend/AccountImport.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "services/backend/AccountStore.h"
#include "services/backend/BackendService.h"

namespace lh {

std::map<std::string, std::string> ReadAccountFile(const std::string& text, const std::string& source) {
  nlohmann::json stored;
  try {
    // The more specific parse_error has to be caught first, because it derives from
    // json::exception and only it carries a byte position.
    stored = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw AccountImportError(source + ": byte " + std::to_string(e.byte) + ": not JSON (" + e.what() + ")");
  } catch (const nlohmann::json::exception& e) {
    // A number too large for any type is refused without a place.
    throw AccountImportError(source + ": not JSON (" + e.what() + ")");
  }
  if (!stored.is_object()) throw AccountImportError(source + ": not a JSON object of custom ids to player ids");
  std::map<std::string, std::string> accounts;
  for (const auto& [customId, playerId] : stored.items()) {
    const std::string shown = nlohmann::json(customId).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!BackendService::ValidCustomId(customId)) {
      throw AccountImportError(source + ": account " + shown + ": a custom id has 1 to 100 characters");
    }
    if (!playerId.is_string() || playerId.get<std::string>().empty()) {
      throw AccountImportError(source + ": account " + shown + ": the player id is not a non-empty text");
    }
    accounts[customId] = playerId.get<std::string>();
  }
  return accounts;
}

size_t ImportAccounts(const std::filesystem::path& file, AccountStore& store) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AccountImportError(file.string() + ": cannot be read");
  std::stringstream text;
  // An empty file leaves the text empty, which the parser then refuses as not JSON; it does not
  // count as zero accounts.
  text << in.rdbuf();
  return store.Import(ReadAccountFile(text.str(), file.string()));
}

}  // namespace lh
