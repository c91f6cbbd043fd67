/*
 * Encodes small generated pictures as PNG and JPEG without an image library, and supplies the
 * painters that colour them. An encoder asks a Painter for the colour at given coordinates, so
 * pictures are computed rather than stored. PNG output is exact but uncompressed, built from
 * Chunk, Zlib and Crc32. JPEG output reduces each 8 by 8 block to one flat colour, which leaves
 * just DC coefficients for BitWriter to code. FillOf derives colours from the name, so the same
 * name and size give the same picture.
 */
#include "web/image_encoding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace stand_in::web {
namespace {

// Most significant byte first, as PNG numbers and the zlib checksum require: 96 becomes 00 00 00
// 60.
void Put32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// The usual reflected CRC-32 over the bytes from the given offset to the end. The table is built
// once, on the first call.
std::uint32_t Crc32(const std::string& bytes, std::size_t from) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xffffffffu;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    crc = table[(crc ^ static_cast<unsigned char>(bytes[i])) & 0xff] ^ (crc >> 8);
  }
  return crc ^ 0xffffffffu;
}

void Chunk(std::string& out, const char* type, const std::string& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length is written, because the checksum covers the type and data but not the
  // length.
  const std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  Put32(out, Crc32(out, start));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string Zlib(const std::string& raw) {
  std::string out = "\x78\x01";
  std::size_t at = 0;
  // A do-while loop, so empty input still produces the one final block a stream needs. A block
  // length has 16 bits: 70000 bytes become blocks of 65535 and 4465, with the second marked last.
  do {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + n == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<char>(n & 0xff));
    out.push_back(static_cast<char>(n >> 8));
    // The length is followed by its ones' complement, both low byte first, unlike the checksum at
    // the end.
    out.push_back(static_cast<char>(~n & 0xff));
    out.push_back(static_cast<char>((~n >> 8) & 0xff));
    out.append(raw, at, n);
    at += n;
  } while (at < raw.size());
  // Adler-32 of the uncompressed data, not of the blocks.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Put32(out, (b << 16) | a);
  return out;
}

// Writes JPEG entropy-coded bits, stuffing a zero after every 0xff byte.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  // Sends the lowest count bits, highest first. Writing 101 and then calling Finish gives
  // 10111111, or 0xbf.
  void Write(std::uint32_t bits, int count) {
    for (int i = count - 1; i >= 0; --i) {
      byte_ = static_cast<std::uint8_t>((byte_ << 1) | ((bits >> i) & 1));
      if (++filled_ == 8) Flush();
    }
  }
  // Must run before the end marker is appended, or the bits of a partly filled byte would be lost.
  void Finish() {
    while (filled_ != 0) Write(1, 1);  // pad with ones
  }

 private:
  void Flush() {
    out_.push_back(static_cast<char>(byte_));
    if (byte_ == 0xff) out_.push_back('\0');
    byte_ = 0;
    filled_ = 0;
  }
  std::string& out_;
  std::uint8_t byte_ = 0;
  int filled_ = 0;
};

// The standard luminance DC table: code lengths per size category 0 to 11.
constexpr std::uint8_t kDcBits[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};

struct Code {
  std::uint32_t bits = 0;
  int length = 0;
};

// Assigns canonical Huffman codes, counting up within a length and doubling at the next. Category
// 0 gets 00, categories 1 to 5 get 010 to 110, and category 6 gets 1110.
std::array<Code, 12> DcCodes() {
  std::array<Code, 12> codes{};
  std::uint32_t code = 0;
  int symbol = 0;
  for (int length = 1; length <= 16; ++length) {
    for (int i = 0; i < kDcBits[length - 1]; ++i) codes[symbol++] = {code++, length};
    code <<= 1;
  }
  return codes;
}

void Segment(std::string& out, std::uint8_t marker, const std::string& data) {
  out.push_back('\xff');
  out.push_back(static_cast<char>(marker));
  // The length field counts its own two bytes but not the marker, so the 65-byte quantisation
  // table is announced as 67.
  const std::size_t length = data.size() + 2;
  out.push_back(static_cast<char>(length >> 8));
  out.push_back(static_cast<char>(length & 0xff));
  out += data;
}

}  // namespace

std::string EncodePng(int width, int height, const Painter& paint) {
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string header;
  Put32(header, static_cast<std::uint32_t>(width));
  Put32(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, plain
  Chunk(out, "IHDR", header);
  std::string raw;
  raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * width));
  // Each row is a filter byte plus three bytes per pixel, so a 96 by 96 picture has 96 * 289 =
  // 27744 raw bytes.
  for (int y = 0; y < height; ++y) {
    raw.push_back('\0');  // filter: none
    for (int x = 0; x < width; ++x) {
      const Rgb c = paint(x, y);
      raw.push_back(static_cast<char>(c.r));
      raw.push_back(static_cast<char>(c.g));
      raw.push_back(static_cast<char>(c.b));
    }
  }
  Chunk(out, "IDAT", Zlib(raw));
  Chunk(out, "IEND", "");
  return out;
}

