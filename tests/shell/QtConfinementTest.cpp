// Qt stays inside the platform layer: no other source folder of the program includes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(QtConfinement, NoQtHeaderIsIncludedOutsidePlatform)
{
    // Goes up two folders from the test data. The check for platform matters because missing
    // folders are skipped below: with a wrong root nothing would be searched and the test would
    // pass.
    const fs::path root = fs::path(VG_TEST_DATA_DIR).parent_path().parent_path();
    ASSERT_TRUE(fs::exists(root / "platform"));
    // Qt headers start with a capital Q (<QWidget>, <QtCore/QString>, "QDialog").
    const std::regex qtInclude(R"(^\s*#\s*include\s*[<"]Q[A-Za-z/]*)");
    std::vector<std::string> offenders;
    // A new source folder is not searched until it is added here.
    for (const char* folder : {"common", "settings", "dbase", "document", "render", "editing",
                               "shell", "setup", "tools", "fuzz", "resources"}) {
        if (!fs::exists(root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp"))
                continue;
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                // The pattern starts at the beginning of the line, so an include behind // is not
                // reported. Q must follow the bracket or quote directly, so a path such as
                // "platform/QtX.h" does not match either.
                if (std::regex_search(line, qtInclude))
                    offenders.push_back(fs::relative(entry.path(), root).string() + ":" +
                                        std::to_string(number) + ": " + line);
            }
        }
    }
    std::string report;
    for (const std::string& o : offenders)
        report += o + "\n";
    EXPECT_TRUE(offenders.empty()) << report;
}

} // namespace
