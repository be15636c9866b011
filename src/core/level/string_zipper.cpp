/*
 * Packs text into base64 of a length prefix and a bzip2 stream, and unpacks it again. ZipString
 * builds the bytes in a local string; UnzipString checks each layer in turn, base64, prefix,
 * stream, UTF-8, and stops at the first that fails. Decompression writes into one static buffer
 * that outlives the calls, so the buffer has to be grown before its address is taken and the
 * result copied out before the next call.
 */
#include "core/level/string_zipper.hpp"

#include <bzlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/util/base64.hpp"
#include "core/util/utf8.hpp"

namespace vexlo {

namespace {

std::vector<std::byte>& SharedBuffer() {
    static std::vector<std::byte> buffer(StringZipper::INITIAL_BUFFER_SIZE);
    return buffer;
}

// Grows the shared buffer to hold `needed` bytes: max(needed, round(1.5 x current size)).
void EnsureCapacity(std::size_t needed) {
    auto& buffer = SharedBuffer();
    if (needed <= buffer.size()) return;
    // From 10000 bytes, a need of 12000 grows it to 15000 and a need of 20000 to exactly 20000.
    const double grown = std::nearbyint(1.5 * static_cast<double>(buffer.size()));
    buffer.resize(std::max(needed, static_cast<std::size_t>(grown)));
}

// Owns one bzip2 stream for a single Run. Copying is deleted because two copies would release the
// same stream state, and the destructor releases it only if initialisation succeeded.
class Decompressor final {
public:
    Decompressor() { initResult_ = BZ2_bzDecompressInit(&stream_, 0, 0); }
    ~Decompressor() {
        if (initResult_ == BZ_OK) BZ2_bzDecompressEnd(&stream_);
    }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    // Decompresses into out[0, size); returns an error message, or empty on success.
    std::string Run(std::string_view input, std::byte* out, std::size_t size) {
        if (initResult_ != BZ_OK) return "bzip2 initialisation failed";
        stream_.next_in = const_cast<char*>(input.data());
        stream_.avail_in = static_cast<unsigned int>(input.size());
        stream_.next_out = reinterpret_cast<char*>(out);
        stream_.avail_out = static_cast<unsigned int>(size);
        // At least one call, so that a length of 0 still needs a sound stream behind it.
        do {
            const int status = BZ2_bzDecompress(&stream_);
            if (status == BZ_STREAM_END) break;
            if (status != BZ_OK) return "damaged bzip2 data (code " + std::to_string(status) + ")";
            // All input was handed over at once, so running out before the end marker means the
            // data was cut off.
            if (stream_.avail_in == 0) return "the bzip2 data ends early";
        } while (stream_.avail_out > 0);
        if (stream_.avail_out > 0) {
            return "the bzip2 data holds " + std::to_string(size - stream_.avail_out) +
                   " bytes, fewer than the " + std::to_string(size) + " announced";
        }
        return {};
    }

private:
    bz_stream stream_{};
    int initResult_;
};

}  // namespace

std::string StringZipper::ZipString(std::string_view sBuffer) {
    const auto n = static_cast<std::uint32_t>(sBuffer.size());
    std::string raw(4, '\0');
    // Low byte first: 300 becomes 2C 01 00 00.
    for (int k = 0; k < 4; ++k) raw[k] = static_cast<char>((n >> (8 * k)) & 0xFF);

    // bzip2 asks for the input size plus 1% plus 600 bytes: 1000 bytes reserve 1610. The call then
    // replaces the value with the size used.
    unsigned int compressedSize = static_cast<unsigned int>(sBuffer.size() + sBuffer.size() / 100 + 600);
    std::string compressed(compressedSize, '\0');
    const int status = BZ2_bzBuffToBuffCompress(compressed.data(), &compressedSize,
                                                const_cast<char*>(sBuffer.data()),
                                                static_cast<unsigned int>(sBuffer.size()), 9, 0, 0);
    if (status != BZ_OK) compressedSize = 0;  // cannot happen with a buffer of this size
    compressed.resize(compressedSize);
    raw += compressed;
    return Base64Encode(raw);
}

Result<std::string> StringZipper::UnzipString(std::string_view compbytes) {
    return UnzipString(compbytes, MAX_TEXT_BYTES);
}

Result<std::string> StringZipper::UnzipString(std::string_view compbytes, std::int64_t maxTextBytes) {
    std::optional<std::string> raw = Base64Decode(compbytes);
    if (!raw) return Error{"the text is not base64"};
    if (raw->size() < 4) return Error{"the data is too short to hold a length"};
    std::uint32_t length = 0;
    // Goes through unsigned char, since a signed char of 0x80 or above would spread ones over the
    // higher bytes.
    for (int k = 0; k < 4; ++k) length |= static_cast<std::uint32_t>(static_cast<unsigned char>((*raw)[k])) << (8 * k);
    // Read as signed, a prefix of 2^31 or more turns negative and is refused below.
    const auto n = static_cast<std::int32_t>(length);
    if (n < 0 || n > maxTextBytes) {
        return Error{"the length prefix " + std::to_string(n) + " is out of range"};
    }
    const auto size = static_cast<std::size_t>(n);
    EnsureCapacity(size);
    auto& buffer = SharedBuffer();
    Decompressor decompressor;
    if (std::string problem = decompressor.Run(std::string_view(*raw).substr(4), buffer.data(), size);
        !problem.empty()) {
        return Error{std::move(problem)};
    }
    // Only the first size bytes belong to this text; the rest may be left from earlier calls.
    std::string text(reinterpret_cast<const char*>(buffer.data()), size);
    if (!IsValidUtf8(text)) return Error{"the text is not valid UTF-8"};
    return text;
}

const std::vector<std::byte>& StringZipper::bytesUncompressed() { return SharedBuffer(); }

}  // namespace vexlo
