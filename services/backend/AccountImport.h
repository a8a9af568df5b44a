#pragma once
// Accounts handed over from an earlier backend as a JSON file, {"<custom id>": "<player id>", ...},
// copied into the account store at start. An account the store already has keeps its player id,
// so importing the same file again changes nothing. A file that is not such an object is refused
// as a whole, with the file and the place of the fault, before anything is copied.

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace lh {

class AccountStore;

struct AccountImportError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The accounts in `text` (read from `source`, named in errors). Throws AccountImportError.
std::map<std::string, std::string> ReadAccountFile(const std::string& text, const std::string& source);

/// Copies the accounts of `file` into `store`; answers how many were new there.
size_t ImportAccounts(const std::filesystem::path& file, AccountStore& store);

}  // namespace lh
