/*
 * Starts the server program as a child process with posix_spawn and learns its port from the first
 * line it writes to standard output, or runs a program once with both output streams captured in
 * temporary files. A ServerProcess owns its child from the constructor until kill or the
 * destructor reaps it, and the port and token are only set once that first line has arrived.
 * runProgram blocks until the child ends and then returns its exit status together with the text
 * of both streams.
 */
#include "server_process_support.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace vnd::server::testing {
namespace {

// The result points into the strings of args and ends with the null entry that posix_spawn needs.
// It stays valid only while args lives unchanged, so it is built inside the spawn call itself.
std::vector<char*> argvOf(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

std::string readToken(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string token;
    // Only the first line is kept, without its newline. A file that is missing or cannot be read
    // gives an empty token.
    std::getline(in, token);
    return token;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ServerProcess::ServerProcess(const std::string& program, const std::string& databaseUrl,
                             const std::filesystem::path& dataDir,
                             const std::vector<std::string>& moreArguments) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe falhou");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe, and the read end is closed in
    // the child, so only the parent reads from it.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Standard error is appended to server.log in the parent of the data directory. That log is
    // added to the exception when no port line arrives.
    const std::string log = (dataDir.parent_path() / "server.log").string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    std::vector<std::string> args{program, "--db", databaseUrl, "--data-dir", dataDir.string()};
    // The loopback address with port 0 is added only when the caller gives no --listen, so the
    // kernel picks a free port.
    if (std::find(moreArguments.begin(), moreArguments.end(), "--listen") == moreArguments.end()) {
        args.insert(args.end(), {"--listen", "127.0.0.1:0"});
    }
    args.insert(args.end(), moreArguments.begin(), moreArguments.end());
    const int spawned =
        posix_spawn(&pid_, program.c_str(), &actions, nullptr, argvOf(args).data(), environ);
    // The parent drops its write end right after the spawn. The read below can then end with end
    // of file if the child exits without printing a line, instead of blocking forever.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        pid_ = -1;
        throw std::runtime_error("vnd-server não iniciou");
    }
    // The pipe is read one byte at a time up to the first newline, so nothing after the listening
    // line is taken. End of file also stops the loop.
    std::string line;
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    const auto colon = line.rfind(':');
    // Without a colon the line is not an address. The child is killed and reaped before the throw,
    // so no process is left behind.
    if (colon == std::string::npos) {
        kill(SIGKILL);
        throw std::runtime_error("vnd-server não escutou: " + line + readFile(log));
    }
    // std::stoi throws if no number follows the colon.
    port_ = std::stoi(line.substr(colon + 1));
    token_ = readToken(dataDir / "server.token");
}

ServerProcess::~ServerProcess() {
    // kill sets pid_ to -1, so after an explicit kill the destructor does nothing.
    if (pid_ > 0) kill(SIGTERM);
}

// waitpid blocks until the child ends and reaps it. The raw wait status is returned, not the exit
// code.
int ServerProcess::kill(int signal) {
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments) {
    // mkstemp overwrites the XXXXXX in place, so the names must be writable arrays.
    char outName[] = "/tmp/vnd-program-out.XXXXXX";
    char errName[] = "/tmp/vnd-program-err.XXXXXX";
    const int outFd = ::mkstemp(outName);
    const int errFd = ::mkstemp(errName);
    if (outFd < 0 || errFd < 0) throw std::runtime_error("mkstemp falhou");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argvOf(args).data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(outFd);
    ::close(errFd);
    // If the spawn fails, status stays -1, but the files are still read and unlinked before the
    // throw, so no temporary file is left.
    ProgramRun run;
    if (spawned == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal reports -1 instead of an exit code.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    run.output = readFile(outName);
    run.errors = readFile(errName);
    ::unlink(outName);
    ::unlink(errName);
    if (spawned != 0) throw std::runtime_error(program + " não iniciou");
    return run;
}

}  // namespace vnd::server::testing
