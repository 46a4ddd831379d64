/*
 * Builds the messages of the error types, with the file in front of the reason, and keeps both
 * parts for callers that want them apart.
 */
#include "base/Errors.h"

#include <cstring>

namespace orvane {

namespace {
std::string JoinMessage(const std::string& file, const std::string& reason)
{
    return file.empty() ? reason : file + ": " + reason;
}
}  // namespace

// The base is initialised before the members, so JoinMessage reads both strings before they are
// moved away.
Error::Error(std::string file, std::string reason)
    : std::runtime_error(JoinMessage(file, reason)), file_(std::move(file)), reason_(std::move(reason))
{
}

IoError::IoError(const std::filesystem::path& file, int errorNumber)
    : Error(file.string(), std::strerror(errorNumber)), errorNumber_(errorNumber)
{
}

// With no errno to give, errorNumber() stays 0.
IoError::IoError(const std::filesystem::path& file, std::string reason) : Error(file.string(), std::move(reason)) {}

InputError::InputError(const std::filesystem::path& file, std::string reason) : Error(file.string(), std::move(reason))
{
}

std::string TooLongForTheBuffer(std::uintmax_t size, std::uintmax_t limit)
{
    return std::to_string(size) + " bytes long; at most " + std::to_string(limit) + " bytes fit the buffer";
}

}  // namespace orvane
