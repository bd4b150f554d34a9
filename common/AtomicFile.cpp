/*
 * Reads the start of a file, and replaces a file so that a reader finds either the old content or
 * the new. Replace writes a hidden, randomly named file beside the target, syncs and closes it,
 * copies the old permissions and only then renames it. That order matters: a rename before the
 * sync could leave an incomplete file after a crash. Errors come back as text instead of
 * exceptions from the file calls.
 */
#include "common/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <unistd.h>

namespace vg::AtomicFile {

namespace fs = std::filesystem;

std::optional<std::vector<std::uint8_t>> ReadPrefix(const fs::path& path, std::size_t maxBytes)
{
    std::error_code ec;
    // On Linux a directory can be opened like a file and fails only on reading, so it is turned
    // away first.
    if (fs::is_directory(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(maxBytes);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(maxBytes));
    // A file shorter than maxBytes sets the end and fail flags but not bad, so it is no error; the
    // buffer is then cut to what was read.
    if (in.bad())
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

namespace {
std::string ErrorText(const std::string& what, int error)
{
    return what + ": " + std::strerror(error);
}

fs::path TemporaryNameBeside(const fs::path& target)
{
    static std::mt19937_64 random{std::random_device{}()};
    const auto name =
        "." + target.filename().string() + ".tmp" + std::to_string(random() % 1000000);
    return target.parent_path() / name;
}

// Writes everything and syncs; returns 0 or the errno of the first failure.
int WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A write of nothing sets no errno and would keep the loop going forever, so it counts as
        // an I/O error.
        if (n == 0)
            return EIO;
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
        return errno;
    return 0;
}
} // namespace

std::string Replace(const fs::path& path, std::span<const std::uint8_t> bytes)
{
    std::error_code ec;
    fs::path target = path;
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }

    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
        temporary = TemporaryNameBeside(target);
        // O_EXCL refuses a name that already exists, so no other file is overwritten. Only that
        // case is worth another name; any other error ends the attempts.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return ErrorText("cannot create " + temporary.string(), errno);

    int error = WriteAll(fd, bytes);
    // Closing can report a late write error, but an earlier error takes precedence.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        fs::remove(temporary, ec);
        return ErrorText("cannot write " + temporary.string(), error);
    }

    // Keep the permissions of the file being replaced.
    const auto old = fs::status(target, ec);
    if (!ec && fs::exists(old))
        fs::permissions(temporary, old.permissions(), ec);

    // Both names are in one folder and so normally on one file system, where rename swaps the file
    // in a single step.
    fs::rename(temporary, target, ec);
    if (ec) {
        // A separate code keeps the rename error in ec for the message.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return "cannot replace " + target.string() + ": " + ec.message();
    }
    return {};
}

} // namespace vg::AtomicFile
