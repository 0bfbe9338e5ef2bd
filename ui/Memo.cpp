#include "ui/Memo.h"

#include "document/LoadRules.h"
#include "ui/Dialogs.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>

#include <stdexcept>

namespace lintaro {
QString EncodingName(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetWordWrap(true);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(13);
    setFont(font);
    SetTabStops();

    // Compare shows its result as selections in two windows at once, so an inactive window keeps
    // showing its selection as if it were active.
    QPalette colours = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);

    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TMemo::ForgetProgramSelection);
    connect(this, &QPlainTextEdit::selectionChanged, this, &TMemo::ForgetProgramSelection);
    connect(this, &QPlainTextEdit::textChanged, this, &TMemo::ForgetProgramSelection);
    connect(document(), &QTextDocument::contentsChanged, this, [this] { encoded.reset(); });
}

void TMemo::LoadBytes(std::string_view bytes) {
    encoding = ChooseEncoding(bytes);
    setPlainText(DecodeText(bytes, encoding)); // also clears the modified flag and the undo stack
    programSelection.reset();
    moveCursor(QTextCursor::Start);
}

QString TMemo::WidgetText() const {
    // toPlainText() would turn U+00A0 into a space; the raw text keeps every character as the user
    // sees it, with U+2029 between lines.
    return document()->toRawText();
}

const EncodedText& TMemo::Encoded() const {
    if (!encoded)
        encoded.emplace(WidgetText(), encoding);
    return *encoded;
}

std::string TMemo::Text() const {
    if (!Encoded().Complete())
        throw std::runtime_error("The text holds characters that " + EncodingName(encoding).toStdString() +
                                 " cannot store");
    return Encoded().Bytes();
}

std::size_t TMemo::GetTextLen() const {
    return Encoded().Bytes().size();
}

TMemo::ByteSpan TMemo::ShownSelection() const {
    const QTextCursor cursor = textCursor();
    const std::size_t start = Encoded().ByteOffsetOf(cursor.selectionStart());
    const std::size_t end = Encoded().ByteOffsetOf(cursor.selectionEnd());
    return {start, end - start};
}

std::size_t TMemo::SelStart() const {
    return programSelection ? programSelection->start : ShownSelection().start;
}

std::size_t TMemo::SelLength() const {
    return programSelection ? programSelection->length : ShownSelection().length;
}

void TMemo::SetSelStart(std::size_t offset) {
    SelectBytes({offset, 0});
}

void TMemo::SetSelLength(std::size_t length) {
    SelectBytes({SelStart(), length});
}

void TMemo::SelectBytes(ByteSpan span) {
    const qsizetype start = Encoded().PositionAtOrBefore(span.start);
    const qsizetype end = span.length == 0 ? start : Encoded().PositionAtOrAfter(span.start + span.length);

    selectingByProgram = true;
    // Scroll the end into view, then the start: a selection that fits the window is then shown whole,
    // a taller one from its start. The selection itself runs forwards, as if made with Shift+arrows.
    QTextCursor backwards = textCursor();
    backwards.setPosition(end);
    backwards.setPosition(start, QTextCursor::KeepAnchor);
    QTextCursor forwards = backwards;
    forwards.setPosition(start);
    forwards.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(forwards);
    ensureCursorVisible();
    setTextCursor(backwards);
    ensureCursorVisible();
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    setTextCursor(forwards);
    verticalScrollBar()->setValue(top);
    horizontalScrollBar()->setValue(left);
    selectingByProgram = false;

    programSelection = span;
}

void TMemo::SelectShown(qsizetype start, qsizetype end, int contextLines) {
    SelectBytes({Encoded().ByteOffsetOf(start), Encoded().ByteOffsetOf(end) - Encoded().ByteOffsetOf(start)});
    QTextCursor endCursor = textCursor();
    endCursor.setPosition(static_cast<int>(end));
    const int lineHeight = fontMetrics().lineSpacing();
    const int below = cursorRect(endCursor).bottom() + contextLines * lineHeight - viewport()->height();
    if (below > 0) {
        // The scroll bar counts lines.
        QScrollBar* bar = verticalScrollBar();
        const int lines = (below + lineHeight - 1) / lineHeight;
        // Never so far that the start leaves the window.
        QTextCursor startCursor = textCursor();
        startCursor.setPosition(static_cast<int>(start));
        const int room = std::max(0, cursorRect(startCursor).top() / lineHeight);
        bar->setValue(bar->value() + std::min(lines, room));
    }
}

qsizetype TMemo::FirstShownPosition() const {
    return cursorForPosition(QPoint(0, 0)).position();
}

void TMemo::ShowAtTop(qsizetype position) {
    verticalScrollBar()->setValue(LineOf(position));
}

int TMemo::LineOf(qsizetype position) const {
    QTextCursor cursor(document());
    cursor.setPosition(
        static_cast<int>(std::clamp<qsizetype>(position, 0, document()->characterCount() - 1)));
    const QTextBlock block = cursor.block();
    // The plain-text layout keeps each block's first line (a block not laid out yet counts one line, as
    // the scroll bar counts it); then the block's own lines before the position.
    int line = block.firstLineNumber();
    if (const QTextLayout* layout = block.layout(); layout != nullptr && layout->lineCount() > 0)
        line += layout->lineForTextPosition(cursor.positionInBlock()).lineNumber();
    return line;
}

int TMemo::LineCount() const {
    return std::max(1, static_cast<int>(document()->documentLayout()->documentSize().height()));
}

