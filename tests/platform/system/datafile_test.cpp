// Data files open without blocking, only when they are regular files, and say the system's
// reason when they do not open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/datafile.h"

namespace fs = std::filesystem;

namespace {

class DataFileTest : public ::testing::Test {
protected:
    fs::path folder;

    void SetUp() override {
        ::alarm(60);  // an open that waits on a FIFO ends the test here instead of hanging it
        folder = fs::temp_directory_path() / ("datafile_test_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::all, fs::perm_options::add);  // reachable by any user
    }
    void TearDown() override {
        fs::remove_all(folder);
        ::alarm(0);
    }

    std::string Put(const std::string& name, const std::string& bytes) {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
};

// Every kind of path that is no regular file, made at `path`.
struct HostileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* readReason;
    const char* writeReason;
};

void MakeSocket(const fs::path& path) {
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
    ::close(listener);  // the socket file stays
}

const HostileCase kHostileCases[] = {
    {"missing", [](const fs::path&) {}, "no such file or directory", nullptr},
    {"folder", [](const fs::path& path) { fs::create_directory(path); }, "is a directory", "is a directory"},
    // Without a reader, a FIFO opened for writing fails at once; it is named for what it is.
    {"FIFO", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); }, "not a regular file",
     "not a regular file"},
    {"link to /dev/zero", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }, "not a regular file",
     "not a regular file"},
    {"socket", MakeSocket, "not a regular file", "not a regular file"},
};

TEST_F(DataFileTest, WhatIsNoRegularFileIsRefusedAtOnceWithTheReason) {
    for (const HostileCase& c : kHostileCases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder / "data";
        fs::remove_all(path);
        c.make(path);
        const DataFile read = OpenDataFile(path.string(), false);
        EXPECT_EQ(read.descriptor, -1);
        EXPECT_EQ(read.error, c.readReason);
        if (c.writeReason == nullptr) continue;  // writing creates a missing file
        const DataFile written = OpenDataFile(path.string(), true);
        EXPECT_EQ(written.descriptor, -1);
        EXPECT_EQ(written.error, c.writeReason);
    }
}

TEST_F(DataFileTest, RegularFilesOpenBlockingWithTheirSize) {
    const std::string path = Put("data", "twelve bytes");
    const DataFile read = OpenDataFile(path, false);
    ASSERT_GE(read.descriptor, 0) << read.error;
    EXPECT_EQ(read.size, 12u);
    EXPECT_TRUE(read.error.empty());
    EXPECT_EQ(::fcntl(read.descriptor, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(read.descriptor, F_GETFD) & FD_CLOEXEC, 0);
    ::close(read.descriptor);

    const DataFile written = OpenDataFile(path, true);  // empties the file
    ASSERT_GE(written.descriptor, 0) << written.error;
    EXPECT_EQ(::fcntl(written.descriptor, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(::write(written.descriptor, "new", 3), 3);
    ::close(written.descriptor);
    EXPECT_EQ(fs::file_size(path), 3u);

    const DataFile created = OpenDataFile((folder / "created").string(), true);
    ASSERT_GE(created.descriptor, 0) << created.error;
    ::close(created.descriptor);
    EXPECT_TRUE(fs::is_regular_file(folder / "created"));
}

// Runs `open` as the unprivileged user nobody when this test runs as root, where permissions
// do not apply; gives its reason for the failed open, or "skip: ..." when that cannot be done.
std::string ReasonForAnotherUser(const std::function<std::string()>& open) {
    if (::geteuid() != 0) return open();
    int channel[2];
    if (::pipe(channel) != 0) return "skip: no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string reason = "skip: cannot become the user nobody";
        if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0) reason = open();
        const ssize_t written = ::write(channel[1], reason.data(), reason.size());
        ::_exit(written == ssize_t(reason.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string reason;
    char buffer[256];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) reason.append(buffer, size_t(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return reason;
}

TEST_F(DataFileTest, AFileWithoutPermissionSaysPermissionDenied) {
    const std::string path = Put("locked", "secret");
    fs::permissions(path, fs::perms::none);
    for (bool writing : {false, true}) {
        SCOPED_TRACE(writing ? "writing" : "reading");
        const std::string reason = ReasonForAnotherUser([&] {
            const DataFile file = OpenDataFile(path, writing);
            if (file.descriptor >= 0) ::close(file.descriptor);
            return file.error;
        });
        if (reason.rfind("skip: ", 0) == 0) GTEST_SKIP() << reason;
        EXPECT_EQ(reason, "permission denied");
    }
    EXPECT_EQ(fs::file_size(path), 6u);
}

}  // namespace