// The size is rounded up to whole blocks, and the header states the rounded size: a width of 10 is
// written as 16.
std::string EncodeJpeg(int width, int height, const Painter& paint) {
  const int blocks_x = (width + 7) / 8;
  const int blocks_y = (height + 7) / 8;
  std::string out = "\xff\xd8";
  // One quantisation table: 8 for DC (so a block's coefficient is its level minus 128), 1 for
  // the AC coefficients, which are all zero.
  std::string dqt(1, '\0');
  dqt.push_back(8);
  dqt.append(63, '\x01');
  Segment(out, 0xdb, dqt);
  std::string sof = {8};
  sof.push_back(static_cast<char>((blocks_y * 8) >> 8));
  sof.push_back(static_cast<char>((blocks_y * 8) & 0xff));
  sof.push_back(static_cast<char>((blocks_x * 8) >> 8));
  sof.push_back(static_cast<char>((blocks_x * 8) & 0xff));
  sof.push_back(3);
  // Sampling 1 by 1 for the three components means no chroma reduction, which matches the loop
  // below writing one block of each per position.
  for (char id = 1; id <= 3; ++id) sof += std::string{id, '\x11', '\0'};
  Segment(out, 0xc0, sof);
  // DC table 0 (standard luminance) and AC table 0 with one code, "0", for end of block.
  std::string dht = {0x00};
  dht.append(reinterpret_cast<const char*>(kDcBits), 16);
  for (char symbol = 0; symbol < 12; ++symbol) dht.push_back(symbol);
  dht.push_back(0x10);
  dht.push_back(1);
  dht.append(15, '\0');
  dht.push_back(0);
  Segment(out, 0xc4, dht);
  Segment(out, 0xda, std::string{3, 1, 0, 2, 0, 3, 0, 0, 63, 0});

  const auto codes = DcCodes();
  BitWriter bits(out);
  // Each component codes its level as the difference from its own previous block, starting from 0.
  int previous[3] = {0, 0, 0};
  for (int by = 0; by < blocks_y; ++by) {
    for (int bx = 0; bx < blocks_x; ++bx) {
      // One sample near the block's centre stands for all 64 pixels. It is clamped to the picture:
      // at width 10 the second block would sample x = 12 and uses 9.
      const Rgb c = paint(std::min(bx * 8 + 4, width - 1), std::min(by * 8 + 4, height - 1));
      const double y = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
      const double cb = -0.168736 * c.r - 0.331264 * c.g + 0.5 * c.b + 128;
      const double cr = 0.5 * c.r - 0.418688 * c.g - 0.081312 * c.b + 128;
      const double levels[3] = {y, cb, cr};
      for (int component = 0; component < 3; ++component) {
        const int dc = std::clamp(static_cast<int>(std::lround(levels[component])), 0, 255) - 128;
        const int diff = dc - previous[component];
        previous[component] = dc;
        // The category is the number of bits in the magnitude. Levels lie in -128 to 127, so a
        // difference is at most 255 and needs 8 bits, within the 12 codes.
        int size = 0;
        while ((std::abs(diff) >> size) != 0) ++size;
        bits.Write(codes[size].bits, codes[size].length);
        if (size > 0) {
          // Negative differences are shifted so that their top bit is 0: -3 has size 2 and is sent
          // as 00, while 3 is sent as 11.
          const int value = diff >= 0 ? diff : diff + (1 << size) - 1;
          bits.Write(static_cast<std::uint32_t>(value), size);
        }
        bits.Write(0, 1);  // end of block
      }
    }
  }
  bits.Finish();
  out += "\xff\xd9";
  return out;
}

namespace {

// An FNV-1a hash, whose 32-bit wraparound is intended. Each channel falls in 60 to 187, which
// leaves room for the 60 that NamedPicture adds.
Rgb FillOf(const std::string& name) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return Rgb{static_cast<std::uint8_t>(60 + (hash & 0x7f)),
             static_cast<std::uint8_t>(60 + ((hash >> 8) & 0x7f)),
             static_cast<std::uint8_t>(60 + ((hash >> 16) & 0x7f))};
}

}  // namespace

// The painter captures by value, so it stays valid after this call returns. max(…, 1) avoids
// dividing by zero. Brightness is about 1.15 at the centre and 0.85 at the corners, plus or minus
// 0.03 for the weave.
Painter ClothPicture(const std::string& name, int width, int height) {
  const Rgb fill = FillOf(name);
  return [=](int x, int y) {
    // Lighter towards the middle, and a fine weave of alternating threads.
    const double dx = (x - width / 2.0) / std::max(width, 1);
    const double dy = (y - height / 2.0) / std::max(height, 1);
    const double light = 1.15 - 0.6 * (dx * dx + dy * dy) + (((x + y) & 1) != 0 ? 0.03 : -0.03);
    const auto channel = [&](std::uint8_t c) {
      return static_cast<std::uint8_t>(std::clamp(c * light, 0.0, 255.0));
    };
    return Rgb{channel(fill.r), channel(fill.g), channel(fill.b)};
  };
}

// A light frame and a light diagonal from the top left on a darker fill. At 96 by 96 the border is
// 9, so the diagonal covers pixels where x and y differ by less than 9.
Painter NamedPicture(const std::string& name, int width, int height) {
  const Rgb fill = FillOf(name);
  const Rgb light{static_cast<std::uint8_t>(fill.r + 60), static_cast<std::uint8_t>(fill.g + 60),
                  static_cast<std::uint8_t>(fill.b + 60)};
  return [=](int x, int y) {
    const int border = std::max(2, std::min(width, height) / 10);
    if (x < border || y < border || x >= width - border || y >= height - border) return light;
    // Cross-multiplying compares x / width with y / height without division, so the diagonal also
    // meets the corners of pictures that are not square.
    if (std::abs(x * height - y * width) < border * std::max(width, height)) return light;
    return fill;
  };
}

}  // namespace stand_in::web
