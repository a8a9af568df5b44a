# Project-wide compile settings applied to our own targets only.
add_library(lanehold_options INTERFACE)
target_compile_options(lanehold_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(LANEHOLD_WERROR)
  target_compile_options(lanehold_options INTERFACE -Werror)
endif()
if(LANEHOLD_SANITIZE)
  target_compile_options(lanehold_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(lanehold_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(lanehold_options INTERFACE ${PROJECT_SOURCE_DIR})
if(LANEHOLD_FUZZ)
  # Sanitizers everywhere; coverage for the fuzzers is added to the engine library (where the
  # readers of outside input live) in engine/CMakeLists.txt. Clang 14 cannot instrument coroutine
  # bodies for coverage, so the game library, which has them, is not instrumented.
  target_compile_options(lanehold_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(lanehold_options INTERFACE -fsanitize=address,undefined)
endif()
