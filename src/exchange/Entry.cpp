#include "exchange/Entry.h"

namespace orvane {

namespace {
std::string FileAndLine(const std::string& file, std::size_t line)
{
    return line == 0 ? file : file + ":" + std::to_string(line);
}
}  // namespace

ExchangeInputError::ExchangeInputError(const std::string& file, std::size_t line, std::string reason)
    : InputError(FileAndLine(file, line), std::move(reason)), line_(line)
{
}

}  // namespace orvane
