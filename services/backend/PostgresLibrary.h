#pragma once
// The functions of the PostgreSQL client library the account store calls, loaded when a store
// first opens a database rather than at start-up (the game's own backend keeps its accounts in
// SQLite). See engine/platform/SharedLibrary.h.

#include <libpq-fe.h>

#include "engine/platform/SharedLibrary.h"

namespace lh {

struct PostgresLibrary {
  decltype(&::PQconnectdb) connectdb = nullptr;
  decltype(&::PQstatus) status = nullptr;
  decltype(&::PQerrorMessage) errorMessage = nullptr;
  decltype(&::PQsetNoticeProcessor) setNoticeProcessor = nullptr;
  decltype(&::PQfinish) finish = nullptr;
  decltype(&::PQexec) exec = nullptr;
  decltype(&::PQexecParams) execParams = nullptr;
  decltype(&::PQresultStatus) resultStatus = nullptr;
  decltype(&::PQntuples) ntuples = nullptr;
  decltype(&::PQgetvalue) getvalue = nullptr;
  decltype(&::PQcmdTuples) cmdTuples = nullptr;
  decltype(&::PQclear) clear = nullptr;

  /// The table, loaded once on the first call from any thread; when the library is missing, the
  /// reason naming it.
  static const LoadedTable<PostgresLibrary>& Get();
};

}  // namespace lh
