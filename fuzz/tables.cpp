// The data tables and the stored reward texts are read from files a player or an author can edit:
// reading any bytes must not crash. A table read without a problem must write out and read back to
// the very same values, and a stored pair or stamp that reads must read the same after it is
// written again.
//
// The first byte picks the table; the rest is the file's text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "data/AchievementTable.h"
#include "data/EnemyDataController.h"
#include "data/LevelDataController.h"
#include "data/QuestDataController.h"
#include "data/SkillDataController.h"
#include "data/TableFile.h"
#include "data/UnitDataController.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalClock.h"
#include "progress/FreeRewardController.h"

namespace {

template <class T>
void RoundTrip(const std::string& text) {
  std::vector<lh::DataError> problems;
  const lh::TableFile<T> read = lh::ReadTableText<T>("fuzz.xml", text, problems);
  for (const lh::DataError& problem : problems) {
    if (std::strlen(problem.what()) > 1024) std::abort();  // one short line, whatever the input
  }
  if (!problems.empty()) return;
  const std::string written = lh::WriteXmlTable(*read.table, T::kRoot);
  std::vector<lh::DataError> again;
  const lh::TableFile<T> reread = lh::ReadTableText<T>("written.xml", written, again);
  if (!again.empty() || !reread.table || !(*reread.table == *read.table)) std::abort();
}

void StoredTexts(std::string_view text) {
  if (const auto pair = lh::FreeRewardController::ParseRewardPair(text)) {
    const std::string written = std::to_string((*pair)[0]) + "-" + std::to_string((*pair)[1]);
    if (lh::FreeRewardController::ParseRewardPair(written) != pair) std::abort();
  }
  if (const auto time = lh::ParseDateTime(text)) {
    if (lh::FormatDateTime(*time) != text) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    lh::Log::SetSink([](lh::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 6) {
    case 0: RoundTrip<lh::LevelDataController::LevelDataCollection>(text); break;
    case 1: RoundTrip<lh::EnemyDataController::EnemyDataCollection>(text); break;
    case 2: RoundTrip<lh::UnitDataController::UnitDataCollection>(text); break;
    case 3: RoundTrip<lh::SkillDataController::SkillDataCollection>(text); break;
    case 4: RoundTrip<lh::QuestDataController::QuestDataCollection>(text); break;
    case 5: RoundTrip<lh::AchievementTable>(text); break;
  }
  StoredTexts(text);
  return 0;
}
