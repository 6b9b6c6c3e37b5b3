// Pictures: decoding, the texture cache and sprites made by file name.
#include <gtest/gtest.h>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
#include <zlib.h>
#include <cstdio>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/io/file_utils.h"
#include "platform/io/image.h"
#include "platform/render/texture_cache.h"
#include "platform/runtime/director.h"
#include "platform/scene/sprite.h"
#include "resource_fixtures.h"

namespace qv {
namespace {

// Follows a picture from its bytes to a sprite: decoding PNG and JPEG, sharing textures by file
// name, putting off the decoding, and loading on worker threads whose answers arrive in the
// director's frame steps. The tests write their own pictures into the fixture's folder and then
// ask the decoder, the shared TextureCache or Sprite for them. The autorelease pool holds
// references as well as the cache and the sprites, so a step is run before an unused texture is
// expected to go. Cache settings such as pixel format and late decoding apply to the requests made
// after them.
class PictureTest : public test::ResourceTest {};

// A JPEG of one colour, written with libjpeg as a camera or a friend's picture would be.
void writeJpeg(const std::string& path, int w, int h, Color3B colour) {
    FILE* out = std::fopen(path.c_str(), "wb");
    // ASSERT macros need a void function, and a failure here leaves only this helper, not the test
    // that called it.
    ASSERT_NE(out, nullptr);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler is installed before the compressor is created, because libjpeg reports
    // errors through it from that call on.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the quality follows
    // because the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row;
    for (int x = 0; x < w; ++x) row.insert(row.end(), {colour.r, colour.g, colour.b});
    // libjpeg advances next_scanline itself as lines are written. Each line is the same colour, so
    // one row buffer serves them all.
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    // Finishing writes out what is still buffered, so the file may be closed only after it.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
}

TEST_F(PictureTest, PngDecodesToStraightAlphaRowsFromTheTop) {
    // Top row: opaque red, half-transparent green; bottom row: clear, opaque blue.
    std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 128, 10, 20, 30, 0, 0, 0, 255, 255};
    test::writePng(file("p.png"), 2, 2, pixels);
    auto image = loadImageFile(file("p.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    // Exact equality shows that colour is not multiplied by alpha: half-transparent green keeps
    // 255 instead of dropping to 128, and the clear pixel keeps its 10, 20, 30.
    EXPECT_EQ(image->rgba, pixels);
}

TEST_F(PictureTest, JpegDecodes) {
    writeJpeg(file("p.jpg"), 16, 8, {200, 40, 40});
    auto image = loadImageFile(file("p.jpg"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    // JPEG is lossy, hence the margin of 8. It carries no alpha, so the decoder has to fill in
    // 255.
    EXPECT_NEAR(image->rgba[0], 200, 8);
    EXPECT_NEAR(image->rgba[1], 40, 8);
    EXPECT_EQ(image->rgba[3], 255);
}

TEST_F(PictureTest, APictureClaimingAnEnormousSizeIsRefusedBeforeItsPixelsAreMade) {
    // Starts from a valid file, so the claimed size is all that is wrong with it once the header
    // is patched.
    test::writePng(file("big.png"), 1, 1, {1, 2, 3, 4});
    std::ifstream in(file("big.png"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto put32 = [&](std::size_t at, uint32_t v) {
        // Highest byte first: 20000 is 0x4E20 and is written as 00 00 4E 20.
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
    };
    // The header chunk's width and height (big-endian, from byte 16), then its checksum.
    put32(16, 20000);
    put32(20, 20000);
    // The checksum covers the chunk's four type letters at byte 12 and its 13 data bytes, 17 in
    // all, so it is computed after both sizes are in place. With the old checksum the file could
    // be refused as damaged, not for its size. At four bytes a pixel, 20000 × 20000 would need 1.6
    // GB.
    put32(29, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()) + 12, 17)));
    EXPECT_FALSE(decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "big.png"));
    EXPECT_TRUE(
        logged("Image: big.png: not a picture that can be decoded (the picture is empty or too large)"));
}

TEST_F(PictureTest, BrokenOrMissingPicturesGiveNullAndALogLine) {
    test::writeText(file("junk.png"), "this is not a picture");
    EXPECT_FALSE(loadImageFile(file("junk.png")));
    EXPECT_TRUE(logged("Image: " + file("junk.png") + ": not a picture that can be decoded"));
    // No data at all is told apart from data that cannot be decoded, and has a message of its own.
    EXPECT_FALSE(decodeImage(nullptr, 0, "nothing"));
    EXPECT_TRUE(logged("Image: nothing: no picture data"));

    EXPECT_EQ(TextureCache::getInstance()->addImage("images/no_such.png"), nullptr);
    EXPECT_TRUE(logged("TextureCache: picture 'images/no_such.png' not found"));
    EXPECT_EQ(Sprite::create("images/no_such.png"), nullptr);
    EXPECT_EQ(Sprite::create(file("junk.png")), nullptr);
    // Failed requests leave no entry in the cache.
    EXPECT_EQ(TextureCache::getInstance()->size(), 0u);
}

// Runs that draw nothing read only a picture's header; its pixels come when first wanted.
TEST_F(PictureTest, APictureReadForItsSizeIsDecodedOnlyWhenItsPixelsAreWanted) {
    std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 128, 10, 20, 30, 0, 0, 0, 255, 255};
    test::writePng(file("p.png"), 2, 2, pixels);
    writeJpeg(file("p.jpg"), 16, 8, {200, 40, 40});
    auto header = loadImageFile(file("p.jpg"), ImagePart::SizeOnly);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 16);
    EXPECT_EQ(header->height, 8);
    // The size is known but no pixel has been decoded, so an empty buffer here does not mean
    // failure.
    EXPECT_TRUE(header->rgba.empty());

