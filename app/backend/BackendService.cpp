/*
 * Answers a health probe and two POST operations, login and title data, each as a JSON reply.
 * Handle chooses the operation by path, and a refused request gets an Error reply with a status
 * and a code. Login finds or creates an entry in accounts_, which maps custom ids to player ids,
 * and TitleData serves only a player id that occurs there. Both take mutex_ around that map. The
 * constructor loads it from the accounts file, and each new account writes it back.
 */
#include "app/backend/BackendService.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>
#include <sodium.h>

namespace lh {

namespace {

using nlohmann::json;

ServerReply Error(int status, const std::string& code, const std::string& message) {
  return {status, "application/json", json{{"error", code}, {"message", message}}.dump()};
}

ServerReply Json(const json& body) { return {200, "application/json", body.dump()}; }

/// The request body as an object, or null when it is none.
bool ReadBody(const std::string& body, json& out) {
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // the next line refuses.
  out = json::parse(body, nullptr, false);
  return !out.is_discarded() && out.is_object();
}

std::string TextField(const json& body, const char* name) {
  const auto it = body.find(name);
  // A missing field and one that is not a string both read as an empty text, so callers need a
  // single check.
  return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

constexpr size_t kMaxCustomId = 100;

}  // namespace

BackendService::BackendService(BackendConfig config) : config_(std::move(config)) {
  // sodium_init returns 1 when the library was already started, so only a negative result is a
  // failure. It must have run before PlayerIdFor hashes.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  LoadAccounts();
}

ServerReply BackendService::Handle(const ServerRequest& request) {
  if (request.path == "/v1/health") return Json({{"status", "ok"}});
  if (request.path == "/v1/login" || request.path == "/v1/title-data") {
    // The method is tested once the path is known, so GET on /v1/login gives 405, while an unknown
    // path gives 404 whatever the method.
    if (request.method != "POST") return Error(405, "MethodNotAllowed", "use POST");
    return request.path == "/v1/login" ? Login(request.body) : TitleData(request.body);
  }
  return Error(404, "NotFound", "no such operation: " + request.path);
}

std::string BackendService::PlayerIdFor(const std::string& customId) const {
  // The line break keeps the two parts apart: without it, title "ab" with id "c" and title "a"
  // with id "bc" would hash the same text.
  const std::string key = config_.titleId + '\n' + customId;
  unsigned char hash[8];
  // No key or random part goes in, so a title and custom id give the same player id on each run.
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(key.data()), key.size(), nullptr, 0);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string id;
  for (const unsigned char b : hash) {
    // The high half comes first: the byte 0x3F adds "3" and then "F", and 8 bytes make 16 digits.
    id += kHex[b >> 4];
    id += kHex[b & 15];
  }
  return id;
}

size_t BackendService::AccountCount() const {
  std::lock_guard lock(mutex_);
  return accounts_.size();
}

ServerReply BackendService::Login(const std::string& body) {
  json request;
  if (!ReadBody(body, request)) return Error(400, "InvalidRequest", "the body is not a JSON object");
  if (TextField(request, "titleId") != config_.titleId) {
    return Error(400, "InvalidTitleId", "unknown title id \"" + TextField(request, "titleId") + "\"");
  }
  const std::string customId = TextField(request, "customId");
  if (customId.empty() || customId.size() > kMaxCustomId) {
    return Error(400, "InvalidCustomId", "the custom id must have 1 to 100 characters");
  }
  const auto create = request.find("createAccount");
  // Only a JSON true allows creation; a missing field, 1 or "true" counts as no.
  const bool mayCreate = create != request.end() && create->is_boolean() && create->get<bool>();
  // One lock spans the lookup, the insertion and the save, so two logins with the same new id
  // cannot both create it. SaveAccounts takes no lock itself and relies on this one.
  std::lock_guard lock(mutex_);
  const auto known = accounts_.find(customId);
  if (known != accounts_.end()) return Json({{"playerId", known->second}, {"newlyCreated", false}});
  if (!mayCreate) return Error(404, "AccountNotFound", "no account has this custom id");
  const std::string playerId = PlayerIdFor(customId);
  accounts_[customId] = playerId;
  SaveAccounts();
  return Json({{"playerId", playerId}, {"newlyCreated", true}});
}

ServerReply BackendService::TitleData(const std::string& body) {
  json request;
  if (!ReadBody(body, request)) return Error(400, "InvalidRequest", "the body is not a JSON object");
  if (TextField(request, "titleId") != config_.titleId) {
    return Error(400, "InvalidTitleId", "unknown title id \"" + TextField(request, "titleId") + "\"");
  }
  const std::string playerId = TextField(request, "playerId");
  {
    // The block releases the lock before the file is read, so logins do not wait for the disk.
    std::lock_guard lock(mutex_);
    bool signedIn = false;
    // The map is keyed by custom id, so finding a player id means walking the values.
    for (const auto& [custom, player] : accounts_) signedIn = signedIn || player == playerId;
    if (!signedIn) return Error(401, "NotSignedIn", "sign in before reading the title data");
  }
  // Opened anew for each request, so a changed file is served without a restart.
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

void BackendService::LoadAccounts() {
  // Without a file name, accounts live in memory only; SaveAccounts makes the same test.
  if (config_.accountsFile.empty()) return;
  std::ifstream file(config_.accountsFile);
  // A file that cannot be opened, as on a first start, simply means no accounts yet.
  if (!file) return;
  std::stringstream text;
  text << file.rdbuf();
  const json stored = json::parse(text.str(), nullptr, false);
  if (!stored.is_object()) return;
  for (const auto& [custom, player] : stored.items()) {
    if (player.is_string()) accounts_[custom] = player.get<std::string>();
  }
}

void BackendService::SaveAccounts() const {
  if (config_.accountsFile.empty()) return;
  // The new text goes to a file beside the old one, which is replaced only by the rename, so a
  // write that fails below leaves the former accounts as they were.
  const auto temporary = config_.accountsFile.string() + ".new";
  {
    // The inner block closes the stream, so its buffer is written out before the rename.
    std::ofstream file(temporary, std::ios::trunc);
    file << json(accounts_).dump(2) << '\n';
    if (!file) return;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, config_.accountsFile, ec);
}

}  // namespace lh
