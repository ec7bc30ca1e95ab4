// output_safety_test.cpp - a run that cannot finish (a full disk, a size limit, a read-only folder, a
// signal) leaves the previous output byte for byte as it was and no unfinished file beside it; through the
// built command, which is what a signal stops.
#include "temp_directory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace somatrix {
namespace {

const std::string kHeader = "sex,age_months,height,weight\n";
const std::string kPrevious = "sex,age_months,height,weight,BmiZ\n1,60,110,19,0.23\n";

// count rows, each of about 290 bytes when scored.
std::string Rows(std::size_t count) {
    std::string rows;
    for (std::size_t r = 0; r < count; ++r) rows += r % 2 == 0 ? "1,60,110,19\n" : "2,30,90,13\n";
    return rows;
}

struct Outcome {
    int status = -1;  // exit status, or -1 where a signal ended the run
    int signal = 0;
    std::string errors;
};

// Runs `somatrix score ARGS` with standard output to stdoutPath; setup runs in the child before it
// starts; feed, when given, is standard input through a pipe, given the process id and the pipe.
Outcome RunCommand(const std::vector<std::string>& args, const std::string& errorsPath,
                   const std::string& stdoutPath = "/dev/null", void (*setup)() = nullptr,
                   const std::function<void(pid_t, int)>& feed = nullptr) {
    int input[2] = {-1, -1};
    if (feed && pipe(input) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        if (feed) {
            dup2(input[0], STDIN_FILENO);
            close(input[0]);
            close(input[1]);
        }
        const int out = open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (setup != nullptr) setup();
        std::vector<char*> argv{const_cast<char*>(SOMATRIX_COMMAND), const_cast<char*>("score")};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(SOMATRIX_COMMAND, argv.data());
        _exit(127);
    }
    if (feed) {
        close(input[0]);
        feed(child, input[1]);
        close(input[1]);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Outcome outcome;
    if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    std::ifstream file(errorsPath);
    outcome.errors.assign(std::istreambuf_iterator<char>(file), {});
    return outcome;
}

class OutputSafety : public TempDirectoryTest {
protected:
    // The names in directory other than those given.
    static std::vector<std::string> OtherFiles(const std::string& directory, std::vector<std::string> known) {
        std::vector<std::string> others;
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            const std::string name = entry.path().filename();
            if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
        }
        return others;
    }

    // Mounts a tmpfs of the given size at the directory; false where the system does not allow it.
    bool MountSmallDisk(const std::string& directory, const char* size) {
        std::filesystem::create_directory(directory);
        if (mount("tmpfs", directory.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) != 0) return false;
        mounted_.push_back(directory);
        return true;
    }
    void TearDown() override {
        for (const std::string& directory : mounted_) umount2(directory.c_str(), MNT_DETACH);
        TempDirectoryTest::TearDown();
    }

private:
    std::vector<std::string> mounted_;
};

TEST_F(OutputSafety, AFullStandardOutputSaysWhyAndThatTheCountsArePartial) {
    // A first row at 25 years, past the growth charts, for a count in the summary.
    WriteFile(Path("in.csv"), kHeader + "1,300,170,70\n" + Rows(4000));
    const Outcome run = RunCommand({Path("in.csv")}, Path("errors.txt"), "/dev/full");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("cannot write standard output: No space left on device"), std::string::npos)
        << run.errors;
    // And the counts follow.
    const std::size_t partial = run.errors.find("the counts below are of that part only");
    ASSERT_NE(partial, std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("outside the ages", partial), std::string::npos) << run.errors;
}

TEST_F(OutputSafety, AFullDiskLeavesThePreviousOutput) {
    const std::string disk = Path("disk");
    if (!MountSmallDisk(disk, "256k")) GTEST_SKIP() << "no tmpfs can be mounted here";
    // Two parts' worth, so that --threads 4 scores it in parallel.
    WriteFile(Path("in.csv"), kHeader + Rows(40000));
    for (const bool previous : {true, false}) {
        SCOPED_TRACE(previous ? "over a previous output" : "no previous output");
        const std::string out = disk + "/out.csv";
        std::filesystem::remove(out);
        if (previous) WriteFile(out, kPrevious);
        for (const char* threads : {"1", "4"}) {
            const Outcome run = RunCommand({Path("in.csv"), "-o", out, "--threads", threads}, Path("errors.txt"));
            EXPECT_EQ(run.status, 2);
            EXPECT_NE(run.errors.find("No space left on device"), std::string::npos) << run.errors;
            EXPECT_NE(run.errors.find(previous ? "is left as it was" : "no file was made"), std::string::npos)
                << run.errors;
            EXPECT_NE(run.errors.find("the counts below are of that part only"), std::string::npos);
            EXPECT_EQ(std::filesystem::exists(out), previous);
            if (previous) {
                EXPECT_EQ(ReadFile(out), kPrevious);
            }
            EXPECT_EQ(OtherFiles(disk, {"out.csv"}), std::vector<std::string>{});
        }
    }
}

