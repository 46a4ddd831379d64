/*
 * Keeps a few view choices in QSettings, one key each, with a fallback for a key that is not
 * stored yet. Nothing is cached here: a getter asks the store at each call, so it sees what a
 * setter wrote just before.
 */
#include "gui/ViewSettings.h"

#include <QSettings>
#include <QSize>

namespace orvane::gui {
namespace {

constexpr const char* kStoredBytesKey = "view/showStoredBytes";
constexpr const char* kFitTypedTextKey = "phraseEditor/fitTypedText";
constexpr const char* kAskOtherScriptsKey = "phraseEditor/askBeforeChangingOtherScripts";
constexpr const char* kPhraseEditorSizeKey = "phraseEditor/size";

// A QSettings can be neither copied nor moved; returning it by value works because C++17 builds it
// directly in the caller.
QSettings Store()
{
    return QSettings(QStringLiteral("Orvane"), QStringLiteral("orvane"));
}

bool Read(const char* key, bool unset = false)
{
    return Store().value(QString::fromLatin1(key), unset).toBool();
}

void Write(const char* key, bool value)
{
    Store().setValue(QString::fromLatin1(key), value);
}

}  // namespace

bool StoredBytesShown()
{
    return Read(kStoredBytesKey);
}
void SetStoredBytesShown(bool shown)
{
    Write(kStoredBytesKey, shown);
}
bool FitTypedTextChosen()
{
    return Read(kFitTypedTextKey, true);
}
void SetFitTypedTextChosen(bool chosen)
{
    Write(kFitTypedTextKey, chosen);
}
bool AskBeforeChangingOtherScripts()
{
    return Read(kAskOtherScriptsKey, true);
}
void SetAskBeforeChangingOtherScripts(bool ask)
{
    Write(kAskOtherScriptsKey, ask);
}

QSize PhraseEditorSize(QSize unset)
{
    const QSize size = Store().value(QString::fromLatin1(kPhraseEditorSizeKey), unset).toSize();
    // An entry that does not convert to a size gives an invalid QSize (-1 by -1), which must not
    // reach the editor.
    return size.isValid() ? size : unset;
}

void SetPhraseEditorSize(QSize size)
{
    Store().setValue(QString::fromLatin1(kPhraseEditorSizeKey), size);
}

QuoteStyle ChosenQuoteStyle()
{
    const QString name = Store().value(QStringLiteral("checks/quotes")).toString();
    // A name that QuoteStyleFromName does not recognise gives guillemets instead of an error.
    return QuoteStyleFromName(name.toStdString()).value_or(QuoteStyle::Guillemets);
}

void SetChosenQuoteStyle(QuoteStyle style)
{
    // A string_view need not end in a zero byte, so its length goes along.
    const std::string_view name = QuoteStyleName(style);
    Store().setValue(QStringLiteral("checks/quotes"), QString::fromUtf8(name.data(), static_cast<int>(name.size())));
}

}  // namespace orvane::gui