    TextureCache* cache = TextureCache::getInstance();
    cache->setDecodeWhenDrawn(true);
    // The 4-bit format is in force only while the PNG is requested and is switched back before any
    // pixels are read. The texture therefore has to remember the format for its later decoding.
    cache->setDefaultPixelFormat(PixelFormat::RGBA4444);
    Texture2D* png = cache->addImage(file("p.png"));
    cache->setDefaultPixelFormat(PixelFormat::RGBA8888);
    Texture2D* jpeg = cache->addImage(file("p.jpg"));
    ASSERT_TRUE(png && jpeg);
    EXPECT_EQ(jpeg->getContentSize(), Size(16, 8));
    EXPECT_EQ(cache->addImage(file("p.png")), png);
    // Decoded in the format of the time it was asked for.
    std::vector<uint8_t> fourBits;
    // Keeps the upper four bits and spreads them over 0 to 255 again: 128 becomes 8 × 17 = 136, 20
    // becomes 17, 10 becomes 0 and 255 stays 255.
    for (uint8_t channel : pixels) fourBits.push_back(static_cast<uint8_t>((channel >> 4) * 17));
    // This call is the first to want the pixels, and so it is what sets off the decoding.
    EXPECT_EQ(png->pixels(), fourBits);
    EXPECT_EQ(jpeg->pixels().size(), 16u * 8 * 4);
    EXPECT_NEAR(jpeg->pixels()[0], 200, 8);

