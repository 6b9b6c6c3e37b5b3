// Helpers for the resource tests: pictures written on the fly, a backend
// that records what was drawn, and a fixture that starts and ends with
// empty texture, frame and font caches.
#pragma once

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/io/bitmap_font.h"
#include "platform/io/image.h"
#include "platform/render/render_backend.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sprite_frame_cache.h"
#include "platform/render/texture.h"
#include "platform/render/texture_cache.h"
#include "platform/scene/scene.h"
#include "support/test_support.h"

namespace qv::test {

struct DrawnQuad {
    const Texture2D* texture = nullptr;
    std::vector<Vertex> vertices;
};

class RecordingBackend : public RenderBackend {
public:
    void beginFrame(Size) override { quads.clear(); }
    void drawTriangles(const Texture2D* texture, const Vertex* v, std::size_t count, const uint16_t*,
                       std::size_t, BlendMode) override {
        quads.push_back({texture, std::vector<Vertex>(v, v + count)});
    }
    void setClip(const std::optional<Rect>&) override {}
    void endFrame() override {}
    std::vector<DrawnQuad> quads;
};

// What drawing `node` alone on a 450 × 800 canvas hands the backend.
inline std::vector<DrawnQuad> drawnQuads(Node* node) {
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(node);
    RecordingBackend backend;
    renderScene(scene.get(), backend, Size(450, 800));
    node->removeFromParent();
    return backend.quads;
}

// The colour a drawn quad shows at one of its vertices: the texel just
// inside that corner of the quad's texture region.
inline Color4B texelAtCorner(const DrawnQuad& quad, std::size_t vertex) {
    float cu = 0, cv = 0;
    for (const Vertex& v : quad.vertices) cu += v.u / 4, cv += v.v / 4;
    const Vertex& corner = quad.vertices[vertex];
    int w = quad.texture->getPixelsWide(), h = quad.texture->getPixelsHigh();
    int x = static_cast<int>(std::floor((corner.u + (cu - corner.u) * 0.01f) * static_cast<float>(w)));
    int y = static_cast<int>(std::floor((corner.v + (cv - corner.v) * 0.01f) * static_cast<float>(h)));
    const uint8_t* p = quad.texture->pixels().data() + (static_cast<std::size_t>(y) * w + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The index of the vertex at a screen corner of the quad (y up).
inline std::size_t cornerVertex(const DrawnQuad& quad, bool top, bool right) {
    std::size_t best = 0;
    float bestScore = -1e9f;
    for (std::size_t i = 0; i < quad.vertices.size(); ++i) {
        float score = (right ? quad.vertices[i].x : -quad.vertices[i].x) +
                      (top ? quad.vertices[i].y : -quad.vertices[i].y);
        if (score > bestScore) bestScore = score, best = i;
    }
    return best;
}

// Writes RGBA pixels (rows from the top) as a PNG file.
inline void writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
    ASSERT_TRUE(writePngFile(path, Image{w, h, rgba}));
}

// `count` pixels of one colour.
inline std::vector<uint8_t> solidPixels(int count, Color4B c) {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(count) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = c.r, rgba[i + 1] = c.g, rgba[i + 2] = c.b, rgba[i + 3] = c.a;
    return rgba;
}

inline void writeSolidPng(const std::string& path, int w, int h, Color4B c) {
    writePng(path, w, h, solidPixels(w * h, c));
}

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

class ResourceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clearCaches();
    }
    void TearDown() override {
        clearCaches();
        EngineTest::TearDown();
    }
    static void clearCaches() {
        BitmapFont::removeAllFonts();
        SpriteFrameCache::getInstance()->removeAllSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        TextureCache::getInstance()->setDecodeWhenDrawn(false);
        TextureCache::getInstance()->setDefaultPixelFormat(PixelFormat::RGBA8888);
    }
    std::string file(const std::string& name) const { return dataDir() + name; }
};

}  // namespace qv::test
