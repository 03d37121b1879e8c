/*
 * Computes SHA-256 digests through OpenSSL's EVP interface, either of bytes in memory or of a
 * regular file read in 64 KiB pieces. The local Digest class owns the context and folds every
 * failure into one flag, so callers can feed data without checking each step and learn the outcome
 * only from hex(). Sha256Hex turns a failure into an empty string, while Sha256OfFile returns
 * open, read and digest failures as errors.
 */
#include "platform/Sha256.h"

#include "platform/PosixSupport.h"

#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <memory>

namespace ruz {
namespace {

// Lets unique_ptr release the context with EVP_MD_CTX_free on every path out of Digest.
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

class Digest {
public:
    // A null context leaves ok_ false, and the short-circuit in update and hex then never touches
    // it.
    Digest() : context_(EVP_MD_CTX_new()) {
        ok_ = context_ && EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) == 1;
    }
    void update(const void* data, std::size_t size) {
        // Once any step fails ok_ stays false, so later data is skipped and hex reports the
        // failure.
        ok_ = ok_ && EVP_DigestUpdate(context_.get(), data, size) == 1;
    }
    // Each digest byte becomes two characters, high nibble first: byte 0xA5 gives "a" then "5", so
    // SHA-256's 32 bytes give 64 characters.
    Result<std::string> hex() {
        std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
        unsigned int length = 0;
        if (!ok_ || EVP_DigestFinal_ex(context_.get(), digest.data(), &length) != 1)
            return Error{"the SHA-256 digest could not be computed"};
        static constexpr char Hex[] = "0123456789abcdef";
        std::string text;
        for (unsigned int i = 0; i < length; ++i) {
            text += Hex[digest[i] >> 4];
            text += Hex[digest[i] & 0x0F];
        }
        return text;
    }

private:
    std::unique_ptr<EVP_MD_CTX, ContextFree> context_;
    bool ok_ = false;
};

} // namespace

std::string Sha256Hex(std::string_view bytes) {
    Digest digest;
    digest.update(bytes.data(), bytes.size());
    Result<std::string> hex = digest.hex();
    // A digest of real input is never empty, so the empty string marks the failure.
    return hex ? std::move(hex).value() : std::string();
}

Result<std::string> Sha256OfFile(const std::string& path) {
    Result<OpenedFile> opened = OpenRegularFile(path, O_RDONLY, "cannot read", "it is not a regular file");
    if (!opened)
        return Error{opened.error()};
    // The reference points into opened, which lives until the function returns, so the descriptor
    // stays open for the whole loop.
    const FileDescriptor& fd = opened.value().fd;
    Digest digest;
    std::array<char, 64 * 1024> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer.data(), buffer.size());
        // A read interrupted by a signal is retried rather than reported as an error.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return SystemError("cannot read", path, errno);
        // End of file is the only normal exit; an empty file gives the digest of no bytes.
        if (got == 0)
            return digest.hex();
        digest.update(buffer.data(), static_cast<std::size_t>(got));
    }
}

} // namespace ruz
