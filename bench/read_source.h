/* The plain writers' common start: the whole SOURCE file in memory. */
#ifndef VYX_BENCH_READ_SOURCE_H
#define VYX_BENCH_READ_SOURCE_H

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

/* Reads all of `path`; its size goes to `size`. Ends the program with
 * status 1 and the system's reason when the file cannot be read. */
static char* readSource(const char* path, ssize_t* size) {
    int in = open(path, O_RDONLY);
    struct stat st;
    if (in < 0 || fstat(in, &st) != 0) {
        perror(path);
        exit(1);
    }
    char* bytes = malloc((size_t)st.st_size + 1);
    ssize_t got = 0;
    while (got < st.st_size) {
        ssize_t n = read(in, bytes + got, (size_t)(st.st_size - got));
        if (n <= 0) {
            perror(path);
            exit(1);
        }
        got += n;
    }
    close(in);
    *size = got;
    return bytes;
}

#endif
