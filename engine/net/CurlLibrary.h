#pragma once
// The functions of the network library the HTTP and mail clients call, loaded on the first
// request rather than at start-up (most runs send nothing). See engine/platform/SharedLibrary.h.

#include <curl/curl.h>

#include "engine/platform/SharedLibrary.h"

namespace lh {

struct CurlLibrary {
  decltype(&::curl_easy_init) easyInit = nullptr;
  /// Variadic like the library's own: the value goes as a long, a pointer or a curl_off_t, as the
  /// option wants (the library's compile-time type check does not see calls through the table).
  decltype(&::curl_easy_setopt) easySetopt = nullptr;
  decltype(&::curl_easy_perform) easyPerform = nullptr;
  decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&::curl_easy_strerror) easyStrerror = nullptr;
  decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&::curl_slist_append) slistAppend = nullptr;
  decltype(&::curl_slist_free_all) slistFreeAll = nullptr;

  /// The table, loaded and globally initialised once on the first call from any thread; when the
  /// library is missing, the reason naming it.
  static const LoadedTable<CurlLibrary>& Get();
};

}  // namespace lh
