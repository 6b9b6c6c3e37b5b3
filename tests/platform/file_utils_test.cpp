/*
 * Checks how file names turn into paths and contents, and where the program's folders and settings
 * header come from. Each test starts from a small tree on disk in which the same name exists in
 * two folders with different text, so the text read tells which folder answered. A second fixture
 * builds on the first and sets a program identity and environment variables, from which the
 * default folders then follow. The tests work on one shared FileUtils instance, so paths changed
 * in one test must be put back or set again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/base/app_identity.h"
#include "platform/io/file_utils.h"
#include "platform/io/settings_text.h"
#include "support/test_support.h"

namespace qv {
namespace {

class FileUtilsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Names are appended to dataDir() without a separator throughout, which relies on it
        // ending in a slash.
        root = dataDir() + "root";
        write("res/a.txt", "from res");
        write("game_ui/a.txt", "from game_ui");
        write("game_ui/ui/b.txt", "only in game_ui");
        // Lies directly in the root, beside the folders that are searched and not in one of them,
        // so a plain name cannot find it.
        write("secret.txt", "outside the search paths");
        FileUtils::getInstance()->setResourceRoot(root);
    }
    void write(const std::string& name, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(root) / name;
        // An output stream does not make missing folders, so they have to exist before the file is
        // opened.
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a test reads it.
        std::ofstream(p) << text;
    }
    std::string root;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    FileUtils* files = FileUtils::getInstance();
    EXPECT_EQ(files->getStringFromFile("a.txt").value_or(""), "from res");
    // The first folder has no such file, so the search must go on to the second.
    EXPECT_EQ(files->getStringFromFile("ui/b.txt").value_or(""), "only in game_ui");
    EXPECT_EQ(files->fullPathForFilename("ui/b.txt"), root + "/game_ui/ui/b.txt");
    EXPECT_FALSE(files->isFileExist("missing.txt"));
    EXPECT_FALSE(files->getDataFromFile("missing.txt").has_value());
    EXPECT_FALSE(files->isFileExist(""));
}

TEST_F(FileUtilsTest, FilesAreReadWholeWhateverTheirSize) {
    std::string large;
    // Each piece is a number followed by a zero byte, so the comparison also fails if reading
    // stops at the first zero or if blocks are lost or swapped.
    for (int i = 0; large.size() < 40000; ++i) large += std::to_string(i) + '\0';  // past a few read blocks
    write("res/large.bin", large);
    write("res/empty.txt", "");
    FileUtils* files = FileUtils::getInstance();
    EXPECT_EQ(files->getStringFromFile("large.bin").value_or(""), large);
    std::optional<std::vector<uint8_t>> empty = files->getDataFromFile("empty.txt");
    // An empty file gives a value that holds no bytes, whereas a missing file gives no value at
    // all.
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST_F(FileUtilsTest, AFoundNameFollowsTheRootAndTheSearchPathsWhenTheyChange) {
    FileUtils* files = FileUtils::getInstance();
    // This lookup comes before the changes on purpose: a path remembered from it would show up as
    // "from res" in the checks below.
    ASSERT_EQ(files->getStringFromFile("a.txt").value_or(""), "from res");
    files->setSearchPaths({"game_ui", "res"});
    EXPECT_EQ(files->getStringFromFile("a.txt").value_or(""), "from game_ui");
    std::string other = dataDir() + "other";
    std::filesystem::create_directories(other + "/res");
    std::ofstream(other + "/res/a.txt") << "from the other root";
    files->setResourceRoot(other);
    EXPECT_EQ(files->getStringFromFile("a.txt").value_or(""), "from the other root");
    // The new root has only a res folder, so a name found under the old root must now be missing.
    EXPECT_FALSE(files->isFileExist("ui/b.txt"));
    // Puts back the order that the other tests count on, as the instance is shared.
    files->setSearchPaths({"res", "game_ui"});
}

TEST_F(FileUtilsTest, NamesMayNotClimbOutOfTheResourceFolder) {
    FileUtils* files = FileUtils::getInstance();
    EXPECT_FALSE(files->isFileExist("../secret.txt"));
    // From inside res this goes into ui, back up to res and up again to the root, where secret.txt
    // does exist. The refusal therefore comes from the name and not from a missing file.
    EXPECT_FALSE(files->isFileExist("ui/../../secret.txt"));
    EXPECT_TRUE(logged("climbs out"));
    // Absolute paths are files the game itself wrote, and are read as they stand.
    EXPECT_TRUE(files->isFileExist(root + "/secret.txt"));
}

TEST_F(FileUtilsTest, TheWritableFolderIsCreatedOnDemand) {
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath(dataDir() + "nested/data");
    // The path comes back with a slash at its end even though it was set without one, so callers
    // can append a file name directly.
    EXPECT_EQ(files->getWritablePath(), dataDir() + "nested/data/");
    EXPECT_TRUE(std::filesystem::is_directory(dataDir() + "nested/data"));
    // Set again after the folder went, it is made again.
    std::filesystem::remove_all(dataDir() + "nested");
    // The same path is set a second time, so having made the folder once must not stop it from
    // being made again.
    files->setWritablePath(dataDir() + "nested/data");
    files->getWritablePath();
    EXPECT_TRUE(std::filesystem::is_directory(dataDir() + "nested/data"));
}

TEST_F(FileUtilsTest, ARelativeWritableFolderIsTakenFromTheWorkingFolderAndItsFilesAreFound) {
    FileUtils* files = FileUtils::getInstance();
    std::filesystem::path was = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is put back as soon as the answer has
    // been taken.
    std::filesystem::current_path(dataDir());
    files->setWritablePath("relative/./data");
    std::string folder = files->getWritablePath();
    std::filesystem::current_path(was);
    // The answer is absolute and without the "./" step, so it still names the same folder after
    // the working folder has changed back.
    EXPECT_EQ(folder, dataDir() + "relative/data/");
    std::ofstream(folder + "FBpic123") << "written by the game";
    EXPECT_TRUE(files->isFileExist(folder + "FBpic123"));
}

// The folders and the settings file follow the identity the program hands over;
// the variables named after its prefix move the folders.
class AppIdentityTest : public FileUtilsTest {
protected:
    void SetUp() override {
        FileUtilsTest::SetUp();
        AppIdentity identity;
        identity.name = "Testgame";
        identity.settingsTag = "testgame";
        identity.environmentPrefix = "QVTESTGAME";
        identity.defaultResourceRoot = root;
        setAppIdentity(identity);
        // The default writable folder is made below this one, which keeps the test's files inside
        // its own data folder.
        setenv("XDG_DATA_HOME", dataDir().c_str(), 1);
        // Clears values that the shell or an earlier test may have left, since they would override
        // the defaults under test.
        unsetenv("QVTESTGAME_DATA");
        unsetenv("QVTESTGAME_ASSETS");
    }
    void TearDown() override {
        // The identity is global, so a default one is put back for the tests that follow.
        setAppIdentity(AppIdentity());
        FileUtilsTest::TearDown();
    }
    // Forgets what was set, so the next question is answered from the defaults.
    static FileUtils* defaults() {
        FileUtils* files = FileUtils::getInstance();
        files->setResourceRoot("");
        files->setWritablePath("");
        return files;
    }
};

TEST_F(AppIdentityTest, TheDefaultFoldersAreTheProgramsOwn) {
    EXPECT_EQ(defaults()->getWritablePath(), dataDir() + "Testgame/");
    EXPECT_TRUE(std::filesystem::is_directory(dataDir() + "Testgame"));
    EXPECT_EQ(defaults()->getResourceRoot(), root);
    EXPECT_EQ(defaults()->getStringFromFile("a.txt"), "from res");
}

TEST_F(AppIdentityTest, ItsVariablesMoveTheFolders) {
    setenv("QVTESTGAME_DATA", (dataDir() + "elsewhere").c_str(), 1);
    setenv("QVTESTGAME_ASSETS", "/no/such/content", 1);
    EXPECT_EQ(defaults()->getWritablePath(), dataDir() + "elsewhere/");
    // The root is returned as the variable gives it, although no such folder exists.
    EXPECT_EQ(defaults()->getResourceRoot(), "/no/such/content");
    // Without a prefix no variable is read.
    AppIdentity unnamed;
    // Both variables are still set at this point, so getting the defaults back shows that they
    // were not consulted. With no name given either, the folder is called "Game".
    unnamed.defaultResourceRoot = root;
    setAppIdentity(unnamed);
    EXPECT_EQ(defaults()->getWritablePath(), dataDir() + "Game/");
    EXPECT_EQ(defaults()->getResourceRoot(), root);
}

TEST_F(AppIdentityTest, TheSettingsFileCarriesTheProgramsTag) {
    std::string text = settings_text::format({{"n", Value(1)}});
    // Compares the first line only: the tag, then "-settings 1".
    EXPECT_EQ(text.substr(0, text.find('\n')), "testgame-settings 1");
    EXPECT_TRUE(settings_text::parse(text, nullptr));
    std::string error;
    // The header carries another tag than testgame, so the text is refused at its first line and
    // the entry below it does not count.
    EXPECT_FALSE(settings_text::parse("game-settings 1\nint n 1\nend 1\n", &error));
    EXPECT_EQ(error, "line 1: not a settings file (no header)");
}

}  // namespace
}  // namespace qv
