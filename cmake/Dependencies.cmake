# Every dependency comes from a Debian package; scripts/install-deps installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
find_package(pugixml REQUIRED)
find_package(SQLite3 REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
find_package(CURL REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)

# Libraries the code opens at first use (engine/platform/SharedLibrary.h, SDL itself in
# engine/platform/SdlLibrary.h) rather than links: only
# their headers are used, so the programs do not load them at start-up. A link to one of them would
# bring it back silently; tests/tools/test_deferred_libraries.py checks the game's link.
add_library(lanehold_deferred_headers INTERFACE)
target_include_directories(lanehold_deferred_headers SYSTEM INTERFACE
  $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES> ${LIBPQ_INCLUDE_DIRS} ${SDL2_MIXER_INCLUDE_DIRS}
  ${SDL2_IMAGE_INCLUDE_DIRS} ${SDL2_TTF_INCLUDE_DIRS})
target_link_libraries(lanehold_deferred_headers INTERFACE ${CMAKE_DL_LIBS})

if(LANEHOLD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(LANEHOLD_BENCH)
  find_package(benchmark REQUIRED)
endif()
