#include "rt/file_handle.h"
#include "rt/file_io.h"
#include "tests/temporary_directory.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class FileIo : public testing::Test {
protected:
    FileIo() {
        std::string pattern = (fs::temp_directory_path() / "file_io_XXXXXX").string();
        m_folder = ::mkdtemp(pattern.data());
    }
    ~FileIo() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    std::string path(std::string_view name) const { return (m_folder / name).string(); }

    static void put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path m_folder;
};

// The number of descriptors this process holds open.
std::size_t openDescriptors() {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}));
}

TEST(FileHandle, ClosesItsDescriptorWhenDestroyedAndOnlyOnce) {
    int descriptor = -1;
    {
        const rt::FileHandle file(::open("/dev/null", O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(file);
        descriptor = file.get();
        EXPECT_NE(::fcntl(descriptor, F_GETFD), -1);
    }
    EXPECT_EQ(::fcntl(descriptor, F_GETFD), -1);
    EXPECT_EQ(errno, EBADF);

    // A moved-from handle owns nothing; the new owner closes, and an explicit close is final.
    rt::FileHandle first(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    descriptor = first.get();
    rt::FileHandle second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), descriptor);
    EXPECT_EQ(second.close(), 0);
    EXPECT_FALSE(second);
    EXPECT_EQ(::fcntl(descriptor, F_GETFD), -1);
    EXPECT_EQ(second.close(), 0);

    // A failed open gives an empty handle.
    EXPECT_FALSE(rt::FileHandle(::open("/nonexistent/x", O_RDONLY | O_CLOEXEC)));
}

TEST_F(FileIo, ReadGivesTheBytesWithoutOneFinalEndOfFileByte) {
    struct Case {
        std::string stored;
        std::string read;
    };
    const Case cases[] = {
        {"", ""},
        {"\x1A", ""},               // only the end-of-file byte
        {"<p>\x1A\x1A", "<p>\x1A"}, // only one is dropped
        {"a\x1A"
         "b",
         "a\x1A"
         "b"}, // one inside the text stays
        {"\x1A"
         "b",
         "\x1A"
         "b"},                                                              //
        {"a\0b\0"s, "a\0b\0"s},                                             // NUL bytes
        {"l1\nl2\r\nl3\r", "l1\nl2\r\nl3\r"},                               // line ends as they are
        {"\xEF\xBB\xBF\xE2\x82\xAC \x80", "\xEF\xBB\xBF\xE2\x82\xAC \x80"}, // BOM, UTF-8, 0x80
        {std::string(100'000, 'x') + "\x1A", std::string(100'000, 'x')},
    };
    for (const Case& c : cases) {
        put(path("t.htm"), c.stored);
        const rt::Result<std::string> result = rt::readFile(path("t.htm"));
        ASSERT_TRUE(result) << testing::PrintToString(c.stored.substr(0, 20));
        EXPECT_EQ(*result, c.read) << testing::PrintToString(c.stored.substr(0, 20));
        EXPECT_EQ(rt::MEMOREAD(path("t.htm")), c.read);
    }
}

TEST_F(FileIo, ReadGoesOnToTheEndOfFileWhateverSizeTheSystemReports) {
    // A /proc file reports size 0 and still has contents.
    EXPECT_NE(rt::MEMOREAD("/proc/self/status").find("Name:"), std::string::npos);
}

TEST(NativePath, RelativePathsTakeBackslashesAsSeparatorsAndPathsFromTheRootStayAsTheyAre) {
    struct Case {
        const char* path;
        const char* native;
    };
    const Case cases[] = {
        // Relative: every backslash is a folder separator.
        {".\\invoice\\x.htm", "./invoice/x.htm"},
        {".\\invoice\\footer .htm", "./invoice/footer .htm"},
        {"invoice\\x.htm", "invoice/x.htm"},
        {"\\invoice\\x.htm", "/invoice/x.htm"},
        {"c:\\x.htm", "c:/x.htm"},
        // From the root: byte for byte, a backslash is part of a name.
        {"/already/native", "/already/native"},
        {"/home/anna/a\\b/bin/index.html", "/home/anna/a\\b/bin/index.html"},
        {"/home/anna/x\\", "/home/anna/x\\"},
        {"/\\", "/\\"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::nativePath(c.path), c.native) << c.path;
}

TEST_F(FileIo, RelativePathsWithBackslashesReachTheFolders) {
    const TemporaryCurrentDirectory here;
    fs::create_directory("invoice");
    put("invoice/invoice1.htm", "<html>");
    EXPECT_EQ(rt::MEMOREAD(".\\invoice\\invoice1.htm"), "<html>");
    EXPECT_TRUE(rt::MEMOWRIT("invoice\\round.htm", "<p>"));
    EXPECT_EQ(contents("invoice/round.htm"), "<p>\x1A");
}

TEST_F(FileIo, ABackslashInAPathFromTheRootIsPartOfAName) {
    // A folder named "a\b", as a build folder beside the executable may be named.
    fs::create_directory(path("a\\b"));
    const std::string index = path("a\\b") + "/index.html";
    EXPECT_TRUE(rt::MEMOWRIT(index, "<p>"));
    EXPECT_EQ(contents(index), "<p>\x1A");
    EXPECT_EQ(rt::MEMOREAD(index), "<p>");
    EXPECT_FALSE(fs::exists(path("a"))) << "no folder a with a file b/index.html";

    // A file whose own name holds a backslash.
    EXPECT_TRUE(rt::MEMOWRIT(path("x\\y.htm"), "z"));
    EXPECT_EQ(contents(path("x\\y.htm")), "z\x1A");
    EXPECT_EQ(rt::MEMOREAD(path("x\\y.htm")), "z");
}

// A failed call and the error it must report.
struct Failure {
    std::string path;
    int genCode;
    int subCode;
    std::string description; // without ": <reason>", which comes from the sub-code
};

template <class T>
void expectError(const rt::Result<T>& result, const Failure& expected, std::string_view operation) {
    ASSERT_FALSE(result) << expected.path;
    const rt::Error& error = result.error();
    EXPECT_EQ(error.genCode, expected.genCode) << expected.path;
    EXPECT_EQ(error.subCode, expected.subCode) << expected.path;
    EXPECT_EQ(error.description, expected.description + ": " + std::strerror(expected.subCode));
    EXPECT_EQ(error.operation, operation);
    EXPECT_EQ(error.args, std::vector<std::string>{expected.path});
    EXPECT_TRUE(error.canRetry);
    EXPECT_TRUE(error.canDefault);
}

TEST_F(FileIo, ReadFailuresAreErrorsAndMemoreadMakesThemEmpty) {
    put(path("file"), "x");
    fs::create_directory(path("folder"));
    const int open = rt::GenCode::Open;
    const Failure failures[] = {
        {path("missing.htm"), open, ENOENT, "cannot open file " + path("missing.htm")},
        {path("nofolder/x.htm"), open, ENOENT, "cannot open file " + path("nofolder/x.htm")},
        {path("file/x.htm"), open, ENOTDIR, "cannot open file " + path("file/x.htm")},
        {path("folder"), open, EISDIR, "cannot read file " + path("folder")},
        {"", open, ENOENT, "cannot open file "},
    };
    for (const Failure& failure : failures) {
        expectError(rt::readFile(failure.path), failure, "MEMOREAD");
        EXPECT_EQ(rt::MEMOREAD(failure.path), "");
    }
    EXPECT_FALSE(fs::exists(path("missing.htm"))); // reading never creates
}

// Runs the work in a child process and tells whether it came back within the limit. Work that
// waits or never ends is stopped there, so that a test fails instead of hanging, and the child's
// memory is bounded, so that an endless read fails instead of filling the machine's.
bool returnsWithin(const std::function<void()>& work, std::chrono::milliseconds limit) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    rt::FileHandle readEnd(ends[0]);
    rt::FileHandle writeEnd(ends[1]);
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        (void)readEnd.close();
        std::size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t bytes = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (256u << 20);
        const rlimit bound{bytes, bytes};
        ::setrlimit(RLIMIT_AS, &bound);
        try {
            work();
        } catch (...) {
            ::_exit(1); // out of memory: never back into the test runner
        }
        ::_exit(0);
    }
    (void)writeEnd.close();
    // The child's end of the pipe closes when the child exits.
    pollfd watch{readEnd.get(), POLLIN, 0};
    int ready = 0;
    do
        ready = ::poll(&watch, 1, static_cast<int>(limit.count()));
    while (ready < 0 && errno == EINTR);
    if (ready == 0)
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return ready == 1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Paths in a folder to what is not a regular file: a FIFO that nobody reads or writes (also
// behind a symbolic link), a socket, a pipe that holds text and has no writer left, and a device
// without end behind a symbolic link. Also a regular file "file" and a link to it, "file-link".
class NotRegularFiles {
public:
    explicit NotRegularFiles(const fs::path& folder)
        : fifo((folder / "fifo").string()),
          m_socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        std::ofstream(folder / "file", std::ios::binary) << "x\x1A";
        fs::create_symlink(folder / "file", folder / "file-link");
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        fs::create_symlink(fifo, folder / "fifo-link");
        fs::create_symlink("/dev/zero", folder / "zero");

        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string socket = (folder / "socket").string();
        EXPECT_LT(socket.size(), sizeof address.sun_path);
        socket.copy(address.sun_path, socket.size());
        EXPECT_EQ(
            ::bind(m_socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        m_pipe = rt::FileHandle(ends[0]);
        const rt::FileHandle writeEnd(ends[1]);
        EXPECT_EQ(::write(writeEnd.get(), "pipe", 4), 4);

        paths = {fifo,        (folder / "fifo-link").string(),
                 socket,      "/dev/fd/" + std::to_string(m_pipe.get()),
                 "/dev/null", (folder / "zero").string()};
    }

    std::string fifo;
    std::vector<std::string> paths;

private:
    rt::FileHandle m_socket;
    rt::FileHandle m_pipe;
};

TEST_F(FileIo, OnlyARegularFileIsReadAndAnythingElseFailsAtOnce) {
    const NotRegularFiles others(m_folder);
    for (const std::string& other : others.paths) {
        if (!returnsWithin([&] { (void)rt::readFile(other); }, std::chrono::seconds(5))) {
            ADD_FAILURE() << other << ": the read did not come back";
            continue;
        }
        expectError(rt::readFile(other),
                    {other, rt::GenCode::Open, EINVAL, "cannot read file " + other}, "MEMOREAD");
        EXPECT_EQ(rt::MEMOREAD(other), "");
    }

    // A symbolic link to a regular file reads the file.
    EXPECT_EQ(rt::MEMOREAD(path("file-link")), "x");
}

TEST_F(FileIo, OnlyARegularFileIsWrittenAndAnythingElseFailsAtOnce) {
    const NotRegularFiles others(m_folder);
    std::vector<std::string> paths = others.paths;
    paths.push_back("/dev/full");
    for (const std::string& other : paths) {
        if (!returnsWithin([&] { (void)rt::writeFile(other, "text"); }, std::chrono::seconds(5))) {
            ADD_FAILURE() << other << ": the write did not come back";
            continue;
        }
        expectError(rt::writeFile(other, "text"),
                    {other, rt::GenCode::Create, EINVAL, "cannot create file " + other},
                    "MEMOWRIT");
        EXPECT_FALSE(rt::MEMOWRIT(other, "text"));
    }
    EXPECT_TRUE(fs::is_fifo(others.fifo)) << "left as it was";

    // A FIFO that someone reads is refused all the same, and nothing reaches its reader.
    const rt::FileHandle reader(::open(others.fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    ASSERT_TRUE(reader);
    EXPECT_FALSE(rt::MEMOWRIT(others.fifo, "text"));
    char byte = 0;
    EXPECT_EQ(::read(reader.get(), &byte, 1), 0) << "no byte, and no writer left";

    // A symbolic link to a regular file writes the file.
    EXPECT_TRUE(rt::MEMOWRIT(path("file-link"), "y"));
    EXPECT_EQ(contents(path("file")), "y\x1A");
}

TEST_F(FileIo, WriteCreatesOrReplacesTheFileWithTheTextAndOneEndOfFileByte) {
    const std::string text = "<p>\x80\0\x1A\r\n</p>"s;
    EXPECT_TRUE(rt::writeFile(path("index.html"), text));
    EXPECT_EQ(contents(path("index.html")), text + "\x1A");

    // A longer file is replaced whole; an empty text leaves only the end-of-file byte.
    put(path("index.html"), std::string(10'000, 'o'));
    EXPECT_TRUE(rt::MEMOWRIT(path("index.html"), "new"));
    EXPECT_EQ(contents(path("index.html")), "new\x1A");
    EXPECT_TRUE(rt::MEMOWRIT(path("index.html"), ""));
    EXPECT_EQ(contents(path("index.html")), "\x1A");

    // What is written reads back as it was.
    EXPECT_TRUE(rt::MEMOWRIT(path("round.htm"), text));
    EXPECT_EQ(rt::MEMOREAD(path("round.htm")), text);
}

TEST_F(FileIo, WriteFailuresAreErrorsAndMemowritAnswersFalse) {
    put(path("file"), "x");
    fs::create_directory(path("folder"));
    const int create = rt::GenCode::Create;
    const Failure failures[] = {
        {path("folder"), create, EISDIR, "cannot create file " + path("folder")},
        {path("file/x.htm"), create, ENOTDIR, "cannot create file " + path("file/x.htm")},
        {path("nofolder/x.htm"), create, ENOENT, "cannot create file " + path("nofolder/x.htm")},
    };
    for (const Failure& failure : failures) {
        expectError(rt::writeFile(failure.path, "text"), failure, "MEMOWRIT");
        EXPECT_FALSE(rt::MEMOWRIT(failure.path, "text"));
    }
}

TEST_F(FileIo, WriteLeavesAFileThatAnotherProgramHoldsLockedUntouched) {
    put(path("index.html"), "theirs");
    const rt::FileHandle other(::open(path("index.html").c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(::flock(other.get(), LOCK_EX), 0);

    const rt::Result<void> written = rt::writeFile(path("index.html"), "ours");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().genCode, rt::GenCode::Create);
    EXPECT_EQ(written.error().subCode, EWOULDBLOCK);
    EXPECT_EQ(contents(path("index.html")), "theirs");

    ASSERT_EQ(::flock(other.get(), LOCK_UN), 0);
    EXPECT_TRUE(rt::MEMOWRIT(path("index.html"), "ours"));
    EXPECT_EQ(contents(path("index.html")), "ours\x1A");
}

TEST_F(FileIo, AHeldFileKeepsOtherWritersOutUntilItsHandleCloses) {
    const std::string index = path("index.html");
    put(index, "yesterday's page");
    rt::Result<rt::FileHandle> held = rt::writeAndHoldFile(index, "ours");
    ASSERT_TRUE(held);
    // Written whole while it is held, and readers are not kept out.
    EXPECT_EQ(contents(index), "ours\x1A");
    EXPECT_EQ(rt::MEMOREAD(index), "ours");

    const rt::Result<void> theirs = rt::writeFile(index, "theirs");
    ASSERT_FALSE(theirs);
    EXPECT_EQ(theirs.error().genCode, rt::GenCode::Create);
    EXPECT_EQ(theirs.error().subCode, EWOULDBLOCK);
    EXPECT_EQ(contents(index), "ours\x1A");

    EXPECT_EQ(held->close(), 0);
    EXPECT_TRUE(rt::MEMOWRIT(index, "theirs"));
    EXPECT_EQ(contents(index), "theirs\x1A");
}

// Limits the size of the files this process writes, for as long as it stands: a write past the
// limit fails with EFBIG (the signal that would end the process is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : m_handler(::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        const rlimit limit{bytes, m_previous.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        ::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    sighandler_t m_handler;
    rlimit m_previous{};
};

TEST_F(FileIo, AWriteThatFailsPartWayLeavesTheFileEmpty) {
    const std::string index = path("index.html");
    put(index, "yesterday's page");
    rt::Result<void> written{rt::Error{}};
    {
        const FileSizeLimit limit(8192); // 8 KB of the page are written, then the write fails
        written = rt::writeFile(index, std::string(100'000, 'x'));
    }
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().genCode, rt::GenCode::Write);
    EXPECT_EQ(written.error().subCode, EFBIG);
    ASSERT_TRUE(fs::is_regular_file(index));
    EXPECT_EQ(fs::file_size(index), 0u) << "nothing of the text, nor of yesterday's page";
}

// Gives this process a mount namespace of its own, so that nothing it mounts shows outside it.
// False where the system allows no mounting.
bool enterOwnMountNamespace() {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A tiny tmpfs mounted on a folder for the length of a test.
class TinyFileSystem {
public:
    TinyFileSystem(std::string folder, unsigned long flags) : m_folder(std::move(folder)) {
        m_mounted = ::mount("tmpfs", m_folder.c_str(), "tmpfs", flags, "size=16k") == 0;
    }
    ~TinyFileSystem() {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    TinyFileSystem(const TinyFileSystem&) = delete;
    TinyFileSystem& operator=(const TinyFileSystem&) = delete;
    bool mounted() const { return m_mounted; }

private:
    std::string m_folder;
    bool m_mounted = false;
};

TEST_F(FileIo, WriteReportsAFullDiskAndAReadOnlyFileSystem) {
    if (!enterOwnMountNamespace())
        GTEST_SKIP() << "mounting a file system is not allowed here";
    fs::create_directory(path("full"));
    fs::create_directory(path("readonly"));
    const TinyFileSystem full(path("full"), 0);
    const TinyFileSystem readOnly(path("readonly"), MS_RDONLY);
    ASSERT_TRUE(full.mounted() && readOnly.mounted());

    // The page fills the disk part way: none of it stays behind.
    put(path("full/index.html"), "yesterday's page");
    const rt::Result<void> onFull =
        rt::writeFile(path("full/index.html"), std::string(1 << 20, 'x'));
    ASSERT_FALSE(onFull);
    EXPECT_EQ(onFull.error().genCode, rt::GenCode::Write);
    EXPECT_EQ(onFull.error().subCode, ENOSPC);
    ASSERT_TRUE(fs::is_regular_file(path("full/index.html")));
    EXPECT_EQ(fs::file_size(path("full/index.html")), 0u);

    const rt::Result<void> onReadOnly = rt::writeFile(path("readonly/index.html"), "x");
    ASSERT_FALSE(onReadOnly);
    EXPECT_EQ(onReadOnly.error().genCode, rt::GenCode::Create);
    EXPECT_EQ(onReadOnly.error().subCode, EROFS);
}

TEST_F(FileIo, NoDescriptorStaysOpenOnAnyPath) {
    put(path("file"), "x");
    put(path("locked"), "x");
    fs::create_directory(path("folder"));
    const rt::FileHandle other(::open(path("locked").c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(::flock(other.get(), LOCK_EX), 0);
    const std::size_t before = openDescriptors();
    for (int round = 0; round < 3; ++round) {
        (void)rt::MEMOREAD(path("file"));
        (void)rt::MEMOREAD(path("folder")); // refused
        (void)rt::MEMOREAD(path("missing"));
        (void)rt::MEMOWRIT(path("out"), "x");
        (void)rt::MEMOWRIT(path("locked"), "x"); // opened, then the lock is refused
        {
            const FileSizeLimit limit(1); // opened and locked, then the write fails
            (void)rt::MEMOWRIT(path("big"), "xx");
        }
        (void)rt::MEMOWRIT(path("folder"), "x");
        (void)rt::writeAndHoldFile(path("held"), "x"); // the handle closes with the result
    }
    EXPECT_EQ(openDescriptors(), before);
}

} // namespace
