# Project-wide compile settings applied to our own targets only.
add_library(lanehold_options INTERFACE)
target_compile_options(lanehold_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(LANEHOLD_WERROR)
  target_compile_options(lanehold_options INTERFACE -Werror)
  # GCC 12 at -O3 reports overlapping copies inside the standard string code for plain string
  # concatenations; it stays a warning so that a release build does not stop on it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(lanehold_options INTERFACE -Wno-error=restrict)
  endif()
endif()
if(LANEHOLD_SANITIZE)
  target_compile_options(lanehold_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(lanehold_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(lanehold_options INTERFACE ${PROJECT_SOURCE_DIR})
if(LANEHOLD_FUZZ)
  # Sanitizers everywhere; coverage for the fuzzers is added to the engine library
  # (engine/CMakeLists.txt) and to the game library (CMakeLists.txt).
  target_compile_options(lanehold_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(lanehold_options INTERFACE -fsanitize=address,undefined)
endif()
