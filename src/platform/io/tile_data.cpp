/*
 * Turns the text of a tile layer into 32-bit tile ids, or into a message saying why it cannot. Csv
 * text is read number by number. Base64 text first becomes bytes, which are then taken as they are
 * or decompressed, and each four bytes make one id. The caller's tile count sets the size limit
 * throughout: csv reading stops at the first id too many, and decompression gets a buffer only one
 * byte larger than the layer needs. Nothing is kept between calls.
 */
#include "platform/io/tile_data.h"

#include <zlib.h>
#include <zstd.h>

#include <cctype>
#include <charconv>
#include <optional>

namespace qv::tiles {
namespace {

int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Whitespace is allowed anywhere (editors wrap the data); '=' only at the end.
std::optional<std::vector<uint8_t>> fromBase64(const std::string& text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t buffer = 0;
    // `bits` counts the low bits of `buffer` not yet written out. After the last character it is
    // 0, 2, 4 or 6, and 6 means a lone character that cannot fill a byte.
    int bits = 0, padding = 0;
    for (unsigned char c : text) {
        if (std::isspace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int v = base64Value(c);
        if (v < 0 || padding > 0) return std::nullopt;
        // Older bits may run off the top, as only the low `bits` matter. For "TQ==", T is 19 and Q
        // is 16, so the buffer is 19 * 64 + 16 = 1232; shifted right by the 4 spare bits it gives
        // 77, 'M'.
        buffer = (buffer << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>(buffer >> bits));
        }
    }
    // Leftover bits must be padding zeros, and at most two '=' may follow.
    if (padding > 2 || bits >= 6 || (buffer & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

// zlib (windowBits 15) or gzip (15 + 16) stream, refusing output beyond `limit`.
std::optional<std::vector<uint8_t>> inflateAll(const std::vector<uint8_t>& in, bool gzip, std::size_t limit,
                                               std::string& error) {
    z_stream stream{};
    if (inflateInit2(&stream, gzip ? 15 + 16 : 15) != Z_OK) {
        error = "could not start decompression";
        return std::nullopt;
    }
    // The one spare byte shows an overrun: a layer of 4 tiles has a limit of 16, and a 17th byte
    // written proves the data too large.
    std::vector<uint8_t> out(limit + 1);
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int rc = inflate(&stream, Z_FINISH);
    std::size_t produced = out.size() - stream.avail_out;
    inflateEnd(&stream);
    // Checked before `rc`, because a full buffer also keeps inflate from reaching the stream end
    // and would be reported as bad data.
    if (produced > limit) {
        error = "decompressed data is larger than the layer";
        return std::nullopt;
    }
    if (rc != Z_STREAM_END) {
        error = gzip ? "bad gzip data" : "bad zlib data";
        return std::nullopt;
    }
    out.resize(produced);
    return out;
}

std::optional<std::vector<uint8_t>> unzstdAll(const std::vector<uint8_t>& in, std::size_t limit,
                                              std::string& error) {
    ZSTD_DStream* stream = ZSTD_createDStream();
    if (!stream) {
        error = "could not start decompression";
        return std::nullopt;
    }
    std::vector<uint8_t> out(limit + 1);
    ZSTD_inBuffer input{in.data(), in.size(), 0};
    ZSTD_outBuffer output{out.data(), out.size(), 0};
    std::size_t rc = 0;
    for (;;) {
        std::size_t inBefore = input.pos, outBefore = output.pos;
        rc = ZSTD_decompressStream(stream, &output, &input);
        // Zero means the frame is complete and fully written out. A full buffer ends the loop too,
        // since it already holds more than `limit`.
        if (ZSTD_isError(rc) || rc == 0 || output.pos >= output.size) break;
        if (input.pos == inBefore && output.pos == outBefore) break;  // truncated: no progress possible
    }
    ZSTD_freeDStream(stream);
    // As in inflateAll, the size comes first: stopping on a full buffer can leave `rc` nonzero
    // although the data is valid.
    if (output.pos > limit) {
        error = "decompressed data is larger than the layer";
        return std::nullopt;
    }
    if (ZSTD_isError(rc) || rc != 0) {
        error = "bad zstd data";
        return std::nullopt;
    }
    out.resize(output.pos);
    return out;
}

}  // namespace

Decoded decodeCsv(const std::string& text, std::size_t count) {
    std::vector<uint32_t> gids;
    gids.reserve(count);
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
        if (p == end) break;
        uint32_t gid = 0;
        // Reads unsigned, so ids with flip bits set fit, up to 4294967295. A minus sign, a larger
        // number or an empty place between two commas is an error.
        auto [next, ec] = std::from_chars(p, end, gid);
        if (ec != std::errc()) return std::string("csv data holds something that is not a tile id");
        gids.push_back(gid);
        if (gids.size() > count) return std::string("csv data holds more tiles than the layer");
        p = next;
        while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
        if (p < end) {
            if (*p != ',') return std::string("csv data holds something that is not a tile id");
            // A comma at the very end is accepted, because the loop then finds no more text.
            ++p;
        }
    }
    if (gids.size() != count) {
        return "csv data holds " + std::to_string(gids.size()) + " tiles, the layer needs " +
               std::to_string(count);
    }
    return gids;
}

Decoded decodeBase64(const std::string& text, const std::string& compression, std::size_t count) {
    auto raw = fromBase64(text);
    if (!raw) return std::string("bad base64 data");
    std::size_t expected = count * 4;
    std::string error;
    std::optional<std::vector<uint8_t>> bytes;
    if (compression.empty()) {
        bytes = std::move(raw);
    } else if (compression == "zlib" || compression == "gzip") {
        bytes = inflateAll(*raw, compression == "gzip", expected, error);
    } else if (compression == "zstd") {
        bytes = unzstdAll(*raw, expected, error);
    } else {
        return "unknown compression '" + compression + "'";
    }
    if (!bytes) return error;
    // Still needed after decompression, which limits only the upper size; uncompressed data may
    // also be too long.
    if (bytes->size() != expected) {
        return "data holds " + std::to_string(bytes->size() / 4) + " tiles, the layer needs " +
               std::to_string(count);
    }
    std::vector<uint32_t> gids(count);
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t* b = bytes->data() + i * 4;  // little-endian
        // The lowest byte comes first: 01 00 00 80 gives 0x80000001. The casts come before the
        // shifts so that the top bit is shifted as unsigned.
        gids[i] = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                  static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
    }
    return gids;
}

}  // namespace qv::tiles
