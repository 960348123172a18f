// Where the tests find the game's assets and their own fixture files.
//
// The folders are compiled into one source (test_paths.cpp) only, so every other test source compiles
// the same in any checkout and the compiler cache can share it between checkouts.
#pragma once

#include <string>

namespace test {
const std::string& AssetsDir();    // the game's assets/
const std::string& FixturesDir();  // tests/assets/
}  // namespace test

#define GW_TEST_ASSETS_DIR (::test::AssetsDir().c_str())
#define GW_TEST_FIXTURES_DIR (::test::FixturesDir().c_str())
