#pragma once

#include <QStringList>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

class QWebEngineProfile;

namespace orvane::gui {

class OfflineInterceptor;
class PageSchemeHandler;

// Whether the preview follows a navigation of this kind: a link the user
// clicks, a load the tool asks for, back, forward and reload; never one the
// page starts by itself (a meta refresh, a redirect, a form).
bool IsUserNavigation(QWebEnginePage::NavigationType type);

// The preview (WebBrowser1): shows script pages, help pages, the working
// directory and the support page. Local files come through the tool's own
// scheme; JavaScript is off, since pages hold script text without escaping
// and nothing in them should run. Pages that name no font read in a Western
// then a Japanese family (gui/PreviewFonts.h). The browser keeps nothing on
// disk.
class PreviewBrowser : public QWebEngineView {
    Q_OBJECT
public:
    explicit PreviewBrowser(std::function<QStringList()> allowedFolders, QWidget* parent = nullptr);
    ~PreviewBrowser() override;

    // Navigates to a local file or folder.
    void ShowLocal(const QString& path);
    // Shows `page`, a script page made in memory, as though it were the page
    // file `pageFile`; once it is laid out, `findAfterLoad` (when not empty)
    // is found in it, which scrolls to it.
    void ShowPageBytes(const QByteArray& page, const QString& pageFile, const QString& findAfterLoad);
    // Navigates to a web address.
    void ShowWebAddress(const QString& address);
    void SetOffline(bool offline);
    bool IsOffline() const;
    void ReloadShown();

private:
    void ShowUnreachable(const QUrl& address);

private:
    QWebEngineProfile* profile_ = nullptr;
    OfflineInterceptor* interceptor_ = nullptr;
    PageSchemeHandler* scheme_ = nullptr;
    QWebEnginePage* page_ = nullptr;
    QUrl webAddress_;  // the web address asked for, until its load ends
    QString findAfterLoad_;
};

}  // namespace orvane::gui
