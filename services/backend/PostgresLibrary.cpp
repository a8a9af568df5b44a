/*
 * Loads libpq at run time and fills one process-wide table of its functions, which the account
 * store then calls through.
 */
#include "services/backend/PostgresLibrary.h"

namespace lh {

const LoadedTable<PostgresLibrary>& PostgresLibrary::Get() {
  // Process-wide by nature, as dlopen itself: a function-local static, loaded once even when two
  // stores open together.
  static const LoadedTable<PostgresLibrary> loaded("libpq.so.5", [](const SharedLibrary& library, PostgresLibrary& pq) {
    // The macro takes the table's field and the name of the libpq function it stands for. A
    // function added to the struct needs its line here too, or its pointer keeps the null it was
    // initialised with.
    LH_BIND_FUNCTION(library, pq.connectdb, PQconnectdb);
    LH_BIND_FUNCTION(library, pq.status, PQstatus);
    LH_BIND_FUNCTION(library, pq.errorMessage, PQerrorMessage);
    LH_BIND_FUNCTION(library, pq.setNoticeProcessor, PQsetNoticeProcessor);
    LH_BIND_FUNCTION(library, pq.finish, PQfinish);
    LH_BIND_FUNCTION(library, pq.exec, PQexec);
    LH_BIND_FUNCTION(library, pq.execParams, PQexecParams);
    LH_BIND_FUNCTION(library, pq.resultStatus, PQresultStatus);
    LH_BIND_FUNCTION(library, pq.ntuples, PQntuples);
    LH_BIND_FUNCTION(library, pq.getvalue, PQgetvalue);
    LH_BIND_FUNCTION(library, pq.cmdTuples, PQcmdTuples);
    LH_BIND_FUNCTION(library, pq.clear, PQclear);
  });
  return loaded;
}

}  // namespace lh
