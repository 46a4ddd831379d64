#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace orvane {

// Every failure a command reports to the user is one of these. The message
// always names the file it concerns, so that a translator knows where to look.
class Error : public std::runtime_error {
public:
    Error(std::string file, std::string reason);

    const std::string& file() const { return file_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_;
    std::string reason_;
};

// A failed file operation: the reason is the platform's description (strerror).
class IoError : public Error {
public:
    IoError(const std::filesystem::path& file, int errorNumber);
    IoError(const std::filesystem::path& file, std::string reason);

    int errorNumber() const { return errorNumber_; }

private:
    int errorNumber_ = 0;
};

// Input the tool refuses: a file too large for the buffers, a name that is not
// a bare file name, a record that cannot be read, a change that does not fit.
class InputError : public Error {
public:
    InputError(const std::filesystem::path& file, std::string reason);
};

// "<size> bytes long; at most <limit> bytes fit the buffer": the reason
// every refusal of something too large for a buffer gives.
std::string TooLongForTheBuffer(std::uintmax_t size, std::uintmax_t limit);

}  // namespace orvane
