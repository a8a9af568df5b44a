/*
 * Owns one SQLite statement handle and carries it through prepare, bind, step, column reads and
 * reset. statement_ is null after default construction, a failed prepare or a move away, and the
 * bind, step and reset methods assert that it is not. Callers therefore check the prepare first,
 * bind before stepping, and read columns only while a step has just given a row.
 */
#include "engine/prefs/SqliteStatement.h"

#include <sqlite3.h>

#include <cassert>
#include <utility>

namespace lh {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  // The length is passed because a string_view need not end in a zero. The persistent flag tells
  // SQLite that the statement will be kept and reused. With no tail pointer, only the first
  // statement in sql is compiled and text after it is ignored.
  prepareResult_ = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
  if (prepareResult_ != SQLITE_OK) {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
  }
}

// Finalizing null does nothing, so empty and moved-from objects can be destroyed too.
SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)), prepareResult_(other.prepareResult_) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  // Without this check, assigning an object to itself would finalize its handle and then keep the
  // dead pointer.
  if (this != &other) {
    sqlite3_finalize(statement_);
    statement_ = std::exchange(other.statement_, nullptr);
    prepareResult_ = other.prepareResult_;
  }
  return *this;
}

void SqliteStatement::BindText(int index, std::string_view text) {
  assert(statement_);
  // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the caller's buffer may go
  // away before the step.
  sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::BindInt(int index, std::int64_t value) {
  assert(statement_);
  sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::BindBlob(int index, std::span<const unsigned char> bytes) {
  assert(statement_);
  // A zero-length blob still binds as a blob, not as null.
  sqlite3_bind_blob64(statement_, index, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                      bytes.size(), SQLITE_TRANSIENT);
}

void SqliteStatement::BindNull(int index) {
  assert(statement_);
  sqlite3_bind_null(statement_, index);
}

int SqliteStatement::Step() {
  assert(statement_);
  return sqlite3_step(statement_);
}

// Rows are stepped over and dropped, so this suits statements run for their effect. The last
// step's code is kept across the reset, which also happens after an error and leaves the statement
// reusable.
int SqliteStatement::Run() {
  int result = Step();
  while (result == SQLITE_ROW) result = Step();
  Reset();
  return result;
}

void SqliteStatement::Reset() {
  assert(statement_);
  sqlite3_reset(statement_);
  // sqlite3_reset alone keeps the bindings. Clearing them makes a parameter that is not bound next
  // time null instead of last run's value.
  sqlite3_clear_bindings(statement_);
}

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(statement_, column); }

std::int64_t SqliteStatement::ColumnInt(int column) const {
  return sqlite3_column_int64(statement_, column);
}

// The text is fetched before its size, because sqlite3_column_text may convert the value and the
// byte count must describe the converted form. SQL null gives an empty view, just as an empty text
// does; ColumnType tells them apart.
std::string_view SqliteStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view();
}

// SQLite returns a null pointer for a zero-length blob as well as for SQL null, so both come back
// as an empty span.
std::span<const unsigned char> SqliteStatement::ColumnBlob(int column) const {
  const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  return bytes ? std::span<const unsigned char>(bytes, static_cast<std::size_t>(size))
               : std::span<const unsigned char>();
}

}  // namespace lh
