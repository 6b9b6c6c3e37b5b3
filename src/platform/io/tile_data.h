// Decoding a tile layer's <data>: csv, or base64 with no compression, zlib,
// gzip or zstd. The result is exactly `count` global ids (flip bits still
// set), or an error message. Decompression never inflates past the
// `count` × 4 bytes a layer can hold.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace qv::tiles {

using Decoded = std::variant<std::vector<uint32_t>, std::string>;  // gids, or what is wrong

Decoded decodeCsv(const std::string& text, std::size_t count);
// compression: "" (none), "zlib", "gzip" or "zstd".
Decoded decodeBase64(const std::string& text, const std::string& compression, std::size_t count);

}  // namespace qv::tiles
