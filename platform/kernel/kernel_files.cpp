// The file calls _lopen, _lcreat, _lread, _lwrite and _lclose, and the injected write,
// flush and close failures that tests use.
//
// Paths are the file system's bytes, passed on unchanged. Reading goes through a buffer,
// because the program reads a database a few bytes at a time. Writing never touches the
// file that is named: _lcreat opens a new hidden file next to it, named after it
// (".runs.flg.k3Xz9Q"), every write is checked, and _lclose flushes the new file to disk
// and only then renames it over the old one in one step. Any failure on the way poisons
// the new file, _lclose throws it away and reports HFILE_ERROR, and the old file stays
// exactly as it was. A process killed in the middle leaves the old file or the new one
// whole, and at worst the hidden file, whose name says which database it belonged to; the
// next write of that file that succeeds takes such leftovers away once they are an hour
// old, which no write still under way can be.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/layer.h"

namespace {

constexpr std::size_t BUFFER_SIZE = 64 * 1024;
constexpr HFILE FIRST_HANDLE = 5;
// A hidden file of a write is a leftover when it was last written this long ago.
constexpr std::time_t LEFTOVER_AGE = 60 * 60;
constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t RANDOM_LETTERS = 6;

// errno of the last file call that failed.
int lastError = 0;

// Keeps errno as the reason of the failure being reported; always false, for the caller's
// return.
bool Failed() {
    lastError = errno != 0 ? errno : EIO;
    return false;
}

// Keeps error as the reason of a refused call; HFILE_ERROR, for the caller's return.
HFILE Refused(int error) {
    lastError = error != 0 ? error : EIO;
    return HFILE_ERROR;
}

// A failure a test injected, reported as the system's input/output error; false.
bool Injected() {
    lastError = EIO;
    return false;
}

// The error of a path that names something other than a plain file.
int NotPlain(const struct stat& st) { return S_ISDIR(st.st_mode) ? EISDIR : EINVAL; }

struct OpenFile {
    int fd = -1;
    bool writing = false;
    // Reading: buffer[begin, end) holds bytes read ahead.
    // Writing: buffer[0, end) holds bytes not yet written.
    std::unique_ptr<char[]> buffer{new char[BUFFER_SIZE]};
    std::size_t begin = 0;
    std::size_t end = 0;
    bool poisoned = false;  // a write fell short: the file must not replace the target
    std::string target;     // the file to replace, symbolic links followed
    std::string temporary;  // the new file beside it
};

// Built at compile time, so that the many small reads of a load pay for no first-use check.
constinit std::vector<std::unique_ptr<OpenFile>> openFiles;

std::vector<std::unique_ptr<OpenFile>>& Files() { return openFiles; }

OpenFile* FileOf(HFILE file) {
    auto& files = Files();
    if (file < FIRST_HANDLE || static_cast<std::size_t>(file - FIRST_HANDLE) >= files.size()) return nullptr;
    return files[file - FIRST_HANDLE].get();
}

HFILE Register(std::unique_ptr<OpenFile> open) {
    auto& files = Files();
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i]) {
            files[i] = std::move(open);
            return FIRST_HANDLE + static_cast<HFILE>(i);
        }
    }
    files.push_back(std::move(open));
    return FIRST_HANDLE + static_cast<HFILE>(files.size() - 1);
}

void Unregister(HFILE file) { Files()[file - FIRST_HANDLE].reset(); }

// What a test reads back to see the order in which a save reached the disk.
void Step(const char* what, const std::string& path) {
    auto& script = layer::Script();
    if (script.active) script.fileSteps.push_back(std::string(what) + " " + path);
}

std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Follows symbolic links, so that saving through a link replaces the file it points to
// and the link itself stays. A link to a missing file names the file to create.
bool FollowLinks(std::string& path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::vector<char> link(st.st_size > 0 ? st.st_size + 1 : PATH_MAX);
        ssize_t n = readlink(path.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size()) return false;
        std::string next(link.data(), static_cast<std::size_t>(n));
        path = next[0] == '/' ? next : FolderOf(path) + "/" + next;
    }
    return false;
}

