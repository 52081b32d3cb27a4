#pragma once
// The module libvnd08600.so, loaded at run time, and its exports called by name.

#include <QString>
#include <stdexcept>

namespace vnd::host {

class ModuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How an export call ended; `error` holds the module's text when it failed.
struct ExportResult {
    enum class Status { Done, Cancelled, Failed };
    Status status = Status::Done;
    QString error;
};

class ModuleLibrary {
public:
    // Loads the library; throws ModuleError when it cannot be loaded or lacks the error
    // export. The library stays loaded for the life of the process: its screens and Qt types
    // may live until the application ends.
    explicit ModuleLibrary(const QString& path);

    // Calls an export without arguments. An export that does not exist is a failed call.
    ExportResult call(const char* name) const;

    // The module in the build tree (../module/ from the program) or where it is installed.
    static QString defaultPath();

private:
    void* handle_ = nullptr;
    const char* (*lastError_)() = nullptr;
};

}  // namespace vnd::host
