// A file system that behaves like a share whose server has gone: while the flag file holds
// "sleep", its free-space query (statfs) waits until the flag is removed (at most 120 s); while it
// holds "fail", the query fails with EIO. Otherwise it reports a fixed size and free space.
//   slowfs <flag file> <free megabytes> <mount point> [FUSE options]
#define FUSE_USE_VERSION 31
#include <errno.h>
#include <fuse.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static const char* flag_path;
static unsigned long long free_bytes;
static const unsigned long long kTotalBytes = 1000ull * 1000 * 1000;
static const unsigned long kBlock = 4096;

static void read_flag(char* mode, size_t size) {
    mode[0] = 0;
    FILE* flag = fopen(flag_path, "r");
    if (!flag) return;
    if (!fgets(mode, (int)size, flag)) mode[0] = 0;
    fclose(flag);
}

static int slow_getattr(const char* path, struct stat* st, struct fuse_file_info* fi) {
    (void)fi;
    memset(st, 0, sizeof *st);
    if (strcmp(path, "/") != 0) return -ENOENT;
    st->st_mode = S_IFDIR | 0755;
    st->st_nlink = 2;
    return 0;
}

static int slow_readdir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t offset,
                        struct fuse_file_info* fi, enum fuse_readdir_flags flags) {
    (void)offset;
    (void)fi;
    (void)flags;
    if (strcmp(path, "/") != 0) return -ENOENT;
    fill(buffer, ".", NULL, 0, 0);
    fill(buffer, "..", NULL, 0, 0);
    return 0;
}

static int slow_statfs(const char* path, struct statvfs* st) {
    (void)path;
    char mode[32];
    read_flag(mode, sizeof mode);
    if (strncmp(mode, "fail", 4) == 0) return -EIO;
    if (strncmp(mode, "sleep", 5) == 0) {
        for (int tenth = 0; tenth < 1200; ++tenth) {
            read_flag(mode, sizeof mode);
            if (strncmp(mode, "sleep", 5) != 0) break;
            usleep(100000);
        }
    }
    memset(st, 0, sizeof *st);
    st->f_bsize = kBlock;
    st->f_frsize = kBlock;
    st->f_blocks = kTotalBytes / kBlock;
    st->f_bfree = (free_bytes + kBlock - 1) / kBlock;
    st->f_bavail = st->f_bfree;
    st->f_namemax = 255;
    return 0;
}

static const struct fuse_operations operations = {
    .getattr = slow_getattr,
    .readdir = slow_readdir,
    .statfs = slow_statfs,
};

int main(int argc, char* argv[]) {
    if (argc < 4) {
        fprintf(stderr, "usage: slowfs <flag file> <free megabytes> <mount point> [FUSE options]\n");
        return 2;
    }
    flag_path = argv[1];
    free_bytes = strtoull(argv[2], NULL, 10) * 1000ull * 1000ull;
    argv[2] = argv[0];
    return fuse_main(argc - 2, argv + 2, &operations, NULL);
}
