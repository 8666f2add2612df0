/* The plain safe save: write the new bytes to a temporary file in the
 * target's folder, sync it, rename it over the target and sync the folder.
 * Two journal commits, no lock, no checks, no attributes kept: the floor
 * for the time of any save that a crash cannot tear.
 *
 * Usage: plain_save SOURCE TARGET (TARGET gets SOURCE's bytes). */
#define _POSIX_C_SOURCE 200809L
#include "read_source.h"

#include <fcntl.h>
#include <libgen.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s SOURCE TARGET\n", argv[0]);
        return 2;
    }
    ssize_t got = 0;
    char* bytes = readSource(argv[1], &got);

    size_t len = strlen(argv[2]);
    char* temp = malloc(len + 8);
    memcpy(temp, argv[2], len);
    memcpy(temp + len, ".XXXXXX", 8);
    int out = mkstemp(temp);
    if (out < 0) {
        perror(temp);
        return 1;
    }
    ssize_t put = 0;
    while (put < got) {
        ssize_t n = write(out, bytes + put, (size_t)(got - put));
        if (n <= 0) {
            perror(temp);
            unlink(temp);
            return 1;
        }
        put += n;
    }
    if (fdatasync(out) != 0 || close(out) != 0 || rename(temp, argv[2]) != 0) {
        perror(temp);
        unlink(temp);
        return 1;
    }
    char* copy = strdup(argv[2]);
    int dir = open(dirname(copy), O_RDONLY | O_DIRECTORY);
    if (dir < 0 || fsync(dir) != 0) {
        perror(argv[2]);
        return 1;
    }
    close(dir);
    free(copy);
    free(temp);
    free(bytes);
    return 0;
}
