// A print spooler that is there and never answers: a local socket that takes connections
// into its backlog and reads nothing from them. libcups talks to it for the life of the
// object, so a desktop printer's hand-over meets a spooler that keeps it waiting.
#pragma once

#include <cups/cups.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

class SilentSpooler {
public:
    SilentSpooler() : path_(folder_ / "spooler.sock") {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 8) != 0) {
            close(fd_);
            fd_ = -1;
        }
        cupsSetServer(path_.c_str());
    }
    ~SilentSpooler() {
        cupsSetServer(nullptr);
        for (int connection : taken_) close(connection);
        if (fd_ >= 0) close(fd_);
    }
    SilentSpooler(const SilentSpooler&) = delete;
    SilentSpooler& operator=(const SilentSpooler&) = delete;

    bool Listening() const { return fd_ >= 0; }
    // Whether anybody has connected (the connection waits in the backlog).
    bool Called() const {
        pollfd waiting{fd_, POLLIN, 0};
        return poll(&waiting, 1, 0) == 1;
    }
    // How many connections were made so far. They are taken off the backlog to be counted,
    // and kept open unanswered.
    int Calls() {
        pollfd waiting{fd_, POLLIN, 0};
        while (poll(&waiting, 1, 0) == 1) {
            const int connection = accept(fd_, nullptr, nullptr);
            if (connection < 0) break;
            taken_.push_back(connection);
        }
        return static_cast<int>(taken_.size());
    }

private:
    ScratchFolder folder_;
    std::string path_;
    int fd_ = -1;
    std::vector<int> taken_;
};

// No spooler at all: libcups is pointed at a socket that does not exist.
class NoSpooler {
public:
    NoSpooler() { cupsSetServer((folder_ / "nobody.sock").c_str()); }
    ~NoSpooler() { cupsSetServer(nullptr); }

private:
    ScratchFolder folder_;
};
