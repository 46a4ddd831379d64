#include "gui/PageScheme.h"

#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/PreviewPath.h"
#include "gui/PageBlocks.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace orvane::gui {
namespace {

// Large enough for any page or picture of the game, small enough that a
// stray huge file cannot exhaust memory.
constexpr qint64 kLargestServedFile = 64 * 1024 * 1024;

constexpr const char* kPageType = "text/html;charset=Shift_JIS";

QByteArray FolderListing(const QString& folder)
{
    QString html = QStringLiteral(
                       "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                       "<body><h3>%1</h3><ul>")
                       .arg(folder.toHtmlEscaped());
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::DirsFirst | QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName() + (entry.isDir() ? QStringLiteral("/") : QString());
        html += QStringLiteral("<li><a href=\"%1\">%2</a>%3</li>")
                    .arg(QString::fromUtf8(PageUrl(entry.absoluteFilePath()).toEncoded()).toHtmlEscaped(),
                         name.toHtmlEscaped(),
                         entry.isDir() ? QString() : QStringLiteral(" &nbsp; %1 bytes").arg(entry.size()));
    }
    html += QStringLiteral("</ul></body></html>");
    return html.toUtf8();
}

QByteArray ContentTypeFor(const QFileInfo& file)
{
    const QString suffix = file.suffix().toLower();
    if (suffix == u"htm" || suffix == u"html") return kPageType;
    if (suffix == u"txt" || suffix == u"log" || suffix == u"ini") return "text/plain;charset=Shift_JIS";
    return QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).name().toLatin1();
}

}  // namespace

void RegisterPageScheme()
{
    QWebEngineUrlScheme scheme(kPageScheme);
    // A host part makes every page of the scheme one origin, so the browser
    // keeps one page process for all of them instead of starting a new one
    // for every page.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Local: web pages cannot reach it, and it may show local pictures.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl PageUrl(const QString& localPath)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(kPageScheme));
    url.setHost(QString::fromLatin1(kPageHost));
    url.setPath(QDir::cleanPath(QFileInfo(localPath).absoluteFilePath()));
    return url;
}

// The path resolved against each allowed folder in turn (ResolvePreviewPath):
// a regular file or a folder inside one of them is served, every link
// followed only so far as it stays inside; a FIFO, a device or a path that
// leads outside is denied, never opened.
SchemeReply ReplyForPath(const QString& localPath, const QStringList& allowedFolders)
{
    SchemeReply reply;
    bool denied = false;
    for (const QString& folder : allowedFolders) {
        const PreviewPath path = ResolvePreviewPath(folder.toStdString(), localPath.toStdString());
        switch (path.access) {
        case PreviewAccess::Missing: continue;
        case PreviewAccess::Outside:
        case PreviewAccess::NotRegularFile: denied = true; continue;
        case PreviewAccess::Folder:
            reply.status = SchemeReply::Status::Ok;
            reply.contentType = "text/html;charset=utf-8";
            reply.body = FolderListing(QString::fromStdString(path.resolved.string()));
            return reply;
        case PreviewAccess::File:
            try {
                const Bytes bytes = ReadWholeFile(path.resolved, kLargestServedFile);
                reply.body =
                    QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
            } catch (const Error&) {
                reply.status = SchemeReply::Status::Denied;  // swapped for a link or a FIFO, or unreadable
                return reply;
            }
            reply.status = SchemeReply::Status::Ok;
            reply.contentType = ContentTypeFor(QFileInfo(QString::fromStdString(path.resolved.string())));
            if (reply.contentType == kPageType) reply.body = PageInBlocks(reply.body);
            return reply;
        }
    }
    if (denied) reply.status = SchemeReply::Status::Denied;
    return reply;
}

PageSchemeHandler::PageSchemeHandler(std::function<QStringList()> allowedFolders, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), allowedFolders_(std::move(allowedFolders))
{
}

void PageSchemeHandler::ServeFromMemory(const QString& localPath, const QByteArray& page)
{
    memoryPath_ = QDir::cleanPath(QFileInfo(localPath).absoluteFilePath());
    memoryPage_ = PageInBlocks(page);
    ++memorySerial_;
}

QUrl PageSchemeHandler::MemoryPageUrl() const
{
    QUrl url = PageUrl(memoryPath_);
    url.setQuery(QStringLiteral("%1=%2").arg(QString::fromLatin1(kMemoryPageQuery)).arg(memorySerial_));
    return url;
}

void PageSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    if (url.hasQuery() && url.query().startsWith(QString::fromLatin1(kMemoryPageQuery)) && url.path() == memoryPath_ &&
        !memoryPath_.isEmpty()) {
        auto* buffer = new QBuffer(job);
        buffer->setData(memoryPage_);
        buffer->open(QIODevice::ReadOnly);
        job->reply(kPageType, buffer);
        return;
    }
    const SchemeReply reply = ReplyForPath(url.path(), allowedFolders_());
    switch (reply.status) {
    case SchemeReply::Status::NotFound: job->fail(QWebEngineUrlRequestJob::UrlNotFound); return;
    case SchemeReply::Status::Denied: job->fail(QWebEngineUrlRequestJob::RequestDenied); return;
    case SchemeReply::Status::Ok: break;
    }
    auto* buffer = new QBuffer(job);
    buffer->setData(reply.body);
    buffer->open(QIODevice::ReadOnly);
    job->reply(reply.contentType, buffer);
}

bool OfflineInterceptor::StaysOnMachine(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String(kPageScheme) || scheme == u"data" || scheme == u"about" || scheme == u"blob" ||
           scheme == u"qrc";
}

void OfflineInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (offline_.load() && !StaysOnMachine(info.requestUrl())) info.block(true);
}

}  // namespace orvane::gui
