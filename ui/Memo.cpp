#include "ui/Memo.h"

#include "ui/Dialogs.h"

#include <QApplication>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <stdexcept>

namespace lintaro {
namespace {

QString EncodingName(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
}

} // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(13);
    setFont(font);

    // Compare shows its result as selections in two windows at once, so an inactive window keeps
    // showing its selection as if it were active.
    QPalette colours = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);

    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TMemo::ForgetProgramSelection);
    connect(this, &QPlainTextEdit::selectionChanged, this, &TMemo::ForgetProgramSelection);
    connect(this, &QPlainTextEdit::textChanged, this, &TMemo::ForgetProgramSelection);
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

std::string TMemo::Text() const {
    std::optional<std::string> bytes = EncodeText(WidgetText(), encoding);
    if (!bytes)
        throw std::runtime_error("The text holds characters that " + EncodingName(encoding).toStdString() +
                                 " cannot store");
    return *std::move(bytes);
}

std::size_t TMemo::GetTextLen() const {
    return Text().size();
}

TMemo::ByteSpan TMemo::ShownSelection() const {
    const QString text = WidgetText();
    const QTextCursor cursor = textCursor();
    const std::size_t start = ByteOffsetOf(text, cursor.selectionStart(), encoding);
    const std::size_t end = ByteOffsetOf(text, cursor.selectionEnd(), encoding);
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
    const QString text = WidgetText();
    const qsizetype anchor = PositionAtOrBefore(text, span.start, encoding);
    const qsizetype position =
        span.length == 0 ? anchor : PositionAtOrAfter(text, span.start + span.length, encoding);

    selectingByProgram = true;
    QTextCursor cursor = textCursor();
    // Scroll the start into view first, then the end, so that a selection that fits the window is
    // shown whole.
    cursor.setPosition(anchor);
    setTextCursor(cursor);
    ensureCursorVisible();
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
    selectingByProgram = false;

    programSelection = span;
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

bool TMemo::AcceptsInput(const QString& text, const QString& action) {
    if (CanEncode(text, encoding))
        return true;
    QApplication::beep();
    CurrentDialogs().information(
        tr("This document is stored as %1, which cannot hold the character(s) you %2.")
            .arg(EncodingName(encoding), action));
    return false;
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    if (!event->text().isEmpty() && !AcceptsInput(event->text(), tr("typed"))) {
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

void TMemo::insertFromMimeData(const QMimeData* source) {
    if (source->hasText() && !AcceptsInput(source->text(), tr("pasted")))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace lintaro
