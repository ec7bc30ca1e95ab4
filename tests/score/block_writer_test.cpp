// block_writer_test.cpp - the output handed to the writing thread in blocks reaches the file whole and in
// order, whatever the sizes of the pieces; a failed write stops it and keeps the system's reason.
#include "block_writer.h"
#include "output_buffer.h"
#include "temp_directory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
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

}  // namespace
}  // namespace somatrix
