/*
 * Keeps a run of text free of line breaks while wrapping it on screen, and paints two sets of
 * underlines over it. Typed keys, pastes and setText each pass a point where breaks are dropped or
 * turned into blanks, and a change of the text goes out as TextChanged with the whole text. The
 * two mark lists are stored apart, but a change of either redraws both. Marks are positions in the
 * text as it was when they were set, so the owner has to set them again after a change.
 */
#include "gui/PhraseBox.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

namespace orvane::gui {

namespace {

// Line breaks and other breaks of a paste become blanks: a run is one line.
QString OnOneLine(QString text)
{
    // Each break is replaced one for one, so the length and the positions behind it stay as they
    // were: "a\r\nb" comes out as a, two blanks, b.
    for (QChar& character : text) {
        if (character == u'\n' || character == u'\r' || character == QChar::ParagraphSeparator ||
            character == QChar::LineSeparator || character == u'\t') {
            character = u' ';
        }
    }
    return text;
}

}  // namespace

PhraseBox::PhraseBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // Four lines at least: a run of 250 bytes fits in three at the dialog's width.
    const QFontMetrics metrics(font());
    setMinimumHeight(metrics.lineSpacing() * 4 + 2 * frameWidth() + 8);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { emit TextChanged(text()); });
}

QString PhraseBox::text() const
{
    return toPlainText();
}

void PhraseBox::setText(const QString& text)
{
    setPlainText(OnOneLine(text));
    moveCursor(QTextCursor::End);
}

int PhraseBox::cursorPosition() const
{
    return textCursor().position();
}

void PhraseBox::setCursorPosition(int position)
{
    QTextCursor cursor = textCursor();
    // QTextCursor does not move to a position outside the text, so 12 in a text of 5 characters is
    // brought to 5 first.
    cursor.setPosition(std::clamp(position, 0, static_cast<int>(text().size())));
    setTextCursor(cursor);
}

QSize PhraseBox::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.averageCharWidth() * 90, metrics.lineSpacing() * 4 + 2 * frameWidth() + 8};
}

void PhraseBox::keyPressEvent(QKeyEvent* event)
{
    // Enter reaches the dialog's keys first; whatever gets here with it
    // (Shift+Enter) would break the run, and is dropped.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        emit MenuAsked(cursorPosition(), mapToGlobal(cursorRect().bottomLeft()));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool PhraseBox::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText();
}

void PhraseBox::insertFromMimeData(const QMimeData* source)
{
    // insertPlainText replaces the selection and can be undone; setText would do neither.
    if (source->hasText()) insertPlainText(OnOneLine(source->text()));
}

void PhraseBox::contextMenuEvent(QContextMenuEvent* event)
{
    // The place clicked is worked out without moving the text cursor, so the selection is left as
    // it was.
    const int position = cursorForPosition(event->pos()).position();
    emit MenuAsked(position, event->globalPos());
    event->accept();
}

void PhraseBox::SetUnshowableMarks(const std::vector<Mark>& marks)
{
    unshowable_ = marks;
    DrawMarks();
}

void PhraseBox::SetMisspeltMarks(const std::vector<Mark>& marks)
{
    misspelt_ = marks;
    DrawMarks();
}

PhraseBox::Mark PhraseBox::MisspeltWordAt(int position) const
{
    for (const Mark& mark : misspelt_) {
        // Both ends count, so a cursor just behind the last letter still finds its word: a mark
        // with first 4 and count 3 answers to positions 4 through 7.
        if (position >= mark.first && position <= mark.first + mark.count) return mark;
    }
    return {};
}

// The marks are extra selections: they colour the text without becoming
// part of it, so undo and the text itself never see them.
void PhraseBox::DrawMarks()
{
    QList<QTextEdit::ExtraSelection> selections;
    const int length = static_cast<int>(text().size());
    const auto add = [&](const std::vector<Mark>& marks, QTextCharFormat::UnderlineStyle style, const QColor& colour) {
        for (const Mark& mark : marks) {
            // Marks can be older than the text: one that ends at 20 is skipped when the text has
            // been cut to 12, as setPosition could not reach its end.
            if (mark.count <= 0 || mark.first < 0 || mark.first + mark.count > length) continue;
            QTextEdit::ExtraSelection selection;
            selection.cursor = QTextCursor(document());
            selection.cursor.setPosition(mark.first);
            selection.cursor.setPosition(mark.first + mark.count, QTextCursor::KeepAnchor);
            selection.format.setFontUnderline(true);
            selection.format.setUnderlineStyle(style);
            selection.format.setUnderlineColor(colour);
            selections << selection;
        }
    };
    add(misspelt_, QTextCharFormat::WaveUnderline, Qt::red);
    add(unshowable_, QTextCharFormat::WaveUnderline, QColor(0xE0, 0x70, 0x00));
    setExtraSelections(selections);
}

}  // namespace orvane::gui
