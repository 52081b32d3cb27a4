#pragma once
// The real vnd-server program as a child process of a test: started serving on a loopback
// port, or run once with options (a backup) and waited for.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vnd::server::testing {

// vnd-server serving one database, on a free loopback port unless the arguments give
// --listen; its port is read from the line it prints when listening, its standard error goes
// to server.log beside the data directory.
class ServerProcess {
public:
    ServerProcess(const std::string& program, const std::string& databaseUrl,
                  const std::filesystem::path& dataDir,
                  const std::vector<std::string>& moreArguments = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    const std::string& token() const { return token_; }
    // Sends the signal and waits for the process to end; returns its wait status.
    int kill(int signal);

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string token_;
};

// What a run of the program left: its exit status (-1 when it did not exit normally) and what
// it wrote on standard output and standard error.
struct ProgramRun {
    int status = -1;
    std::string output;
    std::string errors;
};

// Runs the program with the arguments and waits for it to end.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace vnd::server::testing
