// block_writer_test.cpp - the output handed to the writing thread in blocks reaches the file whole and in
// order, whatever the sizes of the pieces; a failed write stops it and keeps the system's reason. A new file
// whose pages are made ready ahead (on ext4, as /tmp is here; elsewhere the same bytes without it) ends at
// the bytes written, and a size limit still stops the writes where it lies.
#include "block_writer.h"
#include "output_buffer.h"
#include "temp_directory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

namespace somatrix {
namespace {

class BlockWriterTest : public TempDirectoryTest {};

TEST_F(BlockWriterTest, PiecesOfEverySizeArriveWholeAndInOrder) {
    std::mt19937 random(7);
    std::string expected;
    const int fd = open(Path("out.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    {
        BlockWriter writer(fd);
        OutputBuffer output;
        output.Write("held before the writer is attached;");
        expected = "held before the writer is attached;";
        output.Attach(writer);
        // Pieces from one byte to more than two blocks, through Write, Put and Reserve.
        for (int piece = 0; expected.size() < 5 * BlockWriter::kBlockBytes; ++piece) {
            const std::size_t size = piece % 50 == 0 ? 2 * BlockWriter::kBlockBytes + random() % 1000 : random() % 3000;
            std::string bytes(size, '\0');
            for (char& byte : bytes) byte = static_cast<char>('a' + random() % 26);
            if (piece % 3 == 0) {
                output.Write(bytes);
            } else if (piece % 3 == 1) {
                for (char byte : bytes) output.Put(byte);
            } else {
                bytes.copy(output.Reserve(bytes.size()), bytes.size());
                output.Commit(bytes.size());
            }
            expected += bytes;
        }
        EXPECT_TRUE(output.Flush());
        EXPECT_FALSE(output.Failed());
    }
    close(fd);
    EXPECT_EQ(ReadFile(Path("out.bin")), expected);
}

TEST_F(BlockWriterTest, AFullDeviceStopsTheWritingWithItsReason) {
    const int fd = open("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0);
    BlockWriter writer(fd);
    OutputBuffer output;
    output.Attach(writer);
    const std::string piece(100000, 'x');
    for (int i = 0; i < 200 && !output.Failed(); ++i) output.Write(piece);
    EXPECT_FALSE(output.Flush());
    EXPECT_TRUE(output.Failed());
    EXPECT_EQ(output.Error(), ENOSPC);
    close(fd);
}

// Bytes that differ from their neighbours and from zero, so that a block lost, repeated, moved or left as the
// hole it was written over shows.
std::string Numbered(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(1 + (i * 2654435761u >> 11) % 255);
    return bytes;
}

// Writes bytes to a new file at path through a BlockWriter that prepares its pages, in pieces of odd sizes;
// the writer's Flush.
bool WriteNewFile(const std::string& path, const std::string& bytes, int* error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool flushed = false;
    {
        BlockWriter writer(fd, true);
        OutputBuffer output;
        output.Attach(writer);
        for (std::size_t at = 0; at < bytes.size() && !output.Failed(); at += 77777) {
            output.Write(bytes.data() + at, std::min<std::size_t>(77777, bytes.size() - at));
        }
        flushed = output.Flush();
        *error = output.Error();
    }
    close(fd);
    return flushed;
}

TEST_F(BlockWriterTest, ANewFileWhosePagesAreMadeAheadEndsAtTheBytesWritten) {
    // Past the start of the preparing, and past a second extension of the file ahead of the writes.
    for (const std::size_t size : {std::size_t{PagePreparer::kStartBytes + 12345},
                                   std::size_t{PagePreparer::kStartBytes + PagePreparer::kAheadBytes + 1}}) {
        const std::string expected = Numbered(size);
        int error = 0;
        EXPECT_TRUE(WriteNewFile(Path("new.bin"), expected, &error));
        EXPECT_EQ(error, 0);
        struct stat info {};
        ASSERT_EQ(stat(Path("new.bin").c_str(), &info), 0);
        EXPECT_EQ(static_cast<std::size_t>(info.st_size), size);
        EXPECT_TRUE(ReadFile(Path("new.bin")) == expected) << "a file of " << size << " bytes differs";
    }
}

TEST_F(BlockWriterTest, ASizeLimitBelowThePreparedPagesStillStopsTheWritesThere) {
    // The file would be extended to kStartBytes + kAheadBytes, beyond the limit: that is refused, and the
    // writes go on to the limit and fail there with its reason.
    const std::size_t limit = PagePreparer::kStartBytes + PagePreparer::kAheadBytes / 4;
    const std::string bytes = Numbered(2 * limit);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
        int error = 0;
        const bool flushed = WriteNewFile(Path("limited.bin"), bytes, &error);
        _exit(!flushed && error == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the writes did not fail with EFBIG";
    EXPECT_TRUE(ReadFile(Path("limited.bin")) == bytes.substr(0, limit));
}

}  // namespace
}  // namespace somatrix
