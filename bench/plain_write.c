/* The plain way to save: truncate the target, write the new bytes, sync.
 * It is the floor for the time of a save, and the kill test's control: a
 * kill between the truncation and the end of the write leaves a torn file.
 *
 * Usage: plain_write SOURCE TARGET (TARGET gets SOURCE's bytes). */
#include "read_source.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s SOURCE TARGET\n", argv[0]);
        return 2;
    }
    ssize_t got = 0;
    char* bytes = readSource(argv[1], &got);
    int out = open(argv[2], O_WRONLY | O_TRUNC);
    if (out < 0) {
        perror(argv[2]);
        return 1;
    }
    ssize_t put = 0;
    while (put < got) {
        ssize_t n = write(out, bytes + put, (size_t)(got - put));
        if (n <= 0) {
            perror(argv[2]);
            return 1;
        }
        put += n;
    }
    if (fdatasync(out) != 0 || close(out) != 0) {
        perror(argv[2]);
        return 1;
    }
    free(bytes);
    return 0;
}
