// Every test that docs/from-the-peer.md names beside a row exists: the peer.* ones in this binary,
// the others as a TEST of that name in their subsystem's folder. A renamed or deleted check then
// fails here instead of leaving a row that nothing holds.
#ifdef OZK_HAVE_PEER
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(MapRows, EveryNamedCheckExists) {
    const char* dir = std::getenv("OZK_TEST_DATA");
    ASSERT_NE(nullptr, dir) << "OZK_TEST_DATA is not set";
    const std::filesystem::path tests(dir);
    const std::string map = readFile(tests.parent_path() / "docs" / "from-the-peer.md");
    ASSERT_FALSE(map.empty());

    std::set<std::string> here;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j)
            here.insert(std::string(suite.name()) + "." + suite.GetTestInfo(j)->name());
    }

    const std::regex name("`([a-z_]+)\\.([A-Za-z0-9_]+)\\.([A-Za-z0-9_]+)`");
    int named = 0;
    for (auto it = std::sregex_iterator(map.begin(), map.end(), name); it != std::sregex_iterator(); ++it) {
        const std::string folder = (*it)[1], suite = (*it)[2], test = (*it)[3];
        ++named;
        if (folder == "peer") {
            EXPECT_TRUE(here.count(suite + "." + test)) << "no test peer." << suite << "." << test;
            continue;
        }
        const std::regex decl("TEST(_F|_P)?\\(\\s*" + suite + ",\\s*" + test + "\\s*\\)");
        bool found = false;
        const std::filesystem::path sub = tests / folder;
        ASSERT_TRUE(std::filesystem::is_directory(sub)) << "no test folder " << folder;
        for (const auto& e : std::filesystem::directory_iterator(sub))
            if (e.path().extension() == ".cpp" && std::regex_search(readFile(e.path()), decl)) found = true;
        EXPECT_TRUE(found) << "no test " << folder << "." << suite << "." << test;
    }
    EXPECT_GT(named, 0) << "the map names no checks";
}

}  // namespace
#endif
