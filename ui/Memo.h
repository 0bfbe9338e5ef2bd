#pragma once

#include "document/TextCodec.h"

#include <QPlainTextEdit>
#include <QTextEdit>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro {

// The encoding's name as the user knows it: "UTF-8" or "Windows-1252".
QString EncodingName(TextEncoding encoding);

// The editor window's text control. The rest of the program sees its text as the document's bytes,
// every line break stored as CR LF and offsets counting bytes from 0; the widget itself holds the
// decoded characters. Characters that the document's encoding cannot store, and input that would make
// the document longer than the largest that loads, are refused as they are typed, pasted or dropped.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    // Replaces the whole text with the document's bytes (CR LF line breaks), choosing the encoding that
    // shows them; caret at 0, nothing selected, not modified.
    void LoadBytes(std::string_view bytes);
    TextEncoding Encoding() const { return encoding; }

    // The text as bytes with CR LF line breaks, and its length in bytes.
    std::string Text() const;
    std::size_t GetTextLen() const;

    // The selection in byte offsets. A selection set here reads back exactly as set, even when an end
    // falls inside a line break or a multi-byte character; it is shown rounded out to whole characters,
    // scrolled into view. Any change by the user (typing, clicking, moving the caret) replaces it.
    std::size_t SelStart() const;
    std::size_t SelLength() const;
    // Puts the caret at `offset`, nothing selected.
    void SetSelStart(std::size_t offset);
    // Selects `length` bytes from SelStart().
    void SetSelLength(std::size_t length);

    bool Modified() const;
    void SetModified(bool modified);

    // The editing commands, on the selection, as plain text.
    void CutToClipboard() { cut(); }
    void CopyToClipboard() { copy(); }
    void PasteFromClipboard() { paste(); }
    // Deletes the selection without touching the clipboard.
    void Delete() { textCursor().removeSelectedText(); }
    void SelectAll() { selectAll(); }

    // The text as the widget holds it (U+2029 between lines), with positions as QTextCursor counts them.
    QString ShownText() const { return WidgetText(); }
    // Selects the shown positions from `start` to `end` as SetSelStart and SetSelLength select bytes (so
    // that Compare goes on from its end), scrolled into view with `contextLines` lines below it.
    void SelectShown(qsizetype start, qsizetype end, int contextLines);
    // The position shown at the top left, and scrolling so that the line of `position` is the first
    // one shown.
    qsizetype FirstShownPosition() const;
    void ShowAtTop(qsizetype position);
    // The line (as the vertical scroll bar counts them, wrapped lines each) that shows `position`, and
    // how many lines the text has.
    int LineOf(qsizetype position) const;
    int LineCount() const;
    // Whether the program is setting the selection (and scrolling to it) right now.
    bool SelectingByProgram() const { return selectingByProgram; }

    // Marks over the text, apart from the selection: a stretch gets a soft background, an empty one a
    // thin bar where text is missing. They follow edits until they are set again.
    enum class MarkKind { Changed, OneSideOnly };
    struct Mark {
        qsizetype start = 0;
        qsizetype length = 0;
        MarkKind kind = MarkKind::Changed;
    };
    void SetMarks(const std::vector<Mark>& marks);
    // The marks where they are now, in order.
    std::vector<Mark> Marks() const;
    static QColor MarkColor(MarkKind kind);

signals:
    void MarksChanged();

public:
    // The alignment of the whole text, lines typed later included.
    void SetAlignment(Qt::Alignment alignment);
    Qt::Alignment Alignment() const;
    bool WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    // Word wrap on shows the vertical scroll bar only; off shows both.
    void SetWordWrap(bool wrap);
    // The font and the text's colour.
    void SetTextColor(const QColor& color);
    QColor TextColor() const;

    // Tab stops stand this many spaces of the window's font apart.
    static constexpr int TabWidth = 8;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    // Files dropped from a file manager are for the frame to open, not text to insert.
    bool canInsertFromMimeData(const QMimeData* source) const override;

private:
    struct ByteSpan {
        std::size_t start = 0;
        std::size_t length = 0;
    };

    QString WidgetText() const;
    // The text as the document's bytes, encoded at the first use after each change.
    const EncodedText& Encoded() const;
    ByteSpan ShownSelection() const;
    void SelectBytes(ByteSpan span);
    void ForgetProgramSelection();
    void SetTabStops();
    // Whether `text` may replace the selection: the encoding must hold it, and the document must stay
    // short enough to be opened again. Refusals beep and say why.
    bool AcceptsInput(const QString& text, const QString& action);
    // What a key press inserts: its text, a line break for Enter, nothing for editing and control keys.
    static QString TypedText(const QKeyEvent* event);

    TextEncoding encoding = TextEncoding::Utf8;
    mutable std::optional<EncodedText> encoded;
    std::optional<ByteSpan> programSelection;
    // The marks: stretches as extra selections, empty ones as cursors where their bar is drawn.
    QList<QTextEdit::ExtraSelection> markedStretches;
    QList<QTextCursor> markedPlaces;
    bool selectingByProgram = false;
};

} // namespace lintaro