    // A header that is not a picture's is refused as ever; damaged pixels behind a good header show nothing.
    test::writeText(file("junk.png"), "this is not a picture");
    // Late decoding still reads the header at once, so a file that is no picture fails at the
    // request and not at the first draw.
    EXPECT_EQ(cache->addImage(file("junk.png")), nullptr);
    EXPECT_TRUE(logged("Image: " + file("junk.png") + ": not a picture that can be decoded"));
    test::writePng(file("cut.png"), 2, 2, pixels);
    std::ifstream in(file("cut.png"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // Keeps the header, the chunk's four type letters and two bytes of its data: enough to learn
    // the size, too little to decode.
    std::filesystem::resize_file(file("cut.png"), bytes.find("IDAT") + 6);  // cut short in the pixel data
    Texture2D* cut = cache->addImage(file("cut.png"));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getContentSize(), Size(2, 2));
    // The texture stays usable with its 2 × 2 size; only its pixels are empty, and the log tells
    // why.
    EXPECT_TRUE(cut->pixels().empty());
    EXPECT_TRUE(logged("Texture2D: its picture could not be read again as 2x2 pixels"));
    // Switching the setting off affects new requests only, so the cached texture is returned and
    // the cut file is not read again.
    cache->setDecodeWhenDrawn(false);
    EXPECT_EQ(cache->addImage(file("cut.png")), cut);  // kept as it was made
}

TEST_F(PictureTest, TheCacheSharesTexturesAndDropsOnlyUnusedOnes) {
    test::writeSolidPng(file("a.png"), 4, 2, {1, 2, 3, 255});
    test::writeSolidPng(file("b.png"), 2, 2, {4, 5, 6, 255});
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* a = cache->addImage(file("a.png"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache->addImage(file("a.png")), a);
    EXPECT_EQ(cache->getTextureForKey(file("a.png")), a);

    // Held by a RefPtr so that the sprite, and with it the texture, outlives the step that empties
    // the pool.
    RefPtr<Sprite> sprite = Sprite::create(file("a.png"));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getTexture(), a);
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
    cache->addImage(file("b.png"));
    // Without this step b.png would still count as used, because the pool would hold it besides
    // the cache.
    Director::getInstance()->step(0);  // the autorelease pool lets go of its references

    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey(file("a.png")), a);  // the sprite still shows it
    EXPECT_EQ(cache->getTextureForKey(file("b.png")), nullptr);
    // Dropping the last reference destroys the sprite and lets go of its texture, which leaves the
    // cache as the only holder.
    sprite.reset();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->size(), 0u);
}

TEST_F(PictureTest, OnePictureIsDroppedOnlyWhenNothingButTheCacheHoldsIt) {
    test::writeSolidPng(file("a.png"), 4, 2, {1, 2, 3, 255});
    test::writeSolidPng(file("b.png"), 2, 2, {4, 5, 6, 255});
    TextureCache* cache = TextureCache::getInstance();
    RefPtr<Texture2D> shown = cache->addImage(file("a.png"));
    cache->addImage(file("b.png"));
    // Four bytes a pixel: 8 + 4 pixels make 48 bytes. Once a.png is gone, the 16 bytes of b.png
    // remain.
    EXPECT_EQ(cache->memoryBytes(), (4u * 2 + 2 * 2) * 4);
    // Asking by name is not a forced removal: the texture stays while the RefPtr holds it.
    cache->removeUnusedTexture(file("a.png"));
    EXPECT_EQ(cache->getTextureForKey(file("a.png")), shown.get());
    shown.reset();
    Director::getInstance()->step(0);  // the autorelease pool lets go of its references
    cache->removeUnusedTexture(file("a.png"));
    EXPECT_EQ(cache->getTextureForKey(file("a.png")), nullptr);
    EXPECT_NE(cache->getTextureForKey(file("b.png")), nullptr);  // not asked about
    EXPECT_EQ(cache->memoryBytes(), 2u * 2 * 4);
    // A name that was never loaded is accepted and changes nothing.
    cache->removeUnusedTexture(file("none.png"));  // nothing to drop
}

TEST_F(PictureTest, ChangingASpritesPictureByNameKeepsItWhenTheNewOneIsMissing) {
    test::writeSolidPng(file("a.png"), 4, 2, {1, 2, 3, 255});
    test::writeSolidPng(file("b.png"), 6, 6, {1, 2, 3, 255});
    Sprite* sprite = Sprite::create(file("a.png"));
    ASSERT_NE(sprite, nullptr);
    // The sprite takes the size of its new picture, so a change of texture also changes its
    // layout.
    EXPECT_TRUE(sprite->setTexture(file("b.png")));
    EXPECT_EQ(sprite->getContentSize(), Size(6, 6));
    // Failure is told by the return value, and the sprite keeps both picture and size, as the 6 ×
    // 6 below shows.
    EXPECT_FALSE(sprite->setTexture(file("missing.png")));
    EXPECT_FALSE(sprite->setSpriteFrame(std::string("missing_frame.png")));
    EXPECT_EQ(sprite->getContentSize(), Size(6, 6));
    EXPECT_TRUE(logged("SpriteFrameCache: no frame named 'missing_frame.png'"));
}

