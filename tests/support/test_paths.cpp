// The folders of test_paths.h, given by the build.
#include "tests/support/test_paths.h"

namespace test {

const std::string& AssetsDir() {
    static const std::string dir = GW_TEST_ASSETS_PATH;
    return dir;
}

const std::string& FixturesDir() {
    static const std::string dir = GW_TEST_FIXTURES_PATH;
    return dir;
}

}  // namespace test
