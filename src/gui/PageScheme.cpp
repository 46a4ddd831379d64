#include "gui/PageScheme.h"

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

bool IsInside(const QString& canonicalPath, const QStringList& allowedFolders)
{
    for (const QString& folder : allowedFolders) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        if (root.isEmpty()) continue;
        if (canonicalPath == root) return true;
        const QString prefix = root.endsWith(u'/') ? root : root + u'/';
        if (canonicalPath.startsWith(prefix)) return true;
    }
    return false;
}

QByteArray FolderListing(const QString& folder)
{
    QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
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
    if (suffix == u"htm" || suffix == u"html") return "text/html;charset=Shift_JIS";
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

SchemeReply ReplyForPath(const QString& localPath, const QStringList& allowedFolders)
{
    SchemeReply reply;
    const QFileInfo info(localPath);
    if (!info.exists()) return reply;
    if (!IsInside(info.canonicalFilePath(), allowedFolders)) {
        reply.status = SchemeReply::Status::Denied;
        return reply;
    }
    if (info.isDir()) {
        reply.status = SchemeReply::Status::Ok;
        reply.contentType = "text/html;charset=utf-8";
        reply.body = FolderListing(info.absoluteFilePath());
        return reply;
    }
    QFile file(info.absoluteFilePath());
    if (info.size() > kLargestServedFile || !file.open(QIODevice::ReadOnly)) {
        reply.status = SchemeReply::Status::Denied;
        return reply;
    }
    reply.status = SchemeReply::Status::Ok;
    reply.contentType = ContentTypeFor(info);
    reply.body = file.readAll();
    return reply;
}

PageSchemeHandler::PageSchemeHandler(std::function<QStringList()> allowedFolders, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), allowedFolders_(std::move(allowedFolders))
{
}

void PageSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const SchemeReply reply = ReplyForPath(job->requestUrl().path(), allowedFolders_());
    switch (reply.status) {
    case SchemeReply::Status::NotFound:
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    case SchemeReply::Status::Denied:
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    case SchemeReply::Status::Ok:
        break;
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