void LimitFileSize() {
    const rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(OutputSafety, AFileSizeLimitIsAWriteErrorNotASignal) {
    WriteFile(Path("in.csv"), kHeader + Rows(4000));
    WriteFile(Path("out.csv"), kPrevious);
    const Outcome run = RunCommand({Path("in.csv"), "-o", Path("out.csv")}, Path("errors.txt"), "/dev/null",
                                   LimitFileSize);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("File too large"), std::string::npos) << run.errors;
    EXPECT_EQ(ReadFile(Path("out.csv")), kPrevious);
    EXPECT_EQ(OtherFiles(Path(""), {"in.csv", "out.csv", "errors.txt"}), std::vector<std::string>{});
}

TEST_F(OutputSafety, AFolderThatTakesNoNewFileLeavesThePreviousOutput) {
    const std::string disk = Path("disk");
    if (!MountSmallDisk(disk, "64k")) GTEST_SKIP() << "no tmpfs can be mounted here";
    WriteFile(disk + "/out.csv", kPrevious);
    ASSERT_EQ(mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    WriteFile(Path("in.csv"), kHeader + Rows(100));
    const Outcome run = RunCommand({Path("in.csv"), "-o", disk + "/out.csv"}, Path("errors.txt"));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("cannot make a new file beside"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("Read-only file system"), std::string::npos) << run.errors;
    EXPECT_EQ(ReadFile(disk + "/out.csv"), kPrevious);
}

// Feeds the header and some rows, waits for the new file to appear beside the output, then signals.
TEST_F(OutputSafety, ASignalRemovesTheUnfinishedFileAndLeavesThePreviousOutput) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        WriteFile(Path("out.csv"), kPrevious);
        bool sawNewFile = false;
        const auto feed = [&](pid_t child, int pipe) {
            // More than the first read takes, so that rows are scored while the rest is awaited.
            const std::string rows = kHeader + Rows(20000);
            if (write(pipe, rows.data(), rows.size()) != static_cast<ssize_t>(rows.size())) return;
            for (int wait = 0; wait < 500 && !sawNewFile; ++wait) {
                sawNewFile = !OtherFiles(Path(""), {"out.csv", "errors.txt"}).empty();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            kill(child, signal);
        };
        const Outcome run = RunCommand({"-", "-o", Path("out.csv")}, Path("errors.txt"), "/dev/null", nullptr, feed);
        EXPECT_TRUE(sawNewFile);
        EXPECT_EQ(run.signal, signal);
        EXPECT_NE(run.errors.find("stopped by a signal"), std::string::npos) << run.errors;
        EXPECT_EQ(ReadFile(Path("out.csv")), kPrevious);
        EXPECT_EQ(OtherFiles(Path(""), {"out.csv", "errors.txt"}), std::vector<std::string>{});
    }
}

// Standard output to a pipe, and a pipe named with -o, get the bytes of a file at every thread count.
TEST_F(OutputSafety, APipeGetsTheBytesOfAFile) {
    // Several parts of input, and more output than a block of the writer.
    WriteFile(Path("in.csv"), kHeader + Rows(60000));
    ASSERT_EQ(RunCommand({Path("in.csv"), "-o", Path("out.csv"), "--threads", "1"}, Path("errors.txt")).status, 0);
    const std::string expected = ReadFile(Path("out.csv"));
    ASSERT_GT(expected.size(), std::size_t{8} << 20);
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    for (const bool named : {false, true}) {
        for (const char* threads : {"1", "3"}) {
            SCOPED_TRACE(testing::Message() << (named ? "-o pipe" : "standard output") << ", threads " << threads);
            std::string received;
            std::thread reader([&] {
                std::ifstream pipe(Path("pipe"), std::ios::binary);
                received.assign(std::istreambuf_iterator<char>(pipe), {});
            });
            const Outcome run =
                named ? RunCommand({Path("in.csv"), "-o", Path("pipe"), "--threads", threads}, Path("errors.txt"))
                      : RunCommand({Path("in.csv"), "--threads", threads}, Path("errors.txt"), Path("pipe"));
            reader.join();
            EXPECT_EQ(run.status, 0) << run.errors;
            EXPECT_TRUE(received == expected) << received.size() << " bytes where a file has " << expected.size();
        }
    }
}

TEST_F(OutputSafety, ASuccessfulRunReplacesTheFileWithItsPermissions) {
    WriteFile(Path("in.csv"), kHeader + Rows(100));
    WriteFile(Path("out.csv"), kPrevious);
    chmod(Path("out.csv").c_str(), 0640);
    std::filesystem::create_symlink(Path("out.csv"), Path("link.csv"));
    const Outcome run = RunCommand({Path("in.csv"), "-o", Path("link.csv")}, Path("errors.txt"));
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.csv")));
    const std::string scored = ReadFile(Path("out.csv"));
    EXPECT_EQ(scored.rfind("sex,age_months,height,weight,BmiCompute,", 0), 0u);
    struct stat written {};
    ASSERT_EQ(stat(Path("out.csv").c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0640u);
    EXPECT_EQ(OtherFiles(Path(""), {"in.csv", "out.csv", "link.csv", "errors.txt"}), std::vector<std::string>{});
    // A device is written as it is, never replaced.
    EXPECT_EQ(RunCommand({Path("in.csv"), "-o", "/dev/null"}, Path("errors.txt")).status, 0);
    struct stat null {};
    ASSERT_EQ(stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));
}

}  // namespace
}  // namespace somatrix
