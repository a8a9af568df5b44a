#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace lh {

namespace {

std::string LoaderReason() {
  const char* reason = dlerror();
  return reason ? reason : "no reason given";
}

}  // namespace

SharedLibrary::SharedLibrary(std::string soname, Binding binding) : soname_(std::move(soname)) {
  // RTLD_LOCAL keeps the library's symbols out of the program's global scope, so libraries opened
  // later (the GL driver) do not search them either.
  handle_ = dlopen(soname_.c_str(), (binding == Binding::Now ? RTLD_NOW : RTLD_LAZY) | RTLD_LOCAL);
  if (!handle_) throw SharedLibraryError("cannot load the library " + soname_ + ": " + LoaderReason());
}

void* SharedLibrary::Symbol(const char* name) const {
  dlerror();  // a symbol may be null by right; only a reason set by this look-up counts
  void* symbol = dlsym(handle_, name);
  if (!symbol) {
    throw SharedLibraryError("the library " + soname_ + " has no function " + name + ": " + LoaderReason());
  }
  return symbol;
}

}  // namespace lh
