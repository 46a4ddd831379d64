#include "gui/PreviewBrowser.h"

#include "gui/PageScheme.h"
#include "gui/PreviewFonts.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace orvane::gui {

bool IsUserNavigation(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
    case QWebEnginePage::NavigationTypeTyped:
    case QWebEnginePage::NavigationTypeBackForward:
    case QWebEnginePage::NavigationTypeReload: return true;
    default: return false;
    }
}

namespace {

// The preview's page goes only where the user or the tool sends it.
class PreviewPage final : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& /*url*/, NavigationType type, bool /*isMainFrame*/) override
    {
        return IsUserNavigation(type);
    }
};

// Every document the profile shows, pages and subframes, gets the page font
// list (gui/PreviewFonts.h) as it is created, before its first layout. The
// application's world runs it though the pages' own scripts are off.
void AdoptPageFonts(QWebEngineProfile& profile)
{
    const QString styleSheet = PageFontStyleSheet(PageFontFamilies(InstalledFonts()));
    if (styleSheet.isEmpty()) return;
    QWebEngineScript script;
    script.setName(QStringLiteral("orvane-page-fonts"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(PageFontScript(styleSheet));
    profile.scripts()->insert(script);
}

}  // namespace

PreviewBrowser::PreviewBrowser(std::function<QStringList()> allowedFolders, QWidget* parent) : QWebEngineView(parent)
{
    setObjectName(QStringLiteral("WebBrowser1"));
    // An off-the-record profile: no cache, cookies or history on disk, and a
    // quick start.
    profile_ = new QWebEngineProfile(this);
    scheme_ = new PageSchemeHandler(std::move(allowedFolders), profile_);
    profile_->installUrlSchemeHandler(kPageScheme, scheme_);
    interceptor_ = new OfflineInterceptor(profile_);
    profile_->setUrlRequestInterceptor(interceptor_);

    QWebEngineSettings* settings = profile_->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    AdoptPageFonts(*profile_);

    page_ = new PreviewPage(profile_, this);
    setPage(page_);
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (!findAfterLoad_.isEmpty()) {
            findText(findAfterLoad_);
            findAfterLoad_.clear();
        }
        if (webAddress_.isEmpty()) return;
        const QUrl failed = ok ? QUrl() : webAddress_;
        webAddress_.clear();
        if (!failed.isEmpty()) ShowUnreachable(failed);
    });
}

PreviewBrowser::~PreviewBrowser()
{
    // The page must go before the profile it was made with.
    delete page_;
}

void PreviewBrowser::ShowLocal(const QString& path)
{
    webAddress_.clear();
    setUrl(PageUrl(path));
}

void PreviewBrowser::ShowPageBytes(const QByteArray& page, const QString& pageFile, const QString& findAfterLoad)
{
    webAddress_.clear();
    findAfterLoad_ = findAfterLoad;
    scheme_->ServeFromMemory(pageFile, page);
    setUrl(scheme_->MemoryPageUrl());
}

void PreviewBrowser::ShowWebAddress(const QString& address)
{
    webAddress_ = QUrl::fromUserInput(address);
    setUrl(webAddress_);
}

// A web address that cannot be reached (no network, no name server) would
// leave the preview blank; a short page says what was asked for and why it
// did not come.
void PreviewBrowser::ShowUnreachable(const QUrl& address)
{
    const QString shown = address.toString().toHtmlEscaped();
    setHtml(QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Not reached</title></head><body>"
                           "<h3>The page could not be reached</h3>"
                           "<p>%1</p>"
                           "<p>It lies on the web and needs a network connection. Check that this computer is "
                           "online, then choose Help &gt; Support page again.</p></body></html>")
                .arg(shown));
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