TEST_F(PictureTest, AsyncLoadingAnswersOnTheFrameLoop) {
    test::writeSolidPng(file("a.png"), 3, 3, {9, 9, 9, 255});
    // The callbacks write to these locals by reference, so the test waits for both answers before
    // it goes on.
    Texture2D* loaded = nullptr;
    bool answered = false, missingAnswered = false;
    TextureCache::getInstance()->addImageAsync(file("a.png"), [&](Texture2D* t) {
        loaded = t;
        answered = true;
    });
    TextureCache::getInstance()->addImageAsync("images/none.png", [&](Texture2D* t) {
        // A missing picture is answered too, with null, so a caller that counts answers is not
        // left waiting.
        EXPECT_EQ(t, nullptr);
        missingAnswered = true;
    });
    // The callback does not run inside the request; it waits for a frame step even if the decoding
    // is quick.
    EXPECT_FALSE(answered);
    // The worker thread runs in real time: step frames until it has answered.
    for (int i = 0; i < 5000 && !(answered && missingAnswered); ++i) {
        // The loop gives up after 5000 rounds of at least a millisecond each, so a lost answer
        // fails the test after some five seconds instead of hanging it.
        Director::getInstance()->step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(answered && missingAnswered);
    ASSERT_NE(loaded, nullptr);
    // The texture from a worker is the very one kept in the cache, so later requests by name share
    // it.
    EXPECT_EQ(loaded, TextureCache::getInstance()->getTextureForKey(file("a.png")));
    EXPECT_EQ(loaded->getPixelsWide(), 3);
}

TEST_F(PictureTest, InVirtualTimeAPictureDecodedOffTheFrameLoopLandsByTheNextFrame) {
    TextureCache* cache = TextureCache::getInstance();
    for (int n = 0; n < 8; ++n) test::writeSolidPng(file(std::to_string(n) + ".png"), 64, 64, {9, 9, 9, 255});
    // Counts only answers that carry a texture, so a failed decode would show as a total below 8.
    int answered = 0;
    for (int n = 0; n < 8; ++n)
        cache->addImageAsync(file(std::to_string(n) + ".png"),
                             [&](Texture2D* t) { answered += t != nullptr; });
    // Waits for the workers but runs no callbacks, which is why the count is still 0 afterwards.
    cache->waitForDecodes();
    EXPECT_EQ(answered, 0);  // handed over, still to be run on the frame loop
    // A single frame delivers all the finished pictures, not one per frame.
    Director::getInstance()->step(1.0 / 60);
    EXPECT_EQ(answered, 8);
    cache->waitForDecodes();  // nothing on its way: returns at once
}

// The threads this process runs now (Linux lists each under /proc/self/task).
std::size_t threadsRunning() {
    // Each entry of the folder is one thread, so counting entries counts threads; the entry itself
    // is not looked at.
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

TEST_F(PictureTest, ManyPicturesAskedAtOnceShareAFewDecoderThreads) {
    TextureCache* cache = TextureCache::getInstance();
    constexpr int kPictures = 32;
    for (int n = 0; n < kPictures; ++n)
        test::writeSolidPng(file(std::to_string(n) + ".png"), 512, 512, {9, 9, 9, 255});
    // Taken before the first request, so threads that already ran are not charged to the decoding.
    const std::size_t before = threadsRunning();
    int answered = 0;
    for (int n = 0; n < kPictures; ++n)
        cache->addImageAsync(file(std::to_string(n) + ".png"),
                             [&](Texture2D* t) { answered += t != nullptr; });
    // An upper bound, since workers may have been running already or may have finished. A thread
    // for each picture could add up to 32.
    EXPECT_LE(threadsRunning(), before + 3);  // not one thread for each picture
    cache->waitForDecodes();
    Director::getInstance()->step(1.0 / 60);
    // Sharing the threads must not lose requests: those that had to queue for a worker are
    // answered as well.
    EXPECT_EQ(answered, kPictures);
}

}  // namespace
}  // namespace qv
