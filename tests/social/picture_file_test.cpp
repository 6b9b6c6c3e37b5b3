/*
 * Checks that storePictureFile either puts a whole picture in place or leaves the old file
 * untouched. It judges the bytes before they count as a picture, and in neither case may a file
 * named path plus .tmp remain.
 */
#include "social/picture_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/resource_fixtures.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

class PictureFileTest : public qv::test::EngineTest {
protected:
    std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    std::string png(qv::Color4B colour) {
        std::string path = dataDir() + "source.png";
        qv::test::writeSolidPng(path, 3, 3, colour);
        std::string bytes = read(path);
        fs::remove(path);
        return bytes;
    }
};

TEST_F(PictureFileTest, APictureReplacesTheOldOneWhole) {
    std::string path = dataDir() + "FBpic1";
    // Two colours give different bytes, so an old file left in place would show.
    std::string first = png({255, 0, 0, 255}), second = png({0, 0, 255, 255});
    ASSERT_TRUE(storePictureFile(path, first));
    ASSERT_TRUE(storePictureFile(path, second));
    EXPECT_EQ(read(path), second);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(PictureFileTest, WhatIsNotKeptLeavesTheOldFileAsItWas) {
    std::string path = dataDir() + "FBpic1";
    std::string old = png({255, 0, 0, 255});
    ASSERT_TRUE(storePictureFile(path, old));
    std::string cut = png({0, 255, 0, 255});
    // Half a PNG still begins with the right signature, so checking the first bytes alone would
    // not be enough to refuse it.
    cut.resize(cut.size() / 2);
    for (const std::string& bad : {std::string(), std::string("GIF89a?"), cut}) {
        EXPECT_FALSE(storePictureFile(path, bad));
        EXPECT_EQ(read(path), old);
    }
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(PictureFileTest, AFolderThatCannotBeWrittenIsReportedAndLeavesNothing) {
    // Nobody makes the folder "missing", and storing must not make it either: it logs the failure
    // and returns false.
    std::string path = dataDir() + "missing/FBpic1";
    EXPECT_FALSE(storePictureFile(path, png({255, 0, 0, 255})));
    EXPECT_TRUE(logged("could not write"));
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
