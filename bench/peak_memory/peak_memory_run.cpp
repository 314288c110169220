// gripling_peak_memory_run PROGRAM [ARGUMENT...]: runs the program, its output thrown away, and prints the most
// memory it held resident, in kilobytes, as the kernel counts it when the program ends (what /usr/bin/time
// prints as its maximum resident set size). Exits with the program's own code, or 127 when it could not run.
//
// The program is started from this small process on purpose: a process started by a large one (a benchmark
// with a few hundred MB) is counted from the pages it was copied with, before it runs the program.
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gripling_peak_memory_run PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const pid_t child = fork();
    if (child < 0) {
        std::perror("gripling_peak_memory_run: fork");
        return 127;
    }
    if (child == 0) {
        const int nothing = open("/dev/null", O_WRONLY);
        if (nothing >= 0) {
            dup2(nothing, STDOUT_FILENO);
            dup2(nothing, STDERR_FILENO);
        }
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        std::perror("gripling_peak_memory_run: wait");
        return 127;
    }
    std::printf("%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
