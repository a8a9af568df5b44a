#include "engine/net/CurlLibrary.h"

namespace lh {

const LoadedTable<CurlLibrary>& CurlLibrary::Get() {
  // Process-wide by nature, as the library's global state and dlopen itself are: a function-local
  // static, whose first use runs the loading once even when two workers ask together.
  static const LoadedTable<CurlLibrary> loaded("libcurl.so.4", [](const SharedLibrary& library, CurlLibrary& curl) {
    decltype(&::curl_global_init) globalInit = nullptr;
    LH_BIND_FUNCTION(library, globalInit, curl_global_init);
    LH_BIND_FUNCTION(library, curl.easyInit, curl_easy_init);
    LH_BIND_FUNCTION(library, curl.easySetopt, curl_easy_setopt);
    LH_BIND_FUNCTION(library, curl.easyPerform, curl_easy_perform);
    LH_BIND_FUNCTION(library, curl.easyGetinfo, curl_easy_getinfo);
    LH_BIND_FUNCTION(library, curl.easyStrerror, curl_easy_strerror);
    LH_BIND_FUNCTION(library, curl.easyCleanup, curl_easy_cleanup);
    LH_BIND_FUNCTION(library, curl.slistAppend, curl_slist_append);
    LH_BIND_FUNCTION(library, curl.slistFreeAll, curl_slist_free_all);
    // Once, before the first handle: the library sets up its TLS and resolver state here.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      throw SharedLibraryError("the library " + library.Soname() + " did not initialise");
    }
  });
  return loaded;
}

}  // namespace lh