QColor TMemo::MarkColor(MarkKind kind) {
    return kind == MarkKind::Changed ? QColor(255, 232, 140) : QColor(180, 230, 190);
}

void TMemo::SetMarks(const std::vector<Mark>& marks) {
    markedStretches.clear();
    markedPlaces.clear();
    for (const Mark& mark : marks) {
        QTextCursor cursor(document());
        cursor.setPosition(static_cast<int>(mark.start));
        if (mark.length == 0) {
            markedPlaces << cursor;
            continue;
        }
        cursor.setPosition(static_cast<int>(mark.start + mark.length), QTextCursor::KeepAnchor);
        QTextEdit::ExtraSelection stretch;
        stretch.cursor = cursor;
        stretch.format.setBackground(MarkColor(mark.kind));
        // The kind goes with the stretch, for Marks().
        stretch.format.setProperty(QTextFormat::UserProperty, static_cast<int>(mark.kind));
        markedStretches << stretch;
    }
    setExtraSelections(markedStretches);
    viewport()->update();
    emit MarksChanged();
}

std::vector<TMemo::Mark> TMemo::Marks() const {
    std::vector<Mark> marks;
    for (const QTextEdit::ExtraSelection& stretch : markedStretches) {
        const auto kind = static_cast<MarkKind>(stretch.format.property(QTextFormat::UserProperty).toInt());
        marks.push_back({stretch.cursor.selectionStart(),
                         stretch.cursor.selectionEnd() - stretch.cursor.selectionStart(), kind});
    }
    for (const QTextCursor& place : markedPlaces)
        marks.push_back({place.position(), 0, MarkKind::OneSideOnly});
    std::sort(marks.begin(), marks.end(), [](const Mark& x, const Mark& y) { return x.start < y.start; });
    return marks;
}

void TMemo::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    if (markedPlaces.isEmpty())
        return;
    // Where the other text has words this one lacks: a bar as tall as the line, in the mark's colour.
    QPainter painter(viewport());
    const QColor bar = MarkColor(MarkKind::OneSideOnly).darker(150);
    for (const QTextCursor& place : markedPlaces) {
        const QRect caret = cursorRect(place);
        if (caret.intersects(event->rect()))
            painter.fillRect(QRect(caret.left() - 1, caret.top(), 3, caret.height()), bar);
    }
}

void TMemo::ForgetProgramSelection() {
    if (!selectingByProgram)
        programSelection.reset();
}

bool TMemo::Modified() const {
    return document()->isModified();
}

void TMemo::SetModified(bool modified) {
    document()->setModified(modified);
}

void TMemo::SetAlignment(Qt::Alignment alignment) {
    // The document's default option rather than each paragraph's format: it holds for paragraphs typed,
    // pasted or loaded later too, and changes neither the text nor the modified flag.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

Qt::Alignment TMemo::Alignment() const {
    return document()->defaultTextOption().alignment();
}

void TMemo::SetWordWrap(bool wrap) {
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

void TMemo::SetTextColor(const QColor& color) {
    QPalette colours = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setColor(group, QPalette::Text, color);
    setPalette(colours);
}

QColor TMemo::TextColor() const {
    return palette().color(QPalette::Active, QPalette::Text);
}

void TMemo::SetTabStops() {
    // Every 8 characters, as terminals and other editors have them; in a proportional font 8 of its
    // average characters (8 spaces would be too narrow for most words).
    setTabStopDistance(TabWidth * QFontMetricsF(font()).averageCharWidth());
}

void TMemo::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        SetTabStops();
}

bool TMemo::AcceptsInput(const QString& text, const QString& action) {
    QString refusal;
    if (text.contains(QChar(0))) {
        // Saved, it would end the text at the next load.
        refusal = tr("A document cannot hold the NUL character you %1: its text would end there when it is "
                     "opened again.")
                      .arg(action);
    } else if (!CanEncode(text, encoding)) {
        refusal = tr("This document is stored as %1, which cannot hold the character(s) you %2.")
                      .arg(EncodingName(encoding), action);
    } else if (GetTextLen() - ShownSelection().length + EncodedText(text, encoding).Bytes().size() >
               MaxLoadSize) {
        // A longer text could be saved but never opened again, nor compared.
        refusal = tr("This document cannot grow beyond %1 bytes, the largest that Lintaro can open.")
                      .arg(MaxLoadSize);
    }
    if (refusal.isEmpty())
        return true;
    QApplication::beep();
    CurrentDialogs().Information(refusal);
    return false;
}

QString TMemo::TypedText(const QKeyEvent* event) {
    if (event->matches(QKeySequence::InsertParagraphSeparator) ||
        event->matches(QKeySequence::InsertLineSeparator))
        return QStringLiteral("\n");
    const QString text = event->text();
    // Keys that insert nothing (Backspace, Delete, Escape, Ctrl+letter) carry control characters.
    if (text.isEmpty() || (!text.front().isPrint() && text.front() != u'\t'))
        return {};
    return text;
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    const QString typed = TypedText(event);
    if (!typed.isEmpty() && !AcceptsInput(typed, tr("typed"))) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty() && !AcceptsInput(event->commitString(), tr("typed"))) {
        // Let the composition end without inserting anything.
        QInputMethodEvent withoutCommit(QString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&withoutCommit);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const {
    const QList<QUrl> urls = source->urls();
    if (!urls.isEmpty() &&
        std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        return false;
    return QPlainTextEdit::canInsertFromMimeData(source);
}

void TMemo::insertFromMimeData(const QMimeData* source) {
    if (source->hasText() && !AcceptsInput(source->text(), tr("pasted")))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace lintaro
