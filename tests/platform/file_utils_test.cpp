#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/io/file_utils.h"
#include "support/test_support.h"

namespace qv {
namespace {

class FileUtilsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = dataDir() + "root";
        write("res/a.txt", "from res");
        write("game_ui/a.txt", "from game_ui");
        write("game_ui/ui/b.txt", "only in game_ui");
        write("secret.txt", "outside the search paths");
        FileUtils::getInstance()->setResourceRoot(root);
    }
    void write(const std::string& name, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(root) / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    std::string root;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    FileUtils* files = FileUtils::getInstance();
    EXPECT_EQ(files->getStringFromFile("a.txt").value_or(""), "from res");
    EXPECT_EQ(files->getStringFromFile("ui/b.txt").value_or(""), "only in game_ui");
    EXPECT_EQ(files->fullPathForFilename("ui/b.txt"), root + "/game_ui/ui/b.txt");
    EXPECT_FALSE(files->isFileExist("missing.txt"));
    EXPECT_FALSE(files->getDataFromFile("missing.txt").has_value());
    EXPECT_FALSE(files->isFileExist(""));
}

TEST_F(FileUtilsTest, NamesMayNotClimbOutOfTheResourceFolder) {
    FileUtils* files = FileUtils::getInstance();
    EXPECT_FALSE(files->isFileExist("../secret.txt"));
    EXPECT_FALSE(files->isFileExist("ui/../../secret.txt"));
    EXPECT_TRUE(logged("climbs out"));
    // Absolute paths are files the game itself wrote, and are read as they stand.
    EXPECT_TRUE(files->isFileExist(root + "/secret.txt"));
}

TEST_F(FileUtilsTest, TheWritableFolderIsCreatedOnDemand) {
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath(dataDir() + "nested/data");
    EXPECT_EQ(files->getWritablePath(), dataDir() + "nested/data/");
    EXPECT_TRUE(std::filesystem::is_directory(dataDir() + "nested/data"));
}

}  // namespace
}  // namespace qv
