#include "gui/PreviewBrowser.h"

#include "gui/PageScheme.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace orvane::gui {

PreviewBrowser::PreviewBrowser(std::function<QStringList()> allowedFolders, QWidget* parent) : QWebEngineView(parent)
{
    setObjectName(QStringLiteral("WebBrowser1"));
    // An off-the-record profile: no cache, cookies or history on disk, and a
    // quick start.
    profile_ = new QWebEngineProfile(this);
    profile_->installUrlSchemeHandler(kPageScheme, new PageSchemeHandler(std::move(allowedFolders), profile_));
    interceptor_ = new OfflineInterceptor(profile_);
    profile_->setUrlRequestInterceptor(interceptor_);

    QWebEngineSettings* settings = profile_->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);

    page_ = new QWebEnginePage(profile_, this);
    setPage(page_);
}

PreviewBrowser::~PreviewBrowser()
{
    // The page must go before the profile it was made with.
    delete page_;
}

void PreviewBrowser::ShowLocal(const QString& path)
{
    setUrl(PageUrl(path));
}

void PreviewBrowser::ShowWebAddress(const QString& address)
{
    setUrl(QUrl::fromUserInput(address));
}

void PreviewBrowser::SetOffline(bool offline)
{
    interceptor_->SetOffline(offline);
}

bool PreviewBrowser::IsOffline() const
{
    return interceptor_->IsOffline();
}

void PreviewBrowser::ReloadShown()
{
    reload();
}

}  // namespace orvane::gui
