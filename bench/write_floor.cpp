// write_floor.cpp - the I/O floor of an output: the same bytes, already in memory, written to a new file in
// pieces of one size, with nothing else done. `somatrix_write_floor SOURCE DEST BYTES...` prints, for each
// piece size, the seconds from the opening to the close, each run started after a sync. A size ending in
// "p" (4194304p) has the file's pages made ready ahead of the writes by the PagePreparer somatrix score uses
// for a new file.
#include "page_preparer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Writes size bytes from data to a new file at path in pieces of piece bytes, with prepared its pages made
// ready ahead; seconds, or -1 on a failure.
double TimeWrites(const char* data, std::size_t size, const char* path, std::size_t piece, bool prepared) {
    unlink(path);
    // Every run starts with nothing of an earlier one left to write back or free.
    sync();
    const auto start = std::chrono::steady_clock::now();
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return -1.0;
    somatrix::PagePreparer preparer(fd, prepared);
    for (std::size_t done = 0; done < size;) {
        const ssize_t written = write(fd, data + done, std::min(piece, size - done));
        if (written <= 0) {
            close(fd);
            return -1.0;
        }
        done += static_cast<std::size_t>(written);
        preparer.Written(done);
    }
    if (preparer.Finish(size) != 0 || close(fd) != 0) return -1.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: somatrix_write_floor SOURCE DEST BYTES...\n");
        return 2;
    }
    const int source = open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat sourceStat {};
    if (source < 0 || fstat(source, &sourceStat) != 0 || sourceStat.st_size == 0) {
        std::fprintf(stderr, "somatrix_write_floor: cannot read %s: %s\n", argv[1], std::strerror(errno));
        return 2;
    }
    const auto size = static_cast<std::size_t>(sourceStat.st_size);
    // Private and populated: the bytes are in this process's memory before the clock starts, as the
    // scorer's output is when it writes it.
    void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_POPULATE, source, 0);
    if (mapped == MAP_FAILED) {
        std::fprintf(stderr, "somatrix_write_floor: cannot map %s: %s\n", argv[1], std::strerror(errno));
        return 2;
    }
    char* data = static_cast<char*>(mapped);
    // Touched for writing, so that no page is copied on its first write during the timing.
    for (std::size_t i = 0; i < size; i += 4096) data[i] = data[i];
    for (int a = 3; a < argc; ++a) {
        char* end = nullptr;
        const auto piece = static_cast<std::size_t>(std::strtoull(argv[a], &end, 10));
        const bool prepared = *end == 'p';
        const double seconds = piece == 0 ? -1.0 : TimeWrites(data, size, argv[2], piece, prepared);
        if (seconds < 0) {
            std::fprintf(stderr, "somatrix_write_floor: cannot write %s in pieces of %s\n", argv[2], argv[a]);
            return 2;
        }
        std::printf("%s %.3f\n", argv[a], seconds);
        std::fflush(stdout);
    }
    unlink(argv[2]);
    return 0;
}