bool WriteAll(const OpenFile& file, const char* data, std::size_t count) {
    while (count > 0) {
        ssize_t n = write(file.fd, data, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Failed();
        Step("write", file.temporary);
        data += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

bool FlushBuffer(OpenFile& file) {
    if (file.poisoned) return false;
    if (file.end > 0 && !WriteAll(file, file.buffer.get(), file.end)) file.poisoned = true;
    file.end = 0;
    return !file.poisoned;
}

// The hidden name's own part: the dot, a dot before the random letters and six of them.
constexpr std::size_t HIDDEN_EXTRA = 8;

// The database's name as the start of the hidden name, cut where a name would grow too
// long for the file system, and never inside the bytes of one UTF-8 character.
std::string HiddenStem(const std::string& base, const std::string& folder) {
    long most = pathconf(folder.c_str(), _PC_NAME_MAX);
    if (most <= 0) most = NAME_MAX;
    if (base.size() + HIDDEN_EXTRA <= static_cast<std::size_t>(most)) return base;
    std::size_t keep = static_cast<std::size_t>(most) > HIDDEN_EXTRA ? most - HIDDEN_EXTRA : 0;
    while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
    return base.substr(0, keep);
}

std::string BaseOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name of a hidden file of the target without its random letters: ".runs.flg.".
std::string HiddenPrefix(const std::string& target) {
    return "." + HiddenStem(BaseOf(target), FolderOf(target)) + ".";
}

// Opens a new hidden file beside the target, named after it. The mode 0666 lets the umask
// decide the permissions of a file that did not exist before.
int CreateBeside(const std::string& target, std::string& name) {
    static std::mt19937 pick{std::random_device{}()};
    const auto slash = target.rfind('/');
    const std::string stem =
        (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + HiddenPrefix(target);
    std::uniform_int_distribution<std::size_t> letter(0, sizeof LETTERS - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = stem;
        for (std::size_t i = 0; i < RANDOM_LETTERS; ++i) name += LETTERS[letter(pick)];
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) Step("create", name);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Each call that changes what is on the disk says so to the test seam as it succeeds.
bool SyncToDisk(const OpenFile& file) {
    if (fsync(file.fd) != 0) return Failed();
    Step("fsync", file.temporary);
    return true;
}

bool TakeName(const OpenFile& file) {
    if (rename(file.temporary.c_str(), file.target.c_str()) != 0) return Failed();
    Step("rename", file.temporary + " " + file.target);
    return true;
}

// Removes the hidden files of the target's own naming (the prefix, then exactly six of the
// letters) that are plain files last written more than an hour ago: what writes of this
// same file left when they were killed. Files of any other name, or younger, stay.
void RemoveLeftovers(const std::string& target) {
    const std::string folder = FolderOf(target);
    const std::string prefix = HiddenPrefix(target);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    const std::time_t before = std::time(nullptr) - LEFTOVER_AGE;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + RANDOM_LETTERS || name.compare(0, prefix.size(), prefix) != 0 ||
            name.find_first_not_of(LETTERS, prefix.size()) != std::string::npos)
            continue;
        const std::string path = folder + "/" + name;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_mtime >= before) continue;
        if (unlink(path.c_str()) == 0) Step("remove", path);
    }
    closedir(dir);
}

bool TakeInjected(bool& flag) {
    bool fail = flag;
    flag = false;
    return fail;
}

}  // namespace

HFILE _lopen(LPCSTR path, int mode) {
    if (!path || !*path || mode != OF_READ) return Refused(EINVAL);
    // Not blocking, so that a named pipe cannot hang the program; only plain files are read.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Refused(errno);
    struct stat st;
    const int error = fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : NotPlain(st);
    if (error != 0) {
        close(fd);
        return Refused(error);
    }
    auto file = std::make_unique<OpenFile>();
    file->fd = fd;
    return Register(std::move(file));
}

HFILE _lcreat(LPCSTR path, int) {
    if (!path || !*path) return Refused(EINVAL);
    std::string target = path;
    errno = ELOOP;
    if (!FollowLinks(target)) return Refused(errno);

    struct stat st;
    const bool exists = stat(target.c_str(), &st) == 0;
    // A file that may not be written is not replaced, and only plain files are.
    if (exists && !S_ISREG(st.st_mode)) return Refused(NotPlain(st));
    if (exists && access(target.c_str(), W_OK) != 0) return Refused(errno);

    auto file = std::make_unique<OpenFile>();
    file->writing = true;
    file->target = target;
    file->fd = CreateBeside(target, file->temporary);
    if (file->fd < 0) return Refused(errno);
    if (exists) {
        // The new file takes the place of the old one, so it takes its owner and mode too
        // (owner first: changing it may clear mode bits). A refused owner change is harmless.
        if (fchown(file->fd, st.st_uid, st.st_gid) != 0) {
            // Only the superuser may give a file away; otherwise the new file stays ours.
        }
        if (fchmod(file->fd, st.st_mode & 07777) != 0) {
            const int error = errno;
            close(file->fd);
            unlink(file->temporary.c_str());
            return Refused(error);
        }
    }
    return Register(std::move(file));
}

DWORD GetFileAttributes(LPCSTR path) {
    struct stat st;
    if (!path || !*path || stat(path, &st) != 0) return INVALID_FILE_ATTRIBUTES;
    if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
    return S_ISREG(st.st_mode) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_DEVICE;
}

UINT _lread(HFILE handle, void* buffer, UINT count) {
    OpenFile* file = FileOf(handle);
    if (!file || file->writing || (!buffer && count > 0)) return static_cast<UINT>(HFILE_ERROR);
    auto* out = static_cast<char*>(buffer);
    // The common case: the bytes are already in the buffer.
    if (count <= file->end - file->begin) {
        std::memcpy(out, file->buffer.get() + file->begin, count);
        file->begin += count;
        return count;
    }
    UINT done = 0;
    while (done < count) {
        if (file->begin == file->end) {
            // A large read goes straight through; small ones share the buffer.
            if (count - done >= BUFFER_SIZE) {
                ssize_t n = read(file->fd, out + done, count - done);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) return done > 0 ? done : static_cast<UINT>(HFILE_ERROR);
                if (n == 0) break;
                done += static_cast<UINT>(n);
                continue;
            }
            ssize_t n = read(file->fd, file->buffer.get(), BUFFER_SIZE);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return done > 0 ? done : static_cast<UINT>(HFILE_ERROR);
            if (n == 0) break;
            file->begin = 0;
            file->end = static_cast<std::size_t>(n);
        }
        std::size_t take = std::min<std::size_t>(file->end - file->begin, count - done);
        std::memcpy(out + done, file->buffer.get() + file->begin, take);
        file->begin += take;
        done += static_cast<UINT>(take);
    }
    return done;
}

