#pragma once
// A prepared SQLite statement that finalizes itself. Bind, step, read columns, reset.

#include <cstdint>
#include <span>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace lh {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  /// Prepares `sql` on `db`; check `PrepareResult()` (an SQLite result code) before use.
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool Prepared() const { return statement_ != nullptr; }
  int PrepareResult() const { return prepareResult_; }

  /// Parameter indexes are 1-based, as in SQL.
  void BindText(int index, std::string_view text);
  void BindInt(int index, std::int64_t value);
  void BindBlob(int index, std::span<const unsigned char> bytes);
  void BindNull(int index);

  /// One step: SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  /// Steps until done and resets; SQLITE_DONE on success.
  int Run();
  /// Makes the statement ready to run again and forgets the bound values.
  void Reset();

  /// Column indexes are 0-based. Views stay valid until the next step or reset.
  int ColumnType(int column) const;
  std::int64_t ColumnInt(int column) const;
  std::string_view ColumnText(int column) const;
  std::span<const unsigned char> ColumnBlob(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
  int prepareResult_ = 0;
};

}  // namespace lh
