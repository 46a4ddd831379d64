#pragma once

#include <QPlainTextEdit>
#include <QString>

#include <utility>
#include <vector>

class QMimeData;

namespace orvane::gui {

// The phrase editor's edit box: one text run, wrapped over as many lines as
// it needs so that a long sentence is seen whole while it is typed. A run
// holds no line break (the page writer, the change log and the game would
// all read one as the end of something), so none can be typed or pasted:
// Enter is the dialog's Apply, and a pasted line break becomes a blank.
//
// It answers as a one-line box does (text, setText, the cursor as a
// position), and draws marks of its own under parts of the text: the places
// that will not show as typed, and the misspelt words.
class PhraseBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PhraseBox(QWidget* parent = nullptr);

    QString text() const;
    // Replaces the whole text; the cursor goes to its end, as in a line edit.
    void setText(const QString& text);
    int cursorPosition() const;
    void setCursorPosition(int position);

    // A mark under `count` characters from `first`.
    struct Mark {
        int first = 0;
        int count = 0;
    };
    // Orange wavy underlines: the places that will not show as typed.
    void SetUnshowableMarks(const std::vector<Mark>& marks);
    // Red wavy underlines: the words the speller does not know.
    void SetMisspeltMarks(const std::vector<Mark>& marks);
    // The word under `position`, as the misspelt marks cut it; an empty mark
    // when no misspelt word lies there.
    Mark MisspeltWordAt(int position) const;

    QSize sizeHint() const override;

signals:
    // The text changed, as typed or set (QLineEdit::textChanged).
    void TextChanged(const QString& text);
    // A right click, or the menu key, asks for the menu at `position`
    // (a place in the text).
    void MenuAsked(int position, const QPoint& globalPoint);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void DrawMarks();

    std::vector<Mark> unshowable_;
    std::vector<Mark> misspelt_;
};

}  // namespace orvane::gui
