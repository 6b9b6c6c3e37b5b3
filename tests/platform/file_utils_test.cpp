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

TEST_F(FileUtilsTest, AFoundNameFollowsTheRootAndTheSearchPathsWhenTheyChange) {
    FileUtils* files = FileUtils::getInstance();
    ASSERT_EQ(files->getStringFromFile("a.txt").value_or(""), "from res");
    files->setSearchPaths({"game_ui", "res"});
    EXPECT_EQ(files->getStringFromFile("a.txt").value_or(""), "from game_ui");
    std::string other = dataDir() + "other";
    std::filesystem::create_directories(other + "/res");
    std::ofstream(other + "/res/a.txt") << "from the other root";
    files->setResourceRoot(other);
    EXPECT_EQ(files->getStringFromFile("a.txt").value_or(""), "from the other root");
    EXPECT_FALSE(files->isFileExist("ui/b.txt"));
    files->setSearchPaths({"res", "game_ui"});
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
    // Set again after the folder went, it is made again.
    std::filesystem::remove_all(dataDir() + "nested");
    files->setWritablePath(dataDir() + "nested/data");
    files->getWritablePath();
    EXPECT_TRUE(std::filesystem::is_directory(dataDir() + "nested/data"));
}

}  // namespace
}  // namespace qv
