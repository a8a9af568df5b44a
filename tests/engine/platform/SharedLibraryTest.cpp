// Libraries opened at first use: a table binds the real functions, and a missing library or
// function becomes an error that names it (with the loader's reason) instead of a crash.

#include "engine/platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace lh {
namespace {

struct ProcessFunctions {
  decltype(&getpid) processId = nullptr;
};

TEST(SharedLibraryTest, BindsTheRealFunctionsOfALibrary) {
  const LoadedTable<ProcessFunctions> loaded("libc.so.6", [](const SharedLibrary& library, ProcessFunctions& process) {
    LH_BIND_FUNCTION(library, process.processId, getpid);
  });
  ASSERT_TRUE(loaded) << loaded.Error();
  EXPECT_EQ(loaded.Error(), "");
  EXPECT_EQ(loaded->processId(), getpid());
}

struct MissingCase {
  const char* soname;
  const char* function;
  std::vector<std::string> said;  ///< each must appear in the error
};

class SharedLibraryMissingTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(SharedLibraryMissingTest, LeavesNoTableAndSaysWhatIsMissing) {
  const MissingCase& c = GetParam();
  const LoadedTable<ProcessFunctions> loaded(c.soname, [&c](const SharedLibrary& library, ProcessFunctions& process) {
    library.Bind(process.processId, c.function);
  });
  EXPECT_FALSE(loaded);
  for (const std::string& words : c.said) EXPECT_NE(loaded.Error().find(words), std::string::npos) << loaded.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Loader, SharedLibraryMissingTest,
    ::testing::Values(
        MissingCase{"liblanehold-absent.so.1", "getpid",
                    {"cannot load the library liblanehold-absent.so.1: ", "No such file"}},
        MissingCase{"/etc/passwd", "getpid", {"cannot load the library /etc/passwd: ", "ELF"}},
        MissingCase{"libc.so.6", "lanehold_absent_function",
                    {"the library libc.so.6 has no function lanehold_absent_function: ", "undefined symbol"}}));

}  // namespace
}  // namespace lh
