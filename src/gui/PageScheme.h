#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlSchemeHandler>

#include <atomic>
#include <functional>

namespace orvane::gui {

// Script pages carry no charset declaration, and a browser left to guess
// reads a mostly-Cyrillic page in some Western code page. The preview
// therefore loads local files through a scheme of the tool's own, "orvane:",
// whose replies declare Shift_JIS for pages. A location is
// "orvane://local" + the file's absolute path, so relative links to other
// pages and picture names resolve beside the page as they do with file:.
inline constexpr const char* kPageScheme = "orvane";
inline constexpr const char* kPageHost = "local";

// Registers the scheme; must run before the QApplication is created.
void RegisterPageScheme();

// The location of a local file or folder in the scheme.
QUrl PageUrl(const QString& localPath);

// What the scheme gives back for one local path: the bytes and their type.
// Pages and other text are declared Shift_JIS, a script page's lines come in
// blocks (gui/PageBlocks.h); a folder is listed as a page of links. Paths
// outside the allowed folders are refused.
struct SchemeReply {
    enum class Status { Ok, NotFound, Denied } status = Status::NotFound;
    QByteArray contentType;
    QByteArray body;
};
SchemeReply ReplyForPath(const QString& localPath, const QStringList& allowedFolders);

class PageSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    // The folders the scheme may serve: the working directory (which can
    // change during a run) and the installed help pages.
    explicit PageSchemeHandler(std::function<QStringList()> allowedFolders, QObject* parent = nullptr);
    void requestStarted(QWebEngineUrlRequestJob* job) override;

    // A page made in memory (the phrase editor's live page), served in place
    // of the page file `localPath` at MemoryPageUrl(): the file's own place,
    // so that its links and pictures resolve beside it, with a query that
    // tells it from the file and from the page served before it.
    void ServeFromMemory(const QString& localPath, const QByteArray& page);
    QUrl MemoryPageUrl() const;

private:
    static constexpr const char* kMemoryPageQuery = "typed";

    std::function<QStringList()> allowedFolders_;
    QString memoryPath_;
    QByteArray memoryPage_;
    int memorySerial_ = 0;
};

// Offline mode: while it is on, every request that would leave the machine
// is blocked; only the tool's own scheme and in-page data stay reachable.
// Runs on the browser's network thread, hence the atomic flag.
class OfflineInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    void SetOffline(bool offline) { offline_.store(offline); }
    bool IsOffline() const { return offline_.load(); }

    static bool StaysOnMachine(const QUrl& url);

private:
    std::atomic<bool> offline_{true};
};

}  // namespace orvane::gui
