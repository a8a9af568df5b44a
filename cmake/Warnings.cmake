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
  # Coverage for the fuzzers reaches into our libraries; the fuzzer entry is linked per target.
  target_compile_options(lanehold_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(lanehold_options INTERFACE -fsanitize=address,undefined)
endif()
