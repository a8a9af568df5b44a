// An accounts file handed over by an operator: it is read whole or refused with a reason, and
// every account read has a valid custom id and a player id.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/backend/AccountImport.h"
#include "services/backend/BackendService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    for (const auto& [customId, playerId] : lh::ReadAccountFile(text, "accounts.json")) {
      if (!lh::BackendService::ValidCustomId(customId) || playerId.empty()) std::abort();
    }
  } catch (const lh::AccountImportError& e) {
    if (std::string(e.what()).rfind("accounts.json: ", 0) != 0) std::abort();
  }
  return 0;
}
