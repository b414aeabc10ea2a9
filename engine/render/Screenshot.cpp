/*
 * Streams a PNG to disk without holding the whole picture. WritePng asks the row source for strips
 * from the top down, FilterRow turns each row into a filter byte plus differences, and one zlib
 * stream spans all rows, its output cut into IDAT chunks by WriteChunk. Rows must arrive in order,
 * because each is predicted from the one above. The FramePixels overload only wraps an in-memory
 * picture as such a source.
 */
#include "engine/render/Screenshot.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace qf {

namespace {

// Rows asked from the source at once; this sets the size of the strip buffer, e.g. 1920 * 4 * 32 =
// 245760 bytes for a picture 1920 wide.
constexpr int kStripRows = 32;
constexpr size_t kChunkBytes = 64 * 1024;

// Highest byte first, as PNG stores its integers: 1920 (0x780) becomes 00 00 07 80.
void PutUint32(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v >> 24));
  out.push_back(static_cast<char>(v >> 16));
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v));
}

// One PNG chunk: length, type, data, CRC of type and data.
void WriteChunk(std::ofstream& out, const char type[4], const unsigned char* data, size_t size) {
  std::string head;
  PutUint32(head, static_cast<std::uint32_t>(size));
  head.append(type, 4);
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
  // zlib's crc32 returns 0 for a null buffer, so an empty chunk such as IEND must skip this call
  // to keep the CRC of its type.
  if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
  std::string tail;
  PutUint32(tail, static_cast<std::uint32_t>(crc));
  out.write(head.data(), static_cast<std::streamsize>(head.size()));
  if (size > 0) out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
}

// Picks the neighbour (a left, b above, c above left) closest to a + b - c. With a=10, b=20, c=15
// the estimate is 15, so c wins. Ties go to a, then b; decoders rely on the same order.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// The row filtered with each of PNG's five filters; the one whose bytes (as signed values) sum
// smallest is kept, the usual choice for pictures like these. out gets the filter byte first.
void FilterRow(const std::uint8_t* row, const std::uint8_t* above, size_t bytes, std::vector<std::uint8_t>& out,
               std::vector<std::uint8_t>& scratch) {
  // Prediction looks back a whole RGBA pixel, so red is compared with red and alpha with alpha.
  constexpr size_t kPixel = 4;
  long best = -1;
  out.resize(bytes + 1);
  scratch.resize(bytes + 1);
  for (int filter = 0; filter < 5; ++filter) {
    scratch[0] = static_cast<std::uint8_t>(filter);
    long cost = 0;
    for (size_t i = 0; i < bytes; ++i) {
      // Neighbours left of or above the picture count as 0, as a decoder assumes.
      const int a = i >= kPixel ? row[i - kPixel] : 0;
      const int b = above ? above[i] : 0;
      const int c = above && i >= kPixel ? above[i - kPixel] : 0;
      int predicted = 0;
      switch (filter) {
        case 1:
          predicted = a;
          break;
        case 2:
          predicted = b;
          break;
        case 3:
          predicted = (a + b) / 2;
          break;
        case 4:
          predicted = Paeth(a, b, c);
          break;
        default:
          break;
      }
      // Wraps modulo 256: 3 predicted as 5 is stored as 254, which counts as -2 and so adds 2 to
      // the cost.
      const auto v = static_cast<std::uint8_t>(row[i] - predicted);
      scratch[i + 1] = v;
      cost += std::abs(static_cast<int>(static_cast<std::int8_t>(v)));
    }
    // Swapping keeps the best row in out and reuses the losing buffer for the next filter. On
    // equal cost the lower filter number stays.
    if (best < 0 || cost < best) {
      best = cost;
      out.swap(scratch);
    }
  }
}

}  // namespace

bool WritePng(int width, int height, const PngRowSource& source, const std::filesystem::path& file) {
  if (width <= 0 || height <= 0) {
    log::Errorf("cannot write {}: the image is empty", file.string());
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    log::Errorf("cannot write {}", file.string());
    return false;
  }
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.write(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
  std::string header;
  PutUint32(header, static_cast<std::uint32_t>(width));
  PutUint32(header, static_cast<std::uint32_t>(height));
  header += {8, 6, 0, 0, 0};  // 8 bits per channel, RGBA, deflate, adaptive filters, no interlace
  WriteChunk(out, "IHDR", reinterpret_cast<const unsigned char*>(header.data()), header.size());

  z_stream z{};
  if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) {
    log::Errorf("cannot write {}: no compressor", file.string());
    return false;
  }
  std::vector<unsigned char> compressed(kChunkBytes);
  // Runs deflate until it leaves room in the output buffer, which means all the given input has
  // been taken. If the output fits the buffer exactly, one more pass runs, and no chunk is written
  // if it yields nothing.
  auto pump = [&](int flush) {
    do {
      z.next_out = compressed.data();
      z.avail_out = static_cast<uInt>(compressed.size());
      deflate(&z, flush);
      const size_t produced = compressed.size() - z.avail_out;
      if (produced > 0) WriteChunk(out, "IDAT", compressed.data(), produced);
    } while (z.avail_out == 0);
  };

  const size_t rowBytes = static_cast<size_t>(width) * 4;
  std::vector<std::uint8_t> strip(rowBytes * kStripRows), previous(rowBytes), filtered, scratch;
  bool ok = true;
  for (int first = 0; first < height && ok; first += kStripRows) {
    // The last strip may be short: 100 rows come as 32, 32, 32 and 4.
    const int count = std::min(kStripRows, height - first);
    if (!source(first, count, strip.data())) {
      ok = false;
      break;
    }
    for (int r = 0; r < count; ++r) {
      const std::uint8_t* row = strip.data() + static_cast<size_t>(r) * rowBytes;
      FilterRow(row, first + r > 0 ? previous.data() : nullptr, rowBytes, filtered, scratch);
      // Keeps the raw row, not the filtered one, since the next row is predicted from original
      // bytes. The copy also carries the last row of a strip over to the next, which overwrites
      // the strip buffer.
      std::copy_n(row, rowBytes, previous.data());
      z.next_in = filtered.data();
      z.avail_in = static_cast<uInt>(filtered.size());
      pump(Z_NO_FLUSH);
    }
  }
  // Ends the stream and drains what zlib still holds; this has to come after the last row and
  // before IEND.
  if (ok) pump(Z_FINISH);
  deflateEnd(&z);
  if (ok) WriteChunk(out, "IEND", nullptr, 0);
  // Closing flushes buffered bytes, so a late write error shows in the stream state tested next.
  out.close();
  if (!ok || !out) {
    log::Errorf("cannot write {}", file.string());
    std::filesystem::remove(file, ec);
    return false;
  }
  return true;
}

bool WritePng(const FramePixels& image, const std::filesystem::path& file) {
  // The clamp keeps a negative width from turning into a huge size_t before the check below
  // rejects it.
  const size_t rowBytes = static_cast<size_t>(std::max(image.width, 0)) * 4;
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() < rowBytes * static_cast<size_t>(image.height)) {
    log::Errorf("cannot write {}: the image is empty", file.string());
    return false;
  }
  return WritePng(
      image.width, image.height,
      [&image, rowBytes](int first, int count, std::uint8_t* rows) {
        std::copy_n(image.pixels.data() + static_cast<size_t>(first) * rowBytes, static_cast<size_t>(count) * rowBytes,
                    rows);
        return true;
      },
      file);
}

}  // namespace qf
