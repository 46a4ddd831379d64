#include "shell/HunspellSpeller.h"

#include "base/Errors.h"
#include "base/FileIo.h"

#include <hunspell.hxx>

#include "base/RegularFile.h"

#include <iconv.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <optional>

namespace orvane {

// One direction of glibc iconv between UTF-8 and the dictionary's encoding.
class HunspellSpeller::Recoder {
public:
    // Does not throw on an unknown encoding pair; the caller has to ask IsOpen() before
    // converting.
    Recoder(const std::string& to, const std::string& from) : handle_(::iconv_open(to.c_str(), from.c_str())) {}
    ~Recoder()
    {
        // A failed iconv_open gives -1, which must not be closed.
        if (IsOpen()) ::iconv_close(handle_);
    }
    Recoder(const Recoder&) = delete;
    Recoder& operator=(const Recoder&) = delete;

    bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // The whole text converted, or nothing when some of it has no code.
    std::optional<std::string> Convert(const std::string& text)
    {
        ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        // Four bytes for one, plus 8: a 5-byte word gets 28. Output that does not fit makes iconv
        // fail, so nothing is returned rather than a cut text.
        std::string output(text.size() * 4 + 8, '\0');
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char* out = output.data();
        std::size_t outLeft = output.size();
        if (::iconv(handle_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
        output.resize(output.size() - outLeft);
        return output;
    }

private:
    iconv_t handle_;
};

namespace {

// The dictionary's affix file with the n-gram suggestions turned off
// (MAXNGRAMSUGS 0), in an anonymous file of memory that Hunspell reads by
// its name under /proc/self/fd: nothing is written to disk. A dictionary
// that sets MAXNGRAMSUGS itself is read as it is.
class QuickAffixFile {
public:
    explicit QuickAffixFile(const std::filesystem::path& affixFile)
    {
        Bytes text = ReadWholeFile(affixFile, kMaxAffixFileBytes);
        const std::string_view view(reinterpret_cast<const char*>(text.data()), text.size());
        if (view.find("MAXNGRAMSUGS") == std::string_view::npos) {
            for (const char c : std::string_view("\nMAXNGRAMSUGS 0\n")) text.push_back(static_cast<std::uint8_t>(c));
        }
        fd_ = ::memfd_create("orvane-affixes", MFD_CLOEXEC);
        if (fd_ < 0) throw IoError(affixFile, errno);
        WriteAll(fd_, text, affixFile);
    }
    ~QuickAffixFile() { ::close(fd_); }
    QuickAffixFile(const QuickAffixFile&) = delete;
    QuickAffixFile& operator=(const QuickAffixFile&) = delete;

    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    static constexpr std::size_t kMaxAffixFileBytes = 16 << 20;
    int fd_ = -1;
};

// Hunspell keeps one table of Unicode letter cases for all its dictionaries,
// made by the first that needs it and freed by the last, behind a plain
// count: two dictionaries made or destroyed at once on two threads (the
// spelling check makes one per thread) lose the table or free it twice. This
// lock is the library's, not ours: every making and destroying of a Hunspell
// goes through it; spelling itself runs unlocked.
std::mutex& HunspellLifetimeLock()
{
    static std::mutex lock;
    return lock;
}

bool IsUtf8Name(const std::string& encoding)
{
    return encoding == "UTF-8" || encoding == "utf-8" || encoding == "UTF8" || encoding == "utf8";
}

}  // namespace

HunspellSpeller::HunspellSpeller(const std::filesystem::path& affixFile, const std::filesystem::path& dictionaryFile,
                                 Suggestions suggestions)
{
    for (const std::filesystem::path& file : {affixFile, dictionaryFile}) {
        if (!CanOpenForReading(file)) throw InputError(file, "the spelling dictionary cannot be read");
    }
    if (suggestions == Suggestions::Full) {
        const std::lock_guard lifetime(HunspellLifetimeLock());
        hunspell_ = std::make_unique<Hunspell>(affixFile.c_str(), dictionaryFile.c_str());
    } else {
        const QuickAffixFile quick(affixFile);
        const std::lock_guard lifetime(HunspellLifetimeLock());
        hunspell_ = std::make_unique<Hunspell>(quick.Path().c_str(), dictionaryFile.c_str());
    }
    encoding_ = hunspell_->get_dict_encoding();
    if (IsUtf8Name(encoding_)) return;
    toDictionary_ = std::make_unique<Recoder>(encoding_, "UTF-8");
    fromDictionary_ = std::make_unique<Recoder>("UTF-8", encoding_);
    if (!toDictionary_->IsOpen() || !fromDictionary_->IsOpen()) {
        const std::lock_guard lifetime(HunspellLifetimeLock());
        hunspell_.reset();  // no destructor runs after a throw
        throw InputError(affixFile, "the text converter has no encoding " + encoding_);
    }
}

HunspellSpeller::~HunspellSpeller()
{
    const std::lock_guard lifetime(HunspellLifetimeLock());
    hunspell_.reset();
}

void HunspellSpeller::AddWord(const std::string& word)
{
    if (!toDictionary_) {
        hunspell_->add(word);
    } else if (const std::optional<std::string> coded = toDictionary_->Convert(word)) {
        hunspell_->add(*coded);
    }
}

bool HunspellSpeller::IsKnown(const std::string& word)
{
    if (!toDictionary_) return hunspell_->spell(word);
    const std::optional<std::string> coded = toDictionary_->Convert(word);
    return coded && hunspell_->spell(*coded);  // a word the dictionary cannot spell is none of its words
}

std::vector<std::string> HunspellSpeller::Suggest(const std::string& word)
{
    if (!toDictionary_) return hunspell_->suggest(word);
    const std::optional<std::string> coded = toDictionary_->Convert(word);
    if (!coded) return {};
    std::vector<std::string> suggestions;
    for (const std::string& suggestion : hunspell_->suggest(*coded)) {
        if (std::optional<std::string> text = fromDictionary_->Convert(suggestion))
            suggestions.push_back(std::move(*text));
    }
    return suggestions;
}

}  // namespace orvane
