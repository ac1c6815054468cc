// Every test that docs/from-the-peer.md names beside a row exists: the peer.* ones in this binary,
// the others as a TEST of that name in their subsystem's folder. A renamed or deleted check then
// fails here instead of leaving a row that nothing holds.
#ifdef OZK_HAVE_PEER
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

    // Names in backticks of three dot-separated words: folder (lower case), suite, test.
    auto isWord = [](const std::string& w, bool lower) {
        if (w.empty()) return false;
        for (char c : w)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_') ||
                (lower && std::isupper(static_cast<unsigned char>(c))))
                return false;
        return true;
    };
    // A TEST, TEST_F or TEST_P of that suite and name, white space folded.
    auto declares = [](std::string text, const std::string& suite, const std::string& test) {
        std::string folded;
        for (char c : text)
            if (!std::isspace(static_cast<unsigned char>(c))) folded += c;
        for (const char* macro : {"TEST(", "TEST_F(", "TEST_P("})
            if (folded.find(macro + suite + "," + test + ")") != std::string::npos) return true;
        return false;
    };
    int named = 0;
    for (std::size_t open = map.find('`'); open != std::string::npos; open = map.find('`', open + 1)) {
        const std::size_t close = map.find('`', open + 1);
        if (close == std::string::npos) break;
        const std::string quoted = map.substr(open + 1, close - open - 1);
        const std::size_t d1 = quoted.find('.'), d2 = d1 == std::string::npos ? d1 : quoted.find('.', d1 + 1);
        if (d2 == std::string::npos || quoted.find('.', d2 + 1) != std::string::npos) {
            open = close;
            continue;
        }
        const std::string folder = quoted.substr(0, d1), suite = quoted.substr(d1 + 1, d2 - d1 - 1),
                          test = quoted.substr(d2 + 1);
        open = close;
        if (!isWord(folder, true) || !isWord(suite, false) || !isWord(test, false)) continue;
        ++named;
        if (folder == "peer") {
            EXPECT_TRUE(here.count(suite + "." + test)) << "no test peer." << suite << "." << test;
            continue;
        }
        bool found = false;
        const std::filesystem::path sub = tests / folder;
        ASSERT_TRUE(std::filesystem::is_directory(sub)) << "no test folder " << folder;
        for (const auto& e : std::filesystem::directory_iterator(sub))
            if (e.path().extension() == ".cpp" && declares(readFile(e.path()), suite, test)) found = true;
        EXPECT_TRUE(found) << "no test " << folder << "." << suite << "." << test;
    }
    EXPECT_GT(named, 0) << "the map names no checks";
}

}  // namespace
#endif
