/*
 * Starts programs by fork and execve, either to completion with their streams on pipes or in the
 * background. Both ways build the argument and environment arrays before the fork, so the child
 * makes only plain system calls before the new program takes over. RunChild then moves input and
 * output in one poll loop and collects the exit status last. BackgroundChild keeps the process id
 * and notes when the child has been reaped, which decides whether it may still be signalled.
 */
#include "child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quillan::test_support {

namespace {

// The message takes its reason from errno, so the checked call must be the last one made before
// this.
void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

} // namespace

// The first call hands out the whole text and later ones an empty piece, which ends the input. The
// state is shared between copies of the function, so the text is sent once, and the returned view
// lives as long as a copy does.
std::function<std::string_view()> InputFrom(std::string text) {
    auto held = std::make_shared<std::string>(std::move(text));
    auto sent = std::make_shared<bool>(false);
    return [held, sent]() -> std::string_view {
        if (*sent) return {};
        *sent = true;
        return *held;
    };
}

namespace {

// NAME=value entries of this process's environment, with `extra` replacing those of its names.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry = *e;
        // The name keeps its equals sign, so an extra HOME=/x replaces HOME but leaves a variable
        // such as HOMEDIR alone.
        const std::string_view name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& wanted : extra)
            replaced |= wanted.starts_with(name);
        if (!replaced) environment.emplace_back(entry);
    }
    environment.insert(environment.end(), extra.begin(), extra.end());
    return environment;
}

// The pointers lead into the given strings, which must outlive them unchanged. The closing null is
// how execve finds the end of the array.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

BackgroundChild::BackgroundChild(const std::vector<std::string>& argv,
                                 const std::vector<std::string>& extraEnvironment) {
    std::vector<std::string> environment = EnvironmentWith(extraEnvironment);
    std::vector<std::string> args = argv;
    std::vector<char*> envp = Pointers(environment);
    std::vector<char*> argp = Pointers(args);
    const pid_t parent = getpid();
    pid_ = fork();
    Check(pid_ >= 0, "fork");
    if (pid_ == 0) {
        // A test that crashes or is killed at its timeout runs no destructor: the child then
        // goes with it rather than outliving the run (a display, a window manager, the program).
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before the prctl call, no death signal would come. A changed parent
        // id reveals that case.
        if (getppid() != parent) _exit(127);
        // execve returns only on failure, and it does not search PATH, so the first argument must
        // be a path. Status 127 is the shell's sign for a command that could not be run.
        execve(argp[0], argp.data(), envp.data());
        _exit(127);
    }
}

// SIGKILL cannot be caught, and the wait afterwards collects the child so that no zombie stays
// behind.
BackgroundChild::~BackgroundChild() {
    if (!reaped_) {
        Kill(SIGKILL);
        WaitForExit(10);
    }
}

// Polls about every 20 ms, so 10 seconds take some 500 rounds, and a wait of 0 still looks once.
// The sleeps are counted, not the clock, so the real wait can run a little longer.
int BackgroundChild::WaitForExit(double seconds) {
    for (double waited = 0; waited <= seconds; waited += 0.02) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            reaped_ = true;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        }
        usleep(20000);
    }
    return -1;
}

void BackgroundChild::Kill(int signal) {
    // Once the child is reaped the system may give its id to another process, which must not get
    // the signal.
    if (!reaped_) kill(pid_, signal);
}

ChildResult RunChild(const std::vector<std::string>& argv, ChildIo io) {
    int in[2], out[2], err[2];
    // Close-on-exec keeps the pipes' original ends out of the new program, while the dup2 copies
    // stay open. Otherwise the child would hold the write end of its own input and never see it
    // end.
    Check(pipe2(in, O_CLOEXEC) == 0 && pipe2(out, O_CLOEXEC) == 0 && pipe2(err, O_CLOEXEC) == 0,
          "pipe");

    std::vector<std::string> environment = EnvironmentWith(io.extraEnvironment);
    std::vector<std::string> argvCopy = argv;
    std::vector<char*> envp = Pointers(environment);
    std::vector<char*> args = Pointers(argvCopy);

    const pid_t pid = fork();
    Check(pid >= 0, "fork");
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    // The parent must give up the child's ends, or its reads would never reach the end of the
    // output.
    close(in[0]);
    close(out[1]);
    close(err[1]);

    // Feed the input and drain both outputs at once, so a full pipe never stalls either side.
    signal(SIGPIPE, SIG_IGN);
    ChildResult result;
    std::string_view pending;
    bool inputOpen = true;
    if (!io.input) {
        close(in[1]);
        inputOpen = false;
    } else {
        // A piece larger than the free space in the pipe is then written in part instead of
        // blocking the loop.
        fcntl(in[1], F_SETFL, O_NONBLOCK);
        pending = io.input();
    }
    bool outOpen = true, errOpen = true;
    std::string chunk(1 << 16, '\0');
    while (outOpen || errOpen) {
        if (inputOpen && pending.empty()) {
            close(in[1]);
            inputOpen = false;
        }
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
        // poll skips a negative descriptor and reports no events for it, so closed streams keep
        // their slots.
        fds[0].fd = outOpen ? out[0] : -1;
        fds[1].fd = errOpen ? err[0] : -1;
        fds[2].fd = inputOpen ? in[1] : -1;
        if (poll(fds, 3, -1) < 0) {
            Check(errno == EINTR, "poll");
            continue;
        }
        if (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) {
            const ssize_t put = write(in[1], pending.data(), pending.size());
            if (put > 0) {
                pending.remove_prefix(static_cast<std::size_t>(put));
                // The next piece is asked for only once the last is fully written, so a view need
                // stay valid just until then.
                if (pending.empty()) pending = io.input();
            } else if (put < 0 && errno != EAGAIN && errno != EINTR) {
                pending = {}; // the child stopped reading
            }
        }
        for (int k = 0; k < 2; ++k) {
            // A hang-up can come while data is still in the pipe, so reading goes on until read
            // returns 0.
            if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t got = read(fds[k].fd, chunk.data(), chunk.size());
            if (got <= 0) {
                if (got < 0 && errno == EINTR) continue;
                close(fds[k].fd);
                (k == 0 ? outOpen : errOpen) = false;
                continue;
            }
            const std::string_view data(chunk.data(), static_cast<std::size_t>(got));
            if (k == 1) {
                result.err.append(data);
            } else if (io.output) {
                io.output(data);
            } else {
                result.out.append(data);
            }
        }
    }
    // The child may close both outputs before it has taken all its input.
    if (inputOpen) close(in[1]);

    int status = 0;
    rusage usage{};
    Check(wait4(pid, &status, 0, &usage) == pid, "wait4");
    // After a death by signal exitCode keeps its -1.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.maxRssKiB = usage.ru_maxrss;
    return result;
}

} // namespace quillan::test_support
