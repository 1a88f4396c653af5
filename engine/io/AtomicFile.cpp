/*
 * Writes a file by way of a uniquely named sibling, and reads a file whole. A write creates the
 * sibling, sets its mode, writes, syncs, closes and renames it; once a step has failed, `ok` keeps
 * the rename from happening and has the sibling removed.
 */
#include "engine/io/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <sstream>
#include <unistd.h>

namespace Engine {

namespace {

void SetError(std::string* error, const std::string& what) {
    // The reason is taken from errno, so call this before another system call can overwrite it.
    if (error) *error = what + ": " + std::strerror(errno);
}

std::string TempSuffix() {
    static std::mt19937_64 rng{std::random_device{}()};
    std::ostringstream s;
    s << ".tmp." << ::getpid() << '.' << std::hex << rng();
    return s.str();
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // A write may take fewer bytes than offered: if 4 of 10 are taken, the next round offers
        // the remaining 6. An interrupted call is simply repeated.
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view data, mode_t mode, std::string* error) {
    std::error_code ec;
    // The error is not checked here, because a folder that could not be made lets the open below
    // fail and report it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Staying in the target's folder keeps both names on one filesystem, which rename needs.
    const std::filesystem::path temp = path.string() + TempSuffix();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        SetError(error, "cannot create " + temp.string());
        return false;
    }
    // The umask must not widen or narrow what the caller asked for.
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
    if (!ok) SetError(error, "cannot write " + temp.string());
    // The descriptor is closed even after a failure, but a close error is reported only if nothing
    // failed before, so the first reason stands.
    if (::close(fd) != 0 && ok) {
        SetError(error, "cannot close " + temp.string());
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, "cannot replace " + path.string());
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    // An empty file sets the fail state of `s`, not of `in`, so it counts as read and gives empty
    // text.
    if (in.bad()) return false;
    out = std::move(s).str();
    return true;
}

}  // namespace Engine
