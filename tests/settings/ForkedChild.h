#pragma once

// Runs a piece of a test in a process of its own, for what one process cannot show: two programs saving
// at once, or a program started as another user.

#include <cerrno>
#include <exception>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// A forked child that runs body and hands back what went wrong: the empty text when nothing did. The
// child ends with _exit, so that it runs none of the test's clean-up (which would remove the parent's
// folders) and flushes none of the parent's buffers.
class ForkedChild {
public:
    explicit ForkedChild(const std::function<std::string()>& body) {
        int report[2];
        if (::pipe2(report, O_CLOEXEC) != 0) {
            problem = "no pipe";
            return;
        }
        pid = ::fork();
        if (pid == 0) {
            ::close(report[0]);
            const std::string text = Run(body);
            for (std::size_t written = 0; written < text.size();) {
                const ssize_t count = ::write(report[1], text.data() + written, text.size() - written);
                if (count <= 0)
                    ::_exit(1);
                written += static_cast<std::size_t>(count);
            }
            ::_exit(0);
        }
        ::close(report[1]);
        reader = report[0];
        if (pid < 0)
            problem = "no child process";
    }
    ~ForkedChild() { Report(); }
    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;

    // Waits for the child to end; what it reported, or why it reported nothing.
    std::string Report() {
        if (reader >= 0) {
            char buffer[256];
            ssize_t count = 0;
            while ((count = ::read(reader, buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR))
                problem.append(buffer, static_cast<std::size_t>(count > 0 ? count : 0));
            ::close(reader);
            reader = -1;
        }
        if (pid > 0) {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                problem += " (the child ended abnormally)";
            pid = -1;
        }
        return problem;
    }

private:
    static std::string Run(const std::function<std::string()>& body) {
        try {
            return body();
        } catch (const std::exception& error) {
            return std::string("exception: ") + error.what();
        } catch (...) {
            return "unknown exception";
        }
    }

    pid_t pid = -1;
    int reader = -1;
    std::string problem;
};