UINT _lwrite(HFILE handle, const void* buffer, UINT count) {
    OpenFile* file = FileOf(handle);
    if (!file || !file->writing || (!buffer && count > 0)) return static_cast<UINT>(HFILE_ERROR);
    int& countdown = layer::Script().failWriteIn;
    if (countdown > 0 && --countdown == 0) {
        file->poisoned = true;
        lastError = EIO;
        return static_cast<UINT>(HFILE_ERROR);
    }
    if (file->poisoned) return static_cast<UINT>(HFILE_ERROR);
    const auto* in = static_cast<const char*>(buffer);
    if (file->end + count > BUFFER_SIZE && !FlushBuffer(*file)) return static_cast<UINT>(HFILE_ERROR);
    if (count >= BUFFER_SIZE) {
        if (!WriteAll(*file, in, count)) {
            file->poisoned = true;
            return static_cast<UINT>(HFILE_ERROR);
        }
        return count;
    }
    std::memcpy(file->buffer.get() + file->end, in, count);
    file->end += count;
    return count;
}

HFILE _lclose(HFILE handle) {
    OpenFile* file = FileOf(handle);
    if (!file) return HFILE_ERROR;
    if (!file->writing) {
        close(file->fd);
        Unregister(handle);
        return 0;
    }

    auto& script = layer::Script();
    bool ok = FlushBuffer(*file);
    // The new file must be on the disk before it takes the old one's name; otherwise a
    // crash right after the rename could leave neither the old nor the new contents.
    if (ok && TakeInjected(script.failFlush)) ok = Injected();
    if (ok && !SyncToDisk(*file)) ok = false;
    if (close(file->fd) != 0 && ok) ok = Failed();
    if (TakeInjected(script.failClose) && ok) ok = Injected();
    if (ok && !TakeName(*file)) ok = false;
    if (!ok) unlink(file->temporary.c_str());
    if (ok) RemoveLeftovers(file->target);
    Unregister(handle);
    return ok ? 0 : HFILE_ERROR;
}

DWORD GetLastError() { return static_cast<DWORD>(lastError); }
