// Fuzzes the Tiled map reader: any text must give a map or null, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/io/tiled_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    qv::fuzz::setUp();
    std::string xml(reinterpret_cast<const char*>(data), size);
    if (qv::TiledMap* map = qv::TiledMap::createWithXML(xml, "fuzz.tmx", "map")) {
        // Read back what the level reader reads.
        for (const auto& group : map->getObjectGroups()) group->getObject("x");
        if (qv::TiledLayer* layer = map->getLayer("element")) layer->getTileGIDAt(0, 0);
    }
    qv::fuzz::tidyUp();
    return 0;
}
