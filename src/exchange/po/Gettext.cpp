#include "exchange/po/Gettext.h"

#include "base/Errors.h"
#include "exchange/Entry.h"

#include <gettext-po.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace orvane {

namespace {

// The first problem libgettextpo reported during one read, and the way out
// of a fatal one, after which its handler must not return.
struct ReadReport {
    bool failed = false;
    std::size_t line = 0;
    std::string text;
    std::jmp_buf escape;
};

// libgettextpo's handlers get no pointer of the caller's, so they reach the
// report of the read in progress through this pointer, set for the length of
// one read (reads are serialised by ReaderLock).
thread_local ReadReport* currentReport = nullptr;

std::mutex& ReaderLock()
{
    static std::mutex lock;
    return lock;
}

// A multi-line problem text on one line.
std::string OneLine(const char* text)
{
    std::string line;
    for (const char* c = text; *c != '\0'; ++c) line += (*c == '\n') ? ' ' : *c;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

void NoteProblem(int severity, std::size_t line, const char* text)
{
    ReadReport& report = *currentReport;
    if (severity == PO_SEVERITY_WARNING || report.failed) return;
    report.failed = true;
    report.line = line == static_cast<std::size_t>(-1) ? 0 : line;
    report.text = OneLine(text);
}

void OnProblem(int severity, po_message_t, const char*, std::size_t line, std::size_t, int, const char* text)
{
    NoteProblem(severity, line, text);
    if (severity == PO_SEVERITY_FATAL_ERROR) std::longjmp(currentReport->escape, 1);
}

void OnTwoPlaceProblem(int severity, po_message_t, const char*, std::size_t line, std::size_t, int, const char* text,
                       po_message_t, const char*, std::size_t, std::size_t, int, const char*)
{
    OnProblem(severity, nullptr, nullptr, line, 0, 0, text);
}

constexpr po_xerror_handler kHandler = {OnProblem, OnTwoPlaceProblem};

// po_file_read behind the way out of a fatal error. Nothing with a destructor
// lives in this frame, or in any frame between it and the handler, so the
// jump skips no clean-up of ours; what libgettextpo had allocated for the
// abandoned read is lost, which only a fatal error (an iconv failure) costs.
po_file_t ReadOrEscape(const char* path, ReadReport& report)
{
    if (setjmp(report.escape) != 0) return nullptr;
    return po_file_read(path, &kHandler);
}

// `text` as an anonymous file in memory, named by a path while it is open.
class MemoryFile {
public:
    MemoryFile(const std::string& fileName, std::string_view text) : fd_(memfd_create("orvane-po", MFD_CLOEXEC))
    {
        if (fd_ < 0) throw IoError(fileName, errno);
        while (!text.empty()) {
            const ssize_t written = write(fd_, text.data(), text.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                const int error = errno;
                close(fd_);
                throw IoError(fileName, error);
            }
            text.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    ~MemoryFile() { close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

struct FileDeleter {
    void operator()(po_file_t file) const { po_file_free(file); }
};
using FileHandle = std::unique_ptr<std::remove_pointer_t<po_file_t>, FileDeleter>;

FileHandle ReadFile(const std::string& fileName, std::string_view text)
{
    const MemoryFile memory(fileName, text);
    const std::string path = memory.path();
    ReadReport report;
    po_file_t file = nullptr;
    int openError = 0;  // why po_file_read could not open the memory file, when it could not
    {
        const std::lock_guard<std::mutex> lock(ReaderLock());
        currentReport = &report;
        errno = 0;
        file = ReadOrEscape(path.c_str(), report);
        openError = errno;
        currentReport = nullptr;
    }
    FileHandle handle(file);
    if (report.failed) throw ExchangeInputError(fileName, report.line, report.text);
    if (!handle) throw IoError(fileName, openError != 0 ? openError : EIO);
    return handle;
}

std::string Text(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

std::optional<std::string> CharsetOf(const char* header)
{
    if (header == nullptr) return std::nullopt;
    std::unique_ptr<char, decltype(&std::free)> field(po_header_field(header, "Content-Type"), &std::free);
    if (!field) return std::nullopt;
    const std::string type = field.get();
    const std::size_t at = type.find("charset=");
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + 8;
    const std::size_t end = type.find_first_of("; \t", start);
    return type.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<std::string> ReferencesOf(po_message_t message)
{
    std::vector<std::string> references;
    for (int i = 0; po_filepos_t position = po_message_filepos(message, i); ++i) {
        std::string reference = Text(po_filepos_file(position));
        const std::size_t line = po_filepos_start_line(position);
        if (line != static_cast<std::size_t>(-1)) {
            reference += ':';
            reference += std::to_string(line);
        }
        references.push_back(std::move(reference));
    }
    return references;
}

GettextMessage CopyMessage(po_message_t message)
{
    GettextMessage copy;
    if (const char* context = po_message_msgctxt(message)) copy.context = context;
    copy.id = Text(po_message_msgid(message));
    copy.hasPlural = po_message_msgid_plural(message) != nullptr;
    copy.translation = Text(po_message_msgstr(message));
    copy.fuzzy = po_message_is_fuzzy(message) != 0;
    copy.obsolete = po_message_is_obsolete(message) != 0;
    copy.extractedComments = Text(po_message_extracted_comments(message));
    copy.references = ReferencesOf(message);
    return copy;
}

std::vector<std::string> OtherDomains(po_file_t file)
{
    std::vector<std::string> domains;
    for (const char* const* domain = po_file_domains(file); domain != nullptr && *domain != nullptr; ++domain) {
        if (std::string_view(*domain) != "messages") domains.emplace_back(*domain);
    }
    return domains;
}

}  // namespace

GettextCatalog ReadWithGettext(const std::string& fileName, std::string_view text)
{
    const FileHandle file = ReadFile(fileName, text);
    GettextCatalog catalog;
    catalog.charset = CharsetOf(po_file_domain_header(file.get(), nullptr));
    catalog.otherDomains = OtherDomains(file.get());
    const std::unique_ptr<std::remove_pointer_t<po_message_iterator_t>, decltype(&po_message_iterator_free)> messages(
        po_message_iterator(file.get(), nullptr), &po_message_iterator_free);
    while (po_message_t message = po_next_message(messages.get())) catalog.messages.push_back(CopyMessage(message));
    return catalog;
}

}  // namespace orvane
