/*
 * Turns pixel rows into a whole PNG file in memory. encode filters the rows, compresses them with
 * its own single-block deflate using the fixed codes, and wraps the result in a zlib stream with
 * an Adler-32 trailer. It then lays out the signature and the IHDR, IDAT and IEND chunks, each
 * closed by a CRC-32. BitWriter packs deflate's bits lowest first. Nothing outlives a call, so the
 * same pixels always give the same bytes.
 */
#include "tools/png_writer.h"

#include <cstddef>

namespace br::tools {
namespace {

using Bytes = std::vector<uint8_t>;

// Reflected CRC-32 with polynomial 0xEDB88320, one bit at a time with no table. The mask 0u - (crc
// & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is applied
// without a branch. Passing an earlier result as crc continues that checksum.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void putBe32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// The CRC covers the type and the data but not the length, which is why start is taken after the
// length is written.
void pngChunk(Bytes& out, const char* type, const Bytes& data) {
    putBe32(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBe32(out, crc32(out.data() + start, out.size() - start));
}

// Bits into bytes, first bit lowest, as deflate wants them.
struct BitWriter {
    Bytes& out;
    uint32_t buffer = 0;
    int count = 0;
    // Takes the n low bits of `bits`, lowest first, into the next free positions of the partial
    // byte; each full byte goes out at once.
    void put(uint32_t bits, int n) {
        for (int i = 0; i < n; ++i) {
            buffer |= ((bits >> i) & 1u) << count;
            if (++count == 8) {
                out.push_back(uint8_t(buffer));
                buffer = 0;
                count = 0;
            }
        }
    }
    // A Huffman code goes out from its top bit down.
    void code(uint32_t bits, int n) {
        for (int i = n - 1; i >= 0; --i) put((bits >> i) & 1u, 1);
    }
    // The last partial byte goes out with zero bits in its unused high positions.
    void flush() {
        if (count > 0) out.push_back(uint8_t(buffer));
        buffer = 0;
        count = 0;
    }
};

// Deflate's fixed codes: literals 0..143 use 8 bits from 0x30, 144..255 use 9 bits from 0x190,
// 256..279 use 7 bits from 0, and 280..287 use 8 bits from 0xC0. For example, 'A' (65) is sent as
// 0x71 in 8 bits.
void putLiteralOrLength(BitWriter& w, int v) {
    if (v < 144) w.code(0x30 + v, 8);
    else if (v < 256) w.code(0x190 + (v - 144), 9);
    else if (v < 280) w.code(v - 256, 7);
    else w.code(0xC0 + (v - 280), 8);
}

// Deflate in one block with the fixed codes, matches found through a hash of three bytes:
// enough for pictures of a few colours, and the same bytes on every run.
Bytes deflate(const Bytes& data) {
    static constexpr int kLengthBase[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr int kDistanceBase[] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385,
                                            513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static constexpr int kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    constexpr int kWindow = 32768, kMaxLength = 258, kTries = 64;
    Bytes out;
    BitWriter w{out};
    w.put(1, 1);  // the last block
    w.put(1, 2);  // fixed codes
    // head keeps the newest position for each 15-bit hash, and previous chains each position to
    // the one before it with the same hash; -1 ends a chain.
    std::vector<int> head(1 << 15, -1), previous(data.size(), -1);
    auto hashAt = [&data](size_t i) { return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & 0x7FFF; };
    for (size_t i = 0; i < data.size();) {
        int bestLength = 0, bestDistance = 0;
        if (i + 3 <= data.size()) {
            const int h = hashAt(i);
            int tries = 0;
            // Candidates are tried newest first, stopping beyond the 32768-byte window or after 64
            // tries. A hash collision only yields a short length, and a match may run past i into
            // itself, which deflate allows.
            for (int j = head[h]; j >= 0 && int(i) - j <= kWindow && tries < kTries; j = previous[j], ++tries) {
                int length = 0;
                while (length < kMaxLength && i + length < data.size() && data[j + length] == data[i + length]) ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = int(i) - j;
                }
            }
        }
        const size_t step = bestLength >= 3 ? size_t(bestLength) : 1;
        if (bestLength >= 3) {
            int code = 0;
            while (code + 1 < 29 && kLengthBase[code + 1] <= bestLength) ++code;
            putLiteralOrLength(w, 257 + code);
            w.put(uint32_t(bestLength - kLengthBase[code]), kLengthExtra[code]);
            int d = 0;
            while (d + 1 < 30 && kDistanceBase[d + 1] <= bestDistance) ++d;
            w.code(uint32_t(d), 5);
            w.put(uint32_t(bestDistance - kDistanceBase[d]), kDistanceExtra[d]);
        } else {
            putLiteralOrLength(w, data[i]);
        }
        // Every position the step covers is hashed, not just i, so later matches can start inside
        // this one. The last two bytes are left out because a hash needs three.
        for (size_t k = i; k < i + step; ++k)
            if (k + 3 <= data.size()) {
                const int h = hashAt(k);
                previous[k] = head[h];
                head[h] = int(k);
            }
        i += step;
    }
    // Symbol 256 ends the block.
    putLiteralOrLength(w, 256);
    w.flush();
    return out;
}

// Rows of `channels` bytes a pixel, each row filtered by its left neighbour (runs of one
// colour become runs of zeros), then deflated.
Bytes encode(const uint8_t* samples, int width, int height, int channels) {
    Bytes raw;
    const size_t stride = size_t(width) * channels;
    raw.reserve((stride + 1) * height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = samples + y * stride;
        raw.push_back(1);  // Sub: each byte less the same byte of the pixel to its left
        // For 3 RGB pixels of one colour (10,20,30 each), the filtered row is 10,20,30,0,0,0, and
        // such runs of zeros are what the matcher finds.
        for (size_t i = 0; i < stride; ++i) raw.push_back(uint8_t(row[i] - (i >= size_t(channels) ? row[i - channels] : 0)));
    }
    // 0x78 0x01 is the zlib header for deflate with a 32K window; 0x7801 is a multiple of 31, as
    // the header check requires.
    Bytes z{0x78, 0x01};
    const Bytes packed = deflate(raw);
    z.insert(z.end(), packed.begin(), packed.end());
    // Adler-32 of the filtered, uncompressed bytes: both sums are taken modulo 65521, and b goes
    // in the high half.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    putBe32(z, (b << 16) | a);

    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putBe32(header, uint32_t(width));
    putBe32(header, uint32_t(height));
    // 8 bits, RGB or RGBA, deflate, no filter, no interlace
    header.insert(header.end(), {8, uint8_t(channels == 4 ? 6 : 2), 0, 0, 0});
    pngChunk(out, "IHDR", header);
    pngChunk(out, "IDAT", z);
    pngChunk(out, "IEND", {});
    return out;
}

}  // namespace

Bytes encodePng(const std::vector<Rgba8>& pixels, int width, int height) {
    // Rgba8 has no padding, so the vector's storage reads as r, g, b, a bytes for each pixel.
    static_assert(sizeof(Rgba8) == 4);
    return encode(reinterpret_cast<const uint8_t*>(pixels.data()), width, height, 4);
}

Bytes encodePngRgb(const std::vector<uint8_t>& rgb, int width, int height) {
    return encode(rgb.data(), width, height, 3);
}

}  // namespace br::tools
