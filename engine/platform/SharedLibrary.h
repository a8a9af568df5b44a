#pragma once
// A shared library opened at first use instead of at start-up. Libraries only some runs need (the
// network, the accounts database, the mixer) stay off the program's link line, so the dynamic
// loader neither maps them nor searches them for every symbol of every start; the code that needs
// one opens it by its soname on the first call and binds the functions it calls into a table.
//
// A table is a struct of function pointers, each declared with decltype of the library's own
// declaration and bound with LH_BIND_FUNCTION, so the compiler checks every signature against the
// library's header and the name looked up is the name of the declared function. A LoadedTable
// held in a function-local static loads it once, on the first call (engine/net/CurlLibrary.cpp).
//
// A library is never closed: the pointers of its table are used until the process ends, and such
// libraries keep threads and exit handlers of their own.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace lh {

/// A library that cannot be opened, or lacks a function; the message names both and the loader's reason.
class SharedLibraryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SharedLibrary {
 public:
  /// When the library's own calls (and those of the libraries it brings) are bound: all at the
  /// open, or each at its first call, as the loader binds a program's links.
  enum class Binding { Now, Lazy };

  /// Opens `soname` ("libcurl.so.4"), by default with every symbol bound now; throws
  /// SharedLibraryError naming the library and the loader's reason when it cannot.
  explicit SharedLibrary(std::string soname, Binding binding = Binding::Now);

  const std::string& Soname() const { return soname_; }

  /// Points `slot` at the function `name`; throws SharedLibraryError naming the library and the
  /// function when the library has no such symbol.
  template <typename Function>
  void Bind(Function*& slot, const char* name) const {
    static_assert(std::is_function_v<Function>, "a table slot is a pointer to a function");
    slot = reinterpret_cast<Function*>(Symbol(name));
  }

 private:
  void* Symbol(const char* name) const;

  std::string soname_;
  void* handle_ = nullptr;
};

/// Binds `slot` to the library's function `function` (its plain name, no `::`), which must have the
/// slot's type exactly.
#define LH_BIND_FUNCTION(library, slot, function)                                                \
  do {                                                                                           \
    static_assert(std::is_same_v<std::remove_reference_t<decltype(slot)>, decltype(&function)>, \
                  "the slot of " #function " does not have its declared type");                 \
    (library).Bind((slot), #function);                                                           \
  } while (false)

/// The table of a library loaded once, or the reason it could not be: the library's absence is an
/// answer the caller turns into an error of its own (a failed request, a store that does not open).
template <typename Table>
class LoadedTable {
 public:
  using Binder = std::function<void(const SharedLibrary&, Table&)>;

  /// Opens `soname` and lets `bind` fill the table (and run the library's one-time set-up).
  LoadedTable(std::string soname, const Binder& bind) {
    try {
      const SharedLibrary library(std::move(soname));
      Table table{};
      bind(library, table);
      table_ = table;
    } catch (const SharedLibraryError& e) {
      error_ = e.what();
    }
  }

  explicit operator bool() const { return table_.has_value(); }
  const Table* operator->() const { return &*table_; }
  const Table& operator*() const { return *table_; }
  /// Why the table is missing; empty when it is loaded.
  const std::string& Error() const { return error_; }

 private:
  std::optional<Table> table_;
  std::string error_;
};

}  // namespace lh
