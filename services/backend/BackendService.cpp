/*
 * Answers the backend's requests: Handle passes a request to Route, which picks the operation by
 * path, and a failing account store becomes a 503 at that one place. Login checks the title, then
 * the custom id, and only then asks the store to find or create the account. TitleData needs a
 * player id the store already knows, so a client has to log in first. Other exceptions leave
 * Handle and are the caller's to deal with.
 */
#include "services/backend/BackendService.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>
#include <sodium.h>

#include "services/backend/AccountImport.h"

namespace lh {

namespace {

using nlohmann::json;

// Messages may quote what the client sent, which need not be UTF-8: such bytes are replaced.
ServerReply Error(int status, const std::string& code, const std::string& message) {
  return {status, "application/json",
          json{{"error", code}, {"message", message}}.dump(-1, ' ', false, json::error_handler_t::replace)};
}

ServerReply Json(const json& body) { return {200, "application/json", body.dump()}; }

/// The request body as an object, or null when it is none.
bool ReadBody(const std::string& body, json& out) {
  // With exceptions turned off, malformed text gives a discarded value instead of a throw, so both
  // checks below are needed: one for bad JSON, one for valid JSON such as [1] that is no object.
  out = json::parse(body, nullptr, false);
  return !out.is_discarded() && out.is_object();
}

// A missing field and a field of another type both read as empty text, so callers have a single
// case to refuse.
std::string TextField(const json& body, const char* name) {
  const auto it = body.find(name);
  return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

constexpr size_t kMaxCustomId = 100;

}  // namespace

// The config is copied rather than moved here, because the second argument still reads its
// database field and the order of evaluation is not fixed. An empty database name becomes
// ":memory:", SQLite's name for a database that lives only in memory.
BackendService::BackendService(BackendConfig config)
    : BackendService(config, OpenAccountStore(config.database.empty() ? ":memory:" : config.database)) {}

BackendService::BackendService(BackendConfig config, std::shared_ptr<AccountStore> store)
    : config_(std::move(config)), store_(std::move(store)) {
  // A result of 1 means the library was already started, which is fine for a second service in the
  // process; only a negative one is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  if (!config_.accountsFile.empty()) imported_ = ImportAccounts(config_.accountsFile, *store_);
}

bool BackendService::ValidCustomId(const std::string& customId) {
  return !customId.empty() && customId.size() <= kMaxCustomId;
}

ServerReply BackendService::Handle(const ServerRequest& request) {
  try {
    return Route(request);
  } catch (const AccountStoreError& e) {
    return Error(503, "AccountsUnavailable", e.what());
  }
}

ServerReply BackendService::Route(const ServerRequest& request) {
  if (request.path == "/v1/health") return Json({{"status", "ok"}});
  if (request.path == "/v1/login" || request.path == "/v1/title-data") {
    if (request.method != "POST") return Error(405, "MethodNotAllowed", "use POST");
    return request.path == "/v1/login" ? Login(request.body) : TitleData(request.body);
  }
  return Error(404, "NotFound", "no such operation: " + request.path);
}

std::string BackendService::PlayerIdFor(const std::string& customId) const {
  // The line break keeps the two parts apart: without it, title "a" with id "bc" and title "ab"
  // with id "c" would hash the same text.
  const std::string key = config_.titleId + '\n' + customId;
  unsigned char hash[8];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(key.data()), key.size(), nullptr, 0);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string id;
  // Writes the high half of the byte first, so 0xA7 becomes "A7" and the 8 bytes give 16
  // characters.
  for (const unsigned char b : hash) {
    id += kHex[b >> 4];
    id += kHex[b & 15];
  }
  return id;
}

size_t BackendService::AccountCount() const { return store_->Count(); }

ServerReply BackendService::Login(const std::string& body) {
  json request;
  if (!ReadBody(body, request)) return Error(400, "InvalidRequest", "the body is not a JSON object");
  if (TextField(request, "titleId") != config_.titleId) {
    return Error(400, "InvalidTitleId", "unknown title id \"" + TextField(request, "titleId") + "\"");
  }
  const std::string customId = TextField(request, "customId");
  if (!ValidCustomId(customId)) {
    return Error(400, "InvalidCustomId", "the custom id must have 1 to 100 characters");
  }
  const auto create = request.find("createAccount");
  // Only a JSON true allows creation; a missing field, "true" as text or the number 1 leaves it a
  // plain lookup.
  const bool mayCreate = create != request.end() && create->is_boolean() && create->get<bool>();
  if (!mayCreate) {
    const auto known = store_->Find(customId);
    if (!known) return Error(404, "AccountNotFound", "no account has this custom id");
    return Json({{"playerId", *known}, {"newlyCreated", false}});
  }
  // The derived id is only a proposal. An account that already exists, perhaps imported with
  // another id, keeps its own, so the answer must use the claim's id.
  const AccountStore::Claim claim = store_->Create(customId, PlayerIdFor(customId));
  return Json({{"playerId", claim.playerId}, {"newlyCreated", claim.created}});
}

ServerReply BackendService::TitleData(const std::string& body) {
  json request;
  if (!ReadBody(body, request)) return Error(400, "InvalidRequest", "the body is not a JSON object");
  if (TextField(request, "titleId") != config_.titleId) {
    return Error(400, "InvalidTitleId", "unknown title id \"" + TextField(request, "titleId") + "\"");
  }
  const std::string playerId = TextField(request, "playerId");
  if (playerId.empty() || !store_->HasPlayer(playerId)) {
    return Error(401, "NotSignedIn", "sign in before reading the title data");
  }
  std::ifstream file(config_.titleDataFile);
  if (!file) return Error(503, "TitleDataUnavailable", "the title data file cannot be read");
  std::stringstream text;
  text << file.rdbuf();
  const json data = json::parse(text.str(), nullptr, false);
  if (data.is_discarded() || !data.is_object()) {
    return Error(503, "TitleDataUnavailable", "the title data file is not a JSON object");
  }
  return Json({{"data", data}});
}

}  // namespace lh
